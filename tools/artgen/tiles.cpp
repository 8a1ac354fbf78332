// The two background tiles and the application icon. A tile repeats every 32 pixels, so every
// pattern in it has a period that divides 32.
#include "colours.h"
#include "sheets.h"

// Title: squared paper in pale blue, thin lines every 8 pixels and a stronger one every 32,
// with one square inked in, as if a puzzle had been started on it.
Image drawTitleChip()
{
    Image img(32, 32, rgb(0xCC, 0xFF, 0xFF));
    const std::uint8_t minor = rgb(0x99, 0xCC, 0xFF), major = rgb(0x66, 0x99, 0xCC);
    for (int i = 0; i < 32; ++i)
        for (int k = 0; k < 32; k += 8) {
            img.set(k, i, k == 0 ? major : minor);
            img.set(i, k, k == 0 ? major : minor);
        }
    for (int i = 0; i < 32; ++i) {  // the major lines win where they cross the minor ones
        img.set(0, i, major);
        img.set(i, 0, major);
    }
    img.fill(17, 9, 7, 7, rgb(0x99, 0xCC, 0xFF));
    img.fill(9, 25, 7, 7, rgb(0x99, 0xCC, 0xFF));
    // A pencil cross in one square: a marked cell.
    for (int i = 0; i < 5; ++i) {
        img.set(26 + i, 18 + i, rgb(0x66, 0x99, 0xCC));
        img.set(30 - i, 18 + i, rgb(0x66, 0x99, 0xCC));
    }
    return img;
}

// Ending: a night sky of deep blue with a faint diamond lattice and a few stars, calm enough
// for the white message text to read over it.
Image drawEndingChip()
{
    const std::uint8_t sky = pal::blueRamp(11);  // 000044
    Image img(32, 32, sky);
    const std::uint8_t lattice = pal::blueRamp(9);  // 000066
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x + y) % 16 == 0 || (x - y + 32) % 16 == 0) img.set(x, y, lattice);
    // Stars: a bright one with a small cross of light, two dim ones.
    const std::uint8_t bright = rgb(0xFF, 0xFF, 0xCC), glow = rgb(0x66, 0x66, 0x99);
    img.set(8, 6, bright);
    img.set(7, 6, glow), img.set(9, 6, glow), img.set(8, 5, glow), img.set(8, 7, glow);
    img.set(24, 19, rgb(0x99, 0xCC, 0xFF));
    img.set(14, 27, rgb(0x99, 0x99, 0xCC));
    img.set(29, 3, rgb(0x66, 0x66, 0x99));
    return img;
}

// The icon: a tiny nonogram, clue strips on the top and left and a heart solved in the grid.
// Its table is the sixteen standard colours.
Image drawIcon(std::vector<Rgb>& colours16)
{
    colours16 = {{0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0x80, 0x80, 0x00},
                 {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0},
                 {0x80, 0x80, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
                 {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}};
    enum { BLACK = 0, MAROON = 1, NAVY = 4, SILVER = 7, GREY = 8, RED = 9, BLUE = 12, WHITE = 15 };
    Image img(32, 32, SILVER);
    // Frame of the whole sheet of paper.
    img.fill(0, 0, 32, 32, GREY);
    img.fill(1, 1, 30, 30, SILVER);
    // The grid: 5 x 5 cells of 4 pixels with 1-pixel lines, from (6, 6) to (31, 31).
    const int g0 = 6, pitch = 5;
    img.fill(g0, g0, 5 * pitch + 1, 5 * pitch + 1, GREY);
    const char* heart[5] = {".#.#.", "#####", "#####", ".###.", "..#.."};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            img.fill(g0 + 1 + c * pitch, g0 + 1 + r * pitch, 4, 4, heart[r][c] == '#' ? RED : WHITE);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            if (heart[r][c] == '#') img.set(g0 + 1 + c * pitch, g0 + 1 + r * pitch, WHITE);
    // Clue marks: one short dark bar per run, in the strips above and left of the grid.
    const int colRuns[5] = {1, 2, 1, 2, 1}, rowRuns[5] = {2, 1, 1, 1, 1};
    for (int c = 0; c < 5; ++c)
        for (int k = 0; k < colRuns[c]; ++k)
            img.fill(g0 + 2 + c * pitch, g0 - 2 - k * 2, 2, 1, NAVY);
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < rowRuns[r]; ++k)
            img.fill(g0 - 2 - k * 2, g0 + 2 + r * pitch, 1, 2, NAVY);
    // A blue corner tab where the game's menu opens.
    img.fill(1, 1, 4, 4, BLUE);
    (void)BLACK, (void)MAROON;
    return img;
}
