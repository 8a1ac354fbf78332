// Generated puzzles: a random picture, repaired until line logic alone solves it (so it has
// exactly one solution), kept when its grade is the one asked for. The same code always gives
// the same puzzle, on every machine: the random numbers are our own, not the library's.
#pragma once
#include "core/puzzle_code.h"
#include "core/puzzle_file.h"

namespace core {

// The puzzle of a valid code (sizes 5..50; difficulty Easy, Medium or Hard), with its goal and
// the code as its title.
PuzzleFile generatePuzzle(const PuzzleCode& code);

}  // namespace core
