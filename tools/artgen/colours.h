// Palette indexes by colour for the artwork, so a drawing names colours instead of numbers.
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "palette.h"

// A cube colour given in hexadecimal steps of 33 (e.g. rgb(0xFF, 0xCC, 0x00)); stops the
// generator if the palette has no such entry, so a drawing never picks a stray colour.
inline std::uint8_t rgb(int r, int g, int b)
{
    auto level = [](int v) { return v % 0x33 == 0 ? 5 - v / 0x33 : -1; };
    const int i = pal::cube(level(r), level(g), level(b));
    if (i < 0) {
        for (int k = 0; k < 256; ++k) {
            const Rgb c = defaultPalette()[k];
            if (c.r == r && c.g == g && c.b == b) return std::uint8_t(k);
        }
        std::fprintf(stderr, "artgen: colour %02X%02X%02X is not in the palette\n", r, g, b);
        std::exit(1);
    }
    return std::uint8_t(i);
}
