// Snapshots of rectangles of the screen surface, for comparing what the scenes drew.
#pragma once
#include <cstdint>
#include <vector>

#include "gml/gml.h"

namespace testgame {

inline std::vector<std::uint8_t> snapshot(int x, int y, int w, int h) {
    int sw = 0, sh = 0, stride = 0;
    gmlGetScreenSize(&sw, &sh);
    const std::uint8_t* pixels = gmlScreenPixels(&stride);
    std::vector<std::uint8_t> out;
    for (int row = y; row < y + h; ++row)
        for (int col = x; col < x + w; ++col)
            out.push_back(row >= 0 && row < sh && col >= 0 && col < sw ? pixels[row * stride + col] : 0);
    return out;
}

inline std::vector<std::uint8_t> wholeScreen() {
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    return snapshot(0, 0, sw, sh);
}

}  // namespace testgame
