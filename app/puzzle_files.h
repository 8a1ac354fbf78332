// Reading a puzzle file from disk in either format (chosen by its contents, not its name) and
// the message for what is wrong with it.
#pragma once
#include <string>

#include "app/library_texts.h"
#include "core/puzzle_file.h"

enum class PuzzleFileResult { Ok, Missing, Unreadable, Broken };

PuzzleFileResult loadPuzzleFile(const std::string& path, core::PuzzleFile& out, core::PuzzleReadError& error);
// "line 12: the clue does not fit its line (3,3,3)", in Japanese or English.
std::string puzzleFileMessage(PuzzleFileResult result, const core::PuzzleReadError& error, bool japanese);
