// How much of a help file the viewer takes: enough for any help, too little to hold up the game.
#pragma once
#include <cstddef>
#include <string>

namespace pf {

constexpr std::size_t HELP_LARGEST_FILE_BYTES = 1u << 20;    // ours is some tens of kilobytes
constexpr std::size_t HELP_LARGEST_IMAGE_BYTES = 4u << 20;   // a picture file in the help's folder
constexpr int HELP_LARGEST_IMAGE_SIDE = 4096;                // pixels, as its header claims
constexpr int HELP_DEEPEST_NESTING = 40;                     // boxes within boxes (tables, lists, ...)
constexpr int HELP_MOST_TAGS = 20000;

// True when the document's tags stay within the bounds above.
bool helpLayoutWithinBounds(const std::string& html);

}  // namespace pf
