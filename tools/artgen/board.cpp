// The board's small sheets: panels and lines ("BOARD"), clue digits ("NUMERIC") and the
// cursor frame ("SELCUR"). They are drawn pixel by pixel because the board view relies on
// exact positions: the five-line pixel at row or column 8, digits that overlap by 2 pixels.
#include "sheets.h"

namespace {

constexpr int CELL = 16;

// A 16 x 16 board cell at column c, row r of the 4 x 2 sheet.
//
// Panels are 14 x 14 (pixels 1 to 14) inside a one-pixel margin of colour 7. The edge is the
// panel's outermost ring of pixels. The bottom and right edges run the panel's full height and
// width, so the two corners where edges meet, (14, 1) and (1, 14), belong to them; the top and
// left edges stop one pixel short. This is the usual way a bevel is drawn and keeps the light
// and dark lines from touching at a diagonal.
void drawPanel(Image& img, int ox, int oy, std::uint8_t topLeft, std::uint8_t bottomRight,
               std::uint8_t inside)
{
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            std::uint8_t v = pal::SILVER;
            const bool inPanel = x >= 1 && x <= 14 && y >= 1 && y <= 14;
            if (inPanel) {
                if (x == 14 || y == 14)
                    v = bottomRight;
                else if (x == 1 || y == 1)
                    v = topLeft;
                else
                    v = inside;
            }
            img.set(ox + x, oy + y, v);
        }
}

}  // namespace

Image drawBoard()
{
    Image img(4 * CELL, 2 * CELL, pal::SILVER);
    auto origin = [](int cell) { return std::pair{(cell % 4) * CELL, (cell / 4) * CELL}; };

    // 0: background, solid colour 7 (already so).
    // 1: raised clue panel; 2: sunken blank cell.
    auto [x1, y1] = origin(1);
    drawPanel(img, x1, y1, pal::WHITE, pal::BLACK, pal::SILVER);
    auto [x2, y2] = origin(2);
    drawPanel(img, x2, y2, pal::BLACK, pal::WHITE, pal::SILVER);

    // 3: the marked cell, a sunken panel with a black X: the two diagonals of the 8 x 8 square
    // at pixels 4 to 11, two pixels clear of the panel's 12 x 12 inside so it never touches the
    // edges.
    auto [x3, y3] = origin(3);
    drawPanel(img, x3, y3, pal::BLACK, pal::WHITE, pal::SILVER);
    for (int i = 4; i <= 11; ++i) {
        img.set(x3 + i, y3 + i, pal::BLACK);
        img.set(x3 + 15 - i, y3 + i, pal::BLACK);
    }

    // 4 and 5: raised and sunken panels whose inside is the key, painted at draw time.
    auto [x4, y4] = origin(4);
    drawPanel(img, x4, y4, pal::WHITE, pal::BLACK, pal::KEY);
    auto [x5, y5] = origin(5);
    drawPanel(img, x5, y5, pal::BLACK, pal::WHITE, pal::KEY);

    // 6 and 7: the five-lines, drawn half a cell early so the blue pixel lands on the first
    // row or column of the next cell.
    auto [x6, y6] = origin(6);
    img.fill(x6, y6, CELL, CELL, pal::KEY);
    img.fill(x6, y6 + 8, CELL, 1, pal::BLUE);
    auto [x7, y7] = origin(7);
    img.fill(x7, y7, CELL, CELL, pal::KEY);
    img.fill(x7 + 8, y7, 1, CELL, pal::BLUE);
    return img;
}

namespace {

// Clue digits: 5 x 9 pixels of ink at columns 1 to 5 and rows 3 to 11 of each 8 x 16 cell.
// A two-digit clue puts the tens cell at px + 1 and the units cell at px + 7, so the tens ink
// covers px + 2 to px + 6 and the units ink px + 8 to px + 12: one pixel of air between them,
// clear of the panel's white left edge (px + 1) and dark right edge (px + 14).
constexpr const char* DIGITS[10][9] = {
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},
    {"..#..", ".##..", "#.#..", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"},
    {".###.", "#...#", "....#", "....#", "...#.", "..#..", ".#...", "#....", "#####"},
    {".###.", "#...#", "....#", "....#", "..##.", "....#", "....#", "#...#", ".###."},
    {"...#.", "..##.", ".#.#.", "#..#.", "#..#.", "#####", "...#.", "...#.", "...#."},
    {"#####", "#....", "#....", "####.", "....#", "....#", "....#", "#...#", ".###."},
    {"..##.", ".#...", "#....", "#....", "####.", "#...#", "#...#", "#...#", ".###."},
    {"#####", "....#", "....#", "...#.", "...#.", "..#..", "..#..", "..#..", "..#.."},
    {".###.", "#...#", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."},
    {".###.", "#...#", "#...#", "#...#", ".####", "....#", "....#", "...#.", ".##.."},
};

}  // namespace

Image drawNumeric()
{
    Image img(80, 16, pal::KEY);
    for (int d = 0; d < 10; ++d)
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 5; ++c)
                if (DIGITS[d][r][c] == '#') img.set(d * 8 + 1 + c, 3 + r, pal::BLACK);
    // A white rim (the four neighbours of the ink) keeps the black digits readable on the blue
    // panels of the cursor's clue row and column; on the grey panels it reads as a slight emboss.
    // It stays within columns 0 to 6 and rows 2 to 12, so the panel's edges are never touched.
    Image inked = img;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 80; ++x) {
            if (inked.at(x, y) != pal::KEY) continue;
            const bool besideInk = (x % 8 > 0 && inked.at(x - 1, y) == pal::BLACK) ||
                                   (x % 8 < 7 && inked.at(x + 1, y) == pal::BLACK) ||
                                   (y > 0 && inked.at(x, y - 1) == pal::BLACK) ||
                                   (y < 15 && inked.at(x, y + 1) == pal::BLACK);
            if (besideInk) img.set(x, y, pal::WHITE);
        }
    return img;
}

// The cursor: a 2-pixel red frame on the cell's border. At each corner the outermost pixel and
// its two neighbours on the outer ring stay transparent, which rounds the frame off.
Image drawCursor()
{
    Image img(CELL, CELL, pal::KEY);
    for (int y = 0; y < CELL; ++y)
        for (int x = 0; x < CELL; ++x) {
            const bool frame = x < 2 || y < 2 || x >= CELL - 2 || y >= CELL - 2;
            const int cx = x < 8 ? x : CELL - 1 - x;  // distance from the nearer side
            const int cy = y < 8 ? y : CELL - 1 - y;
            const bool roundedOff = cx + cy <= 1;
            if (frame && !roundedOff) img.set(x, y, pal::RED);
        }
    return img;
}
