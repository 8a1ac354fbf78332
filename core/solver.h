// Nonogram solver: a complete line solver, propagation to a fixpoint, a search for a second
// solution and a difficulty figure. A line's known cells are bit masks (bit i = cell i): one
// 64-bit word for the plain calls, SOLVER_WORDS words for lines up to SOLVER_MAX_LINE cells.
#pragma once
#include <cstdint>
#include <vector>

#include "core/clues.h"

namespace core {

// The longest line the solver takes, and the words of its masks.
constexpr int SOLVER_MAX_LINE = 128;
constexpr int SOLVER_WORDS = 2;
// Lines up to this length go through the bit-parallel solver on one word, up to the next on two;
// longer ones through the tables.
constexpr int SOLVER_FAST_LINE = 62;
constexpr int SOLVER_WIDE_FAST_LINE = 126;

// The forced cells of one line of at most 64 cells. Returns false when no placement of the runs
// agrees with the known cells; otherwise sets forcedFilled/forcedEmpty to every cell that is
// filled (empty) in all placements, the known cells included.
bool solveLine(const std::uint8_t* runs, int runCount, int length, std::uint64_t knownFilled,
               std::uint64_t knownEmpty, std::uint64_t& forcedFilled, std::uint64_t& forcedEmpty);

// The same by plain tables, one byte per position; solveLine uses bit masks instead and falls
// back to this for lines over 62 cells. Kept as the reference the fast version is tested against.
bool solveLineScalar(const std::uint8_t* runs, int runCount, int length, std::uint64_t knownFilled,
                     std::uint64_t knownEmpty, std::uint64_t& forcedFilled, std::uint64_t& forcedEmpty);

// Lines of any length up to SOLVER_MAX_LINE, masks of SOLVER_WORDS words each (words past the
// line are written as zero). solveWideLine takes the bit-parallel paths where the line fits them;
// solveWideLineScalar is the plain tables, the reference for lines of every length.
bool solveWideLine(const std::uint8_t* runs, int runCount, int length, const std::uint64_t* knownFilled,
                   const std::uint64_t* knownEmpty, std::uint64_t* forcedFilled, std::uint64_t* forcedEmpty);
bool solveWideLineScalar(const std::uint8_t* runs, int runCount, int length, const std::uint64_t* knownFilled,
                         const std::uint64_t* knownEmpty, std::uint64_t* forcedFilled, std::uint64_t* forcedEmpty);

// Known cells of a whole grid, by row: row r's masks are the `words` words from r * words, and
// words is (width + 63) / 64 (1 for every grid up to 64 columns).
struct GridState {
    std::vector<std::uint64_t> filled, empty;
    int words = 1;
};
GridState blankGrid(const Puzzle& puzzle);
bool knownFilled(const GridState& state, int row, int col);
bool knownEmpty(const GridState& state, int row, int col);

enum class Outcome { Contradiction, Solved, Stuck };

// Line results are remembered by (line, known cells); one cache serves one puzzle's lines and
// is worth keeping while a puzzle is edited cell by cell, since most lines stay the same.
struct LineCache;
LineCache* createLineCache();
void destroyLineCache(LineCache* cache);
void clearLineCache(LineCache* cache);

// What a propagation did: sweeps over all the rows or all the columns that still had news, the
// ones of them that decided some cell, and the line solves.
struct PropagationStats {
    int sweeps = 0, decidingSweeps = 0, lineSolves = 0;
};

// Applies the line solver to rows and columns until nothing changes. cache and stats may be
// null. Puzzles with a side over SOLVER_MAX_LINE are a contradiction.
Outcome propagate(const Puzzle& puzzle, GridState& state, LineCache* cache, PropagationStats* stats = nullptr);

// Propagation from a blank grid; returns the number of cells line logic leaves undecided
// (0 means line logic alone solves the puzzle), or -1 on a contradiction.
int undecidedAfterLineLogic(const Puzzle& puzzle, LineCache* cache, GridState* out = nullptr);

// Counts solutions up to limit by propagation and branching.
int countSolutions(const Puzzle& puzzle, int limit, LineCache* cache);

// How hard line logic finds a puzzle: the number of sweeps (all rows, then all columns, and so
// on, each line solved as far as it goes) that decide some cell before the grid is solved from
// blank. 1 means the rows alone solve it; each further sweep is one more turn between rows and
// columns the player must take. 0 when line logic alone does not solve it (or the clues
// contradict each other).
int difficultyOf(const Puzzle& puzzle, LineCache* cache);

}  // namespace core
