// Clues: the runs of filled cells along each row and column. One routine reads the runs of any
// line; the game's clue tables, the tools and the solver all take their clues from it.
#pragma once
#include <cstdint>
#include <vector>

#include "core/picture.h"

namespace core {

// The lengths of a line's runs of filled cells, first to last. Lengths are bytes: a run is never
// longer than a picture side the game shows.
using Runs = std::vector<std::uint8_t>;

// The clues of a whole picture: rowRuns[r] along row r left to right, colRuns[c] along column c
// top to bottom. It is also what the solver works from.
struct Puzzle {
    int width = 0, height = 0;
    std::vector<Runs> rowRuns, colRuns;
};

// The runs of `count` cells `step` apart from cells[first], filled where the value is `fill`.
Runs runsAlong(const std::uint8_t* cells, int first, int step, int count, std::uint8_t fill);
// The runs of a line given as a mask of filled cells (bit i = cell i, i < 64).
Runs runsOfLine(std::uint64_t filled, int length);
// The same for a line of any length, its mask in 64-bit words (cell i in word i / 64).
Runs runsOfWideLine(const std::uint64_t* filled, int length);

// Clues of a grid of width*height cells, true = filled, row-major.
Puzzle puzzleFromGrid(const std::vector<bool>& filled, int width, int height);
// Clues of a picture: its cells of the fill index are the filled ones.
Puzzle cluesOf(const Picture& pic);

// The most runs any one of the lines has (0 for none): the clue cells the board needs.
int mostRuns(const std::vector<Runs>& lines);

// Whether a line of cells already shows its clue: its filled cells form exactly `runs`, in order.
bool lineSatisfied(const std::uint8_t* cells, int first, int step, int count, const Runs& runs, std::uint8_t fill);

}  // namespace core
