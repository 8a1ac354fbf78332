// What the end-to-end tests read of the game's own files to know what the screen must show: the
// environment the suite passes, a file's bytes, a palette colour and a stage picture's cells.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/picture.h"

namespace game_files {

inline std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

inline std::vector<std::uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The DEFAULT palette's colour at index i (RIFF palette, entries at 24).
inline std::uint32_t paletteColour(const std::vector<std::uint8_t>& pal, int i) {
    const std::size_t o = 24 + 4 * static_cast<std::size_t>(i);
    return (pal[o] << 16) | (pal[o + 1] << 8) | pal[o + 2];
}

// A stage picture's cells, top row first, read from its PT file by the game's own reader.
struct Picture {
    int width = 0, height = 0, fill = 0;
    std::vector<std::uint8_t> cells;
    bool filled(int c, int r) const { return cells[r * width + c] == fill; }
};

inline Picture readPicture(const std::string& path) {
    const auto b = readFile(path);
    Picture p;
    core::Picture pic;
    if (!core::decodePt(b.data(), b.size(), pic)) return p;
    p.fill = pic.fillIndex;
    p.width = pic.width;
    p.height = pic.height;
    p.cells = pic.cells;
    return p;
}

}  // namespace game_files
