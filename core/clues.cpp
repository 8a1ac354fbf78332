/*
 * Turns filled cells into clues. Each function supplies just the way to look up cell i, in picture
 * bytes, a bit mask or a bool grid, and one shared scan counts the runs, so clues from different
 * sources are equal when their cells agree. A line with no filled cell gives an empty list, not a
 * 0.
 */
#include "core/clues.h"

#include <algorithm>

namespace core {

namespace {

// The one scan behind every clue: runs of cells for which filled(i) holds, i in [0, count).
template <class Filled>
Runs runsWhere(int count, Filled filled) {
    Runs runs;
    int run = 0;
    for (int i = 0; i < count; ++i) {
        if (filled(i)) {
            ++run;
        } else if (run) {
            // A gap closes the run: with cells 0, 1 and 3 of five filled the result is {2, 1}.
            // Further gaps add nothing, as run is back at 0.
            runs.push_back(static_cast<std::uint8_t>(run));
            run = 0;
        }
    }
    // A run that reaches the end of the line has met no gap to close it.
    if (run) runs.push_back(static_cast<std::uint8_t>(run));
    return runs;
}

}  // namespace

Runs runsAlong(const std::uint8_t* cells, int first, int step, int count, std::uint8_t fill) {
    return runsWhere(count, [&](int i) { return cells[first + i * step] == fill; });
}

// Shifting a 64-bit word by 64 or more is undefined, so a longer length is cut to the bits there
// are.
Runs runsOfLine(std::uint64_t filled, int length) {
    return runsWhere(std::min(length, 64), [&](int i) { return ((filled >> i) & 1) != 0; });
}

Runs runsOfWideLine(const std::uint64_t* filled, int length) {
    return runsWhere(length, [&](int i) { return ((filled[i / 64] >> (i % 64)) & 1) != 0; });
}

Puzzle puzzleFromGrid(const std::vector<bool>& filled, int width, int height) {
    Puzzle p;
    p.width = width;
    p.height = height;
    for (int r = 0; r < height; ++r)
        p.rowRuns.push_back(runsWhere(width, [&](int c) { return filled[std::size_t(r) * width + c]; }));
    for (int c = 0; c < width; ++c)
        p.colRuns.push_back(runsWhere(height, [&](int r) { return filled[std::size_t(r) * width + c]; }));
    return p;
}

Puzzle cluesOf(const Picture& pic) {
    Puzzle p;
    p.width = pic.width;
    p.height = pic.height;
    for (int r = 0; r < pic.height; ++r) p.rowRuns.push_back(runsAlong(pic.cells.data(), r * pic.width, 1, pic.width, pic.fillIndex));
    for (int c = 0; c < pic.width; ++c) p.colRuns.push_back(runsAlong(pic.cells.data(), c, pic.width, pic.height, pic.fillIndex));
    return p;
}

int mostRuns(const std::vector<Runs>& lines) {
    std::size_t most = 0;
    for (const Runs& r : lines) most = std::max(most, r.size());
    return static_cast<int>(most);
}

bool lineSatisfied(const std::uint8_t* cells, int first, int step, int count, const Runs& runs, std::uint8_t fill) {
    return runsAlong(cells, first, step, count, fill) == runs;
}

}  // namespace core
