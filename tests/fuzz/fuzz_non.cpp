// A .non file of any bytes: it reads or is refused with an error, and what it reads is within
// the limits, writes back to the same puzzle, and can be judged.
#include <cstdlib>
#include <string_view>

#include "core/non_format.h"
#include "core/verdict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    core::PuzzleFile p;
    core::PuzzleReadError e;
    if (!core::readNonText(text, p, e)) {
        if (e.error == core::PuzzleError::None) std::abort();
        return 0;
    }
    if (p.width < 1 || p.width > core::PUZZLE_MAX_SIDE || p.height < 1 || p.height > core::PUZZLE_MAX_SIDE) std::abort();
    if (static_cast<int>(p.rowClues.size()) != p.height || static_cast<int>(p.colClues.size()) != p.width) std::abort();
    for (const auto& c : p.rowClues)
        if (!core::clueFits(c, p.width)) std::abort();
    for (const auto& c : p.colClues)
        if (!core::clueFits(c, p.height)) std::abort();
    core::PuzzleFile back;
    if (!core::readNonText(core::writeNonText(p), back, e) || back.rowClues != p.rowClues || back.colClues != p.colClues ||
        back.goal != p.goal)
        std::abort();
    core::judgePuzzle(p, 50);
    return 0;
}
