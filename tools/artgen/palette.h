// The game's one palette, "DEFAULT", and its RIFF file.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    std::uint8_t r, g, b;
};

// The 256 colours, by palette index.
const std::array<Rgb, 256>& defaultPalette();

// The palette as a RIFF "PAL " file: 1048 bytes for 256 colours.
std::vector<std::uint8_t> riffPaletteBytes();

// Named indexes the artwork leans on.
namespace pal {
constexpr std::uint8_t BLACK = 0;
constexpr std::uint8_t MAROON = 1;
constexpr std::uint8_t DARK_GREEN = 2;
constexpr std::uint8_t OLIVE = 3;
constexpr std::uint8_t NAVY = 4;
constexpr std::uint8_t PURPLE = 5;
constexpr std::uint8_t KEY = 6;        // 008080, transparent in every sheet
constexpr std::uint8_t SILVER = 7;     // C0C0C0, the board's panel grey
constexpr std::uint8_t MONEY_GREEN = 8;
constexpr std::uint8_t SKY_BLUE = 9;
constexpr std::uint8_t CREAM = 246;
constexpr std::uint8_t MEDIUM_GREY = 247;
constexpr std::uint8_t GREY = 248;
constexpr std::uint8_t RED = 249;
constexpr std::uint8_t LIME = 250;
constexpr std::uint8_t YELLOW = 251;
constexpr std::uint8_t BLUE = 252;
constexpr std::uint8_t MAGENTA = 253;
constexpr std::uint8_t CYAN = 254;
constexpr std::uint8_t WHITE = 255;

// Greys EEEEEE (level 1) down to 111111 (level 14).
constexpr std::uint8_t grey(int level) { return static_cast<std::uint8_t>(9 + level); }
// The ramps of pure red, green and blue: level 1 is EE, each further level 11 darker.
constexpr std::uint8_t redRamp(int level) { return static_cast<std::uint8_t>(204 + level); }
constexpr std::uint8_t greenRamp(int level) { return static_cast<std::uint8_t>(218 + level); }
constexpr std::uint8_t blueRamp(int level) { return static_cast<std::uint8_t>(232 + level); }

// The index of a cube colour with channel levels 0..5 (0 = FF, 5 = 00); -1 if the cube entry was
// left out of the palette (greys, pure primaries, FFFF00/FF00FF/00FFFF, or past the last entry).
int cube(int r, int g, int b);

// The palette index nearest to a colour (squared RGB distance), searched over a set of indexes.
std::uint8_t nearest(Rgb c, const std::vector<std::uint8_t>& among);
}  // namespace pal
