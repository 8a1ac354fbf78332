/*
 * Saves and restores a game in progress as text: a magic line, the source, the hint count, one
 * line of characters per board row, then the puzzle itself. Nothing states how many rows there
 * are, so the reader collects lines that look like rows, reads the puzzle after them and checks
 * the rows against its size.
 */
#include "core/library_slot.h"

#include <charconv>

#include "core/non_format.h"

namespace core {

namespace {

// Indexed by the SlotCell value, for writing and reading alike, so the order must follow the enum.
constexpr char CELL_CHARS[] = {'.', '#', 'x'};

// Takes the next line off the front of text. A last line without its newline fails, and text is
// then left as it was.
bool takeLine(std::string_view& text, std::string_view& line) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return false;
    line = text.substr(0, end);
    text.remove_prefix(end + 1);
    return true;
}

}  // namespace

std::string writeLibrarySlot(const LibrarySlot& slot) {
    std::string out = std::string(LIBRARY_SLOT_MAGIC) + "\n";
    std::string source = slot.source;
    // The source has exactly one line in the format; a break inside it would shift the lines after
    // it.
    for (char& c : source)
        if (c == '\n' || c == '\r') c = ' ';
    out += source + "\n" + std::to_string(slot.hints) + "\n";
    for (int r = 0; r < slot.puzzle.height; ++r) {
        for (int c = 0; c < slot.puzzle.width; ++c)
            out += CELL_CHARS[static_cast<int>(slot.cells[static_cast<size_t>(r) * slot.puzzle.width + c])];
        out += "\n";
    }
    return out + writeNonText(slot.puzzle);
}

bool readLibrarySlot(std::string_view text, LibrarySlot& out) {
    std::string_view magic, source, hintsLine;
    if (!takeLine(text, magic) || magic != LIBRARY_SLOT_MAGIC || !takeLine(text, source) || !takeLine(text, hintsLine))
        return false;
    int hints = -1;
    auto [end, ec] = std::from_chars(hintsLine.data(), hintsLine.data() + hintsLine.size(), hints);
    // The whole line must be the number: "12 " fails because parsing stops before the space.
    if (ec != std::errc{} || end != hintsLine.data() + hintsLine.size() || hints < 0) return false;
    // The cell rows come first, the puzzle after them: count the rows, then read the puzzle and
    // hold the rows against its size.
    std::vector<std::string_view> rows;
    std::string_view rest = text, line;
    // The puzzle text starts with a property or width key, none of which begins with a cell
    // character, so the rows end there by themselves.
    while (!rest.empty() && (rest[0] == '.' || rest[0] == '#' || rest[0] == 'x')) {
        if (!takeLine(rest, line) || rows.size() > static_cast<size_t>(PUZZLE_MAX_SIDE)) return false;
        rows.push_back(line);
    }
    LibrarySlot slot;
    PuzzleReadError error;
    if (!readNonText(rest, slot.puzzle, error) || static_cast<int>(rows.size()) != slot.puzzle.height) return false;
    for (std::string_view row : rows) {
        if (static_cast<int>(row.size()) != slot.puzzle.width) return false;
        for (char c : row) {
            int value = -1;
            for (int v = 0; v < 3; ++v)
                if (CELL_CHARS[v] == c) value = v;
            if (value < 0) return false;
            slot.cells.push_back(static_cast<SlotCell>(value));
        }
    }
    slot.source = std::string(source);
    slot.hints = hints;
    out = std::move(slot);
    return true;
}

}  // namespace core
