// The library's own save slot: the puzzle being played (as a .non text, so a file that has since
// changed or gone does not matter), where it came from, and the player's cells. It is a file of
// its own beside user.dat, which it never touches.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/puzzle_file.h"

namespace core {

constexpr const char* LIBRARY_SLOT_MAGIC = "moxbel-library-slot 1";

enum class SlotCell : std::uint8_t { Blank = 0, Filled = 1, Marked = 2 };

struct LibrarySlot {
    std::string source;  // "gen:CODE", "file:PATH" or "stage:N" (one line, no newline)
    int hints = 0;       // hints used so far
    std::vector<SlotCell> cells;  // width * height of the puzzle, row by row
    PuzzleFile puzzle;
};

std::string writeLibrarySlot(const LibrarySlot& slot);
// False for anything that is not a whole slot of this version (then `out` is untouched).
bool readLibrarySlot(std::string_view text, LibrarySlot& out);

}  // namespace core
