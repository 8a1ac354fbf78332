// Loading a "PT" picture resource and building the board, the solution and the clues from it.
#include "puzzle/picture.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "platform/win.h"
#include "puzzle/board.h"
#include "puzzle/stage_state.h"

namespace {

// The vectors in here own the memory, while `board.cells`, `picture.solution` and the `clueView`
// pointers point into them, so whatever reassigns a vector must also refresh or clear its pointer.
StageState state;

// Never an empty buffer, also for an empty clue table: "loaded" means all four exist.
std::size_t atLeastOne(std::size_t n) { return n ? n : 1; }

// The solution grid of the loaded size as a picture, for the clue routine.
core::Picture gridPicture(const std::uint8_t* solution) {
    // Size and fill index come from `state.picture`, which must therefore be set before any clues
    // are measured.
    core::Picture p;
    p.width = state.picture.width;
    p.height = state.picture.height;
    p.fillIndex = state.picture.fillIndex;
    p.cells.assign(solution, solution + std::size_t(p.width) * std::size_t(p.height));
    return p;
}

}  // namespace

StageState& stageState() { return state; }

const Picture& currentPicture() { return state.picture; }
const Clues& currentClues() { return state.clueView; }
Board& currentBoard() { return state.board; }
int isPuzzleLoaded() { return state.picture.solution != nullptr; }

void resetPicture() { state = StageState{}; }

// Sizes, clue depths and the measured clues keep their old values here, so ask isPuzzleLoaded, not
// the width, whether a puzzle is there.
void freePuzzle() {
    state.cells = {};
    state.solution.cells = {};
    state.rowClueTable = {};
    state.colClueTable = {};
    state.board.cells = nullptr;
    state.picture.solution = nullptr;
    state.clueView.rowClues = nullptr;
    state.clueView.colClues = nullptr;
    state.flashIndex = -1;
    state.solvedByLines = false;
}

int measureClues(const std::uint8_t* solution) {
    state.clues = core::cluesOf(gridPicture(solution));
    state.clueView.maxRowRuns = core::mostRuns(state.clues.rowRuns);
    state.clueView.maxColRuns = core::mostRuns(state.clues.colRuns);
    return 1;
}

int buildClues(const std::uint8_t* solution) {
    const int w = state.picture.width, h = state.picture.height;
    // Only the size is compared: for another solution of the same size, measureClues has to run
    // first, as it does in loadPictureValue.
    if (state.clues.width != w || state.clues.height != h) measureClues(solution);
    const int a = state.clueView.maxRowRuns, b = state.clueView.maxColRuns;
    try {
        state.colClueTable.assign(atLeastOne(std::size_t(b) * std::size_t(w)), 0);
        state.rowClueTable.assign(atLeastOne(std::size_t(h) * std::size_t(a)), 0);
    } catch (const std::bad_alloc&) {
        state.colClueTable = {};
        state.rowClueTable = {};
        state.clueView.colClues = state.clueView.rowClues = nullptr;
        return 0;
    }
    state.clueView.colClues = state.colClueTable.data();
    state.clueView.rowClues = state.rowClueTable.data();
    // Rows are right-aligned, columns bottom-aligned.
    for (int r = 0; r < h; ++r) {
        const core::Runs& runs = state.clues.rowRuns[r];
        // Unused slots stay 0 in front: with a = 3, runs 2, 1 start at slot 1 and the row reads 0,
        // 2, 1.
        std::copy(runs.begin(), runs.end(), state.clueView.rowClues + std::size_t(r) * a + (a - runs.size()));
    }
    for (int c = 0; c < w; ++c) {
        const core::Runs& runs = state.clues.colRuns[c];
        const std::size_t first = b - runs.size();
        // This table is stored by clue row, w entries each. With b = 3, w = 5 and c = 2, runs 4, 1
        // have first = 1 and land at indexes 7 and 12.
        for (std::size_t k = 0; k < runs.size(); ++k) state.clueView.colClues[(first + k) * w + c] = runs[k];
    }
    return 1;
}

// Decodes into a local picture, so the loaded puzzle is untouched; the outputs are written only on
// success.
bool stagePictureSize(int stage, int* width, int* height) {
    char name[32];
    std::snprintf(name, sizeof name, STAGE_PICTURE_NAME, stage);
    const pf::Resource res = pf::findResource("Picture", name);
    core::Picture pic;
    if (!res.data || !core::decodePt(res.data, res.size, pic)) return false;
    *width = pic.width;
    *height = pic.height;
    return true;
}

int loadPicture(const char* name) {
    // Freed before any check, so a failed load leaves no puzzle loaded instead of the previous
    // one.
    freePuzzle();
    if (!name) return 0;
    const pf::Resource res = pf::findResource("Picture", name);
    if (!res.data) return 0;
    core::Picture pic;
    try {
        if (!core::decodePt(res.data, res.size, pic)) return 0;
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return loadPictureValue(std::move(pic));
}

int loadPictureValue(core::Picture pic) {
    freePuzzle();
    const std::size_t count = std::size_t(pic.width) * std::size_t(pic.height);
    // The board gets one cell per picture cell, so a cell count that disagrees with the size is
    // refused before anything is stored.
    if (pic.width < 1 || pic.height < 1 || pic.cells.size() != count) return 0;
    try {
        state.cells.assign(pic.cells.size(), CELL_BLANK);
    } catch (const std::bad_alloc&) {
        freePuzzle();
        return 0;
    }
    state.solution = std::move(pic);
    state.picture.width = state.solution.width;
    state.picture.height = state.solution.height;
    state.picture.fillIndex = state.solution.fillIndex;
    state.board.cells = state.cells.data();

    // Measured unconditionally, since buildClues would keep the previous puzzle's clues when the
    // sizes match.
    measureClues(state.solution.cells.data());
    if (!buildClues(state.solution.cells.data())) {
        freePuzzle();
        return 0;
    }
    // Set last because this pointer is what isPuzzleLoaded tests; until here the puzzle counts as
    // not loaded.
    state.picture.solution = state.solution.cells.data();
    setCursor(-1, -1);
    return 1;
}

// Call it after loading, because freePuzzle, which every load runs first, clears the flag.
void setSolvedByLines(bool on) { state.solvedByLines = on; }
bool isSolvedByLines() { return state.solvedByLines; }
