// A paint-by-number XML file of any bytes: it reads or is refused with an error, and what it
// reads is within the limits and judged without trouble.
#include <cstdlib>
#include <string_view>

#include "core/verdict.h"
#include "puzzlexml/puzzle_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    core::PuzzleFile p;
    core::PuzzleReadError e;
    if (!puzzlexml::readPuzzleXml(text, p, e)) {
        if (e.error == core::PuzzleError::None) std::abort();
        return 0;
    }
    if (p.width < 1 || p.width > core::PUZZLE_MAX_SIDE || p.height < 1 || p.height > core::PUZZLE_MAX_SIDE) std::abort();
    if (static_cast<int>(p.rowClues.size()) != p.height || static_cast<int>(p.colClues.size()) != p.width) std::abort();
    for (const auto& c : p.rowClues)
        if (!core::clueFits(c, p.width)) std::abort();
    for (const auto& c : p.colClues)
        if (!core::clueFits(c, p.height)) std::abort();
    if (!p.goal.empty() && !core::cellsMatchClues(p, p.goal)) std::abort();
    core::judgePuzzle(p, 50);
    return 0;
}
