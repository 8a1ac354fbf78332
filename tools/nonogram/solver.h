// Nonogram solver: a complete line solver, propagation to a fixpoint and a search for a second
// solution. Lines are at most 64 cells; a line's known cells are two bit masks (bit i = cell i).
#pragma once
#include <cstdint>
#include <vector>

namespace nonogram {

using Runs = std::vector<uint8_t>;

// The forced cells of one line. Returns false when no placement of the runs agrees with the
// known cells; otherwise sets forcedFilled/forcedEmpty to every cell that is filled (empty) in all
// placements, the known cells included.
bool solveLine(const uint8_t* runs, int runCount, int length, uint64_t knownFilled,
               uint64_t knownEmpty, uint64_t& forcedFilled, uint64_t& forcedEmpty);

// The same by plain tables, one byte per position; solveLine uses bit masks instead and falls
// back to this for lines over 62 cells. Kept as the reference the fast version is tested against.
bool solveLineScalar(const uint8_t* runs, int runCount, int length, uint64_t knownFilled,
                     uint64_t knownEmpty, uint64_t& forcedFilled, uint64_t& forcedEmpty);

// The runs of a line given as a mask of filled cells.
Runs runsOfLine(uint64_t filled, int length);

struct Puzzle {
    int width = 0, height = 0;
    std::vector<Runs> rowRuns, colRuns;
};

// Clues of a grid of width*height cells, true = filled, row-major.
Puzzle puzzleFromGrid(const std::vector<bool>& filled, int width, int height);

// Known cells of a whole grid, by row.
struct GridState {
    std::vector<uint64_t> filled, empty;  // one pair of masks per row
};

enum class Outcome { Contradiction, Solved, Stuck };

// Line results are remembered by (line, known cells); one cache serves one puzzle's lines and
// is worth keeping while a puzzle is edited cell by cell, since most lines stay the same.
struct LineCache;
LineCache* createLineCache();
void destroyLineCache(LineCache* cache);
void clearLineCache(LineCache* cache);

// Applies the line solver to rows and columns until nothing changes. cache may be null.
Outcome propagate(const Puzzle& puzzle, GridState& state, LineCache* cache);

// Propagation from a blank grid; returns the number of cells line logic leaves undecided
// (0 means line logic alone solves the puzzle), or -1 on a contradiction.
int undecidedAfterLineLogic(const Puzzle& puzzle, LineCache* cache, GridState* out = nullptr);

// Counts solutions up to limit by propagation and branching.
int countSolutions(const Puzzle& puzzle, int limit, LineCache* cache);

}  // namespace nonogram
