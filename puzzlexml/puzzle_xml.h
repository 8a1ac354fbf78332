// The web paint-by-number XML (<puzzleset><puzzle>...), black and white grids only. The parser
// loads nothing from outside the file: no DTD, no external entity, and only the five built-in
// entities and character references are expanded.
#pragma once
#include <string_view>

#include "core/puzzle_file.h"

namespace puzzlexml {

// The first puzzle of the set into `out`; false with `error` set (the line when it is known).
bool readPuzzleXml(std::string_view text, core::PuzzleFile& out, core::PuzzleReadError& error);

// Whether text looks like this XML rather than .non (its first non-blank character is '<').
bool looksLikeXml(std::string_view text);

}  // namespace puzzlexml
