// Loading a "PT" picture resource and building the board, the solution and the clues from it.
#include "puzzle/picture.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "core/le_bytes.h"
#include "platform/win.h"
#include "puzzle/board.h"

namespace {

struct PuzzleState {
    Picture picture{0, 0, 0, nullptr};
    Clues clues{0, 0, nullptr, nullptr};
    Board board{nullptr};
    // The buffers themselves; the structs above only point into them.
    std::unique_ptr<std::uint8_t[]> cellsBuffer, solutionBuffer, rowCluesBuffer, colCluesBuffer;
};
PuzzleState state;

// Pictures are at most 35 cells a side; anything far beyond that is a damaged resource.
constexpr int MAX_SIDE = 1000;

std::unique_ptr<std::uint8_t[]> allocateZeroed(std::size_t n) {
    // Never a null buffer, also for an empty clue table: "loaded" means all four exist.
    return std::unique_ptr<std::uint8_t[]>(new std::uint8_t[n ? n : 1]());
}


bool isFilled(const std::uint8_t* solution, int index) { return solution[index] == state.picture.fillIndex; }

}  // namespace

const Picture& currentPicture() { return state.picture; }
const Clues& currentClues() { return state.clues; }
Board& currentBoard() { return state.board; }
int isPuzzleLoaded() { return state.picture.solution != nullptr; }

void resetPicture() { state = PuzzleState{}; }

void freePuzzle() {
    state.cellsBuffer.reset();
    state.solutionBuffer.reset();
    state.rowCluesBuffer.reset();
    state.colCluesBuffer.reset();
    state.board.cells = nullptr;
    state.picture.solution = nullptr;
    state.clues.rowClues = nullptr;
    state.clues.colClues = nullptr;
}

// Runs of filled cells along one line: `count` cells from `first`, `step` apart.
static int countRuns(const std::uint8_t* solution, int first, int step, int count) {
    int runs = 0, counter = 0;
    for (int i = 0; i < count; ++i) {
        if (isFilled(solution, first + i * step)) {
            ++counter;
        } else {
            if (counter) ++runs;
            counter = 0;
        }
    }
    return counter ? runs + 1 : runs;
}

// The clue of one line (`count` cells from `first`, `step` apart) into its `slots` slots, `slotStep`
// apart: the line is scanned from its end and the runs fill the slots from the last one.
static void lineClues(const std::uint8_t* solution, int first, int step, int count, std::uint8_t* out,
                      int slotStep, int slots) {
    int slot = slots - 1, counter = 0;
    for (int i = count - 1; i >= 0; --i) {
        if (isFilled(solution, first + i * step)) {
            ++counter;
        } else {
            if (counter) out[(slot--) * slotStep] = std::uint8_t(counter);
            counter = 0;
        }
    }
    if (counter) out[slot * slotStep] = std::uint8_t(counter);
}

int measureClues(const std::uint8_t* solution) {
    const int w = state.picture.width, h = state.picture.height;
    int maxRow = 0, maxCol = 0;
    for (int r = 0; r < h; ++r) maxRow = std::max(maxRow, countRuns(solution, r * w, 1, w));
    for (int c = 0; c < w; ++c) maxCol = std::max(maxCol, countRuns(solution, c, w, h));
    state.clues.maxRowRuns = maxRow;
    state.clues.maxColRuns = maxCol;
    return 1;
}

int buildClues(const std::uint8_t* solution) {
    const int w = state.picture.width, h = state.picture.height, a = state.clues.maxRowRuns, b = state.clues.maxColRuns;
    try {
        state.colCluesBuffer = allocateZeroed(std::size_t(b) * std::size_t(w));
        state.rowCluesBuffer = allocateZeroed(std::size_t(h) * std::size_t(a));
    } catch (const std::bad_alloc&) {
        state.colCluesBuffer.reset();
        state.rowCluesBuffer.reset();
        state.clues.colClues = state.clues.rowClues = nullptr;
        return 0;
    }
    state.clues.colClues = state.colCluesBuffer.get();
    state.clues.rowClues = state.rowCluesBuffer.get();

    // Rows are right-aligned, columns bottom-aligned.
    for (int r = 0; r < h; ++r) lineClues(solution, r * w, 1, w, state.clues.rowClues + r * a, 1, a);
    for (int c = 0; c < w; ++c) lineClues(solution, c, w, h, state.clues.colClues + c, w, b);
    return 1;
}

int loadPicture(const char* name) {
    freePuzzle();
    if (!name) return 0;
    const pf::Resource res = pf::findResource("Picture", name);
    if (!res.data) return 0;
    const std::uint8_t* p = res.data;
    const std::uint64_t size = res.size;

    // File header (14) and the information header's fixed fields (40) must be there.
    if (size < 2 || p[0] != 'P' || p[1] != 'T') return 0;
    if (size < 54) return 0;

    const std::uint8_t fillIndex = p[6];
    const std::uint32_t headerSize = core::readLe32(p + 14);
    const std::int32_t width = core::readLe32Signed(p + 18);
    const std::int32_t height = core::readLe32Signed(p + 22);
    const std::uint16_t bitCount = core::readLe16(p + 28);
    const std::uint32_t compression = core::readLe32(p + 30);
    const std::uint32_t colorsUsed = core::readLe32(p + 46);
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) return 0;

    std::uint64_t tableEntries = colorsUsed;
    if (tableEntries == 0) tableEntries = bitCount <= 8 ? (std::uint64_t(1) << bitCount) : 0;
    const std::uint64_t rowsStart =
        14 + std::uint64_t(headerSize) + (compression == 3 ? 12 : 4 * tableEntries);
    const std::uint64_t stride = ((std::uint64_t(bitCount) * std::uint64_t(width) + 31) / 32) * 4;
    // Cells are one byte each whatever the bit count says, so the last row needs `width` bytes
    // even when the stated stride is shorter.
    const std::uint64_t rowsEnd = rowsStart + std::max(stride * std::uint64_t(height),
                                                       stride * std::uint64_t(height - 1) + std::uint64_t(width));
    if (rowsEnd > size) return 0;

    const std::size_t cellCount = std::size_t(width) * std::size_t(height);
    state.picture.width = width;
    state.picture.height = height;
    state.picture.fillIndex = fillIndex;
    try {
        state.cellsBuffer = allocateZeroed(cellCount);
        std::memset(state.cellsBuffer.get(), CELL_BLANK, cellCount);
        state.solutionBuffer = allocateZeroed(cellCount);
    } catch (const std::bad_alloc&) {
        freePuzzle();
        return 0;
    }
    state.board.cells = state.cellsBuffer.get();
    for (int r = 0; r < height; ++r)
        std::memcpy(state.solutionBuffer.get() + std::size_t(r) * width, p + rowsStart + std::uint64_t(r) * stride,
                    std::size_t(width));

    measureClues(state.solutionBuffer.get());
    if (!buildClues(state.solutionBuffer.get())) {
        freePuzzle();
        return 0;
    }
    state.picture.solution = state.solutionBuffer.get();
    setCursor(-1, -1);
    return 1;
}
