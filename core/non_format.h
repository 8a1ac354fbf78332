// The plain-text .non puzzle format: reading it liberally (old size keys, blank lines in a clue
// block where the count settles them, a goal over several lines, unknown keys ignored) and
// writing it exactly.
#pragma once
#include <string>
#include <string_view>

#include "core/puzzle_file.h"

namespace core {

// Fills `out` from the text of a .non file; on failure returns false with `error` set (the line
// is 1-based) and `out` untouched.
bool readNonText(std::string_view text, PuzzleFile& out, PuzzleReadError& error);
// The puzzle as a .non file: its words, size, clues and, when known, its goal.
std::string writeNonText(const PuzzleFile& puzzle);

}  // namespace core
