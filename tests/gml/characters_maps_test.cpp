/*
 * Checks characters, which are cells cut from bitmap sheets, and maps, which are grids of chips,
 * both loaded from small text resources that name their bitmaps. The fixtures register those
 * resources and start the character table; a test then loads by name, draws, and compares the
 * screen and the dirty rectangle with what the pixel formulas give. Tests flush between drawings
 * so that the rectangle tells of the latest one only. The two parts meet in erasing, which redraws
 * the map if there is one, and in the map's origin, which shifts where characters land.
 */
#include <gtest/gtest.h>
#include <limits>
#include "gml/gml.h"
#include "tests/gml/fixtures.h"

namespace {

using fixture::sameRect;
using fixture::screenAt;

// Pixel values never equal the key 6, so every pixel of a drawn cell shows.
std::uint8_t sheetPixel(int x, int y) { return static_cast<std::uint8_t>(10 + (x / 80) * 40 + (y / 24) * 10 + (x % 7)); }

// Starts each test with a black 512 by 384 screen, no map, an empty character table with key
// colour 6, and three sheets ready to load.
class Characters : public testing::Test {
protected:
    void SetUp() override {
        fixture::freshScreen(512, 384);
        // A map left loaded would change what erasing draws, so it goes before the test begins.
        gmlFreeMap();
        gmlStartCharacters(6);
        // The text gives the cell's width and height, the cells across and down in one block, and
        // the bitmap. A block is 80 by 72 here, so the 320 by 72 sheet holds four.
        pf::testAddResource("Character", "TUI", fixture::text("80 24 1 3 TUI_BMP\r\n"));
        pf::testAddResource("Bitmap", "TUI_BMP", fixture::dib(320, 72, sheetPixel));
        // Ten cells across and one down make the 80 by 16 sheet a single block.
        pf::testAddResource("Character", "DIGITS", fixture::text("8 16 10 1 DIGITS_BMP"));
        pf::testAddResource("Bitmap", "DIGITS_BMP",
                            fixture::dib(80, 16, [](int x, int) { return static_cast<std::uint8_t>(x == 60 ? 6 : 100 + x); }));
        pf::testAddResource("Character", "DOT", fixture::text("2 2 1 1 DOT_BMP"));
        pf::testAddResource("Bitmap", "DOT_BMP", fixture::dib(2, 2, [](int, int) { return 9; }));
    }
    void TearDown() override {
        gmlEndCharacters();
        gmlDestroyScreen();
    }
};

TEST_F(Characters, SheetOfFourBlocksGivesFourEntriesInLoadOrder) {
    // The resource is registered as TUI, so this also shows that names match whatever their case.
    ASSERT_EQ(gmlLoadCharacter("tui"), GML_OK);
    ASSERT_EQ(gmlCharacterCount(), 4);
    int w = 0, h = 0;
    EXPECT_EQ(gmlGetCharacterSize(3, &w, &h), GML_OK);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(h, 24);
    // Another load adds after the entries already there, so this one gets index 4.
    ASSERT_EQ(gmlLoadCharacter("DOT"), GML_OK);
    EXPECT_EQ(gmlGetCharacterSize(4, &w, &h), GML_OK);
    EXPECT_EQ(w, 2);
    // Entry 2, cell 1: block 2 of the sheet, its second row of cells.
    ASSERT_EQ(gmlPutCharacter(2, 1, 100, 50), GML_OK);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 80; ++x) ASSERT_EQ(screenAt(100 + x, 50 + y), sheetPixel(160 + x, 24 + y)) << x << "," << y;
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{100, 50, 180, 74}));
    // A block of 1 by 3 cells has cells 0 to 2, and the five entries are 0 to 4: both calls ask
    // for one past the end.
    EXPECT_EQ(gmlPutCharacter(2, 3, 0, 0), GML_E_BAD_PATTERN);
    EXPECT_EQ(gmlPutCharacter(5, 0, 0, 0), GML_E_BAD_INDEX);
}

TEST_F(Characters, CellSevenOfADigitRowAndTheKeyLeftOut) {
    // Cell 7 is the sheet's columns 56 to 63; column 60 holds the key colour.
    ASSERT_EQ(gmlLoadCharacter("DIGITS"), GML_OK);
    ASSERT_EQ(gmlPutCharacter(0, 7, 20, 30), GML_OK);
    // Column 4 of the cell is sheet column 60, the key, so the screen's 0 stays there.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(screenAt(20 + x, 30 + y), x == 4 ? 0 : 100 + 56 + x) << x << "," << y;
    EXPECT_EQ(screenAt(28, 30), 0);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{20, 30, 28, 46}));
    // The same cell with the key filled: column 60 now shows 250, while its neighbour, sheet
    // column 59, still shows 159.
    ASSERT_EQ(gmlPutCharacterFill(0, 7, 20, 30, 6, 250), GML_OK);
    EXPECT_EQ(screenAt(24, 30), 250);
    EXPECT_EQ(screenAt(23, 30), 100 + 59);
    gmlFlush();
    // The digits are cells 0 to 9. The flush before this call lets the check after it prove that a
    // refused drawing marks nothing.
    EXPECT_EQ(gmlPutCharacter(0, 10, 0, 0), GML_E_BAD_PATTERN);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{}));
}

// A sheet 200 pixels wide holds two whole blocks of 80 and a last one of 40: three entries, the
// last block's cells drawn from the 40 columns there are and index 0 beyond them, nothing read
// past the bitmap's rows.
TEST_F(Characters, APartialLastBlockIsAnEntryMadeOfWhatThereIs) {
    pf::testAddResource("Character", "CUT", fixture::text("80 24 1 3 CUT_BMP"));
    pf::testAddResource("Bitmap", "CUT_BMP", fixture::dib(200, 72, sheetPixel));
    ASSERT_EQ(gmlLoadCharacter("CUT"), GML_OK);
    ASSERT_EQ(gmlCharacterCount(), 3);
    // All three cells go to the same place, so each has to replace the one before it.
    for (int cell = 0; cell < 3; ++cell) {
        ASSERT_EQ(gmlPutCharacter(2, cell, 100, 50), GML_OK);
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x)
                ASSERT_EQ(screenAt(100 + x, 50 + y), x < 40 ? sheetPixel(160 + x, cell * 24 + y) : 0)
                    << cell << ": " << x << "," << y;
    }
}

TEST_F(Characters, PlacesOffTheScreen) {
    ASSERT_EQ(gmlLoadCharacter("TUI"), GML_OK);
    // One cell ends just above row 0 and the next starts just right of column 511. Being out of
    // sight is no error, but nothing is marked.
    EXPECT_EQ(gmlPutCharacter(0, 0, 10, -24), GML_OK);
    EXPECT_EQ(gmlPutCharacter(0, 0, 512, 10), GML_OK);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{}));
    EXPECT_EQ(gmlPutCharacter(0, 0, 10, -12), GML_OK);   // half above: the lower half shows
    // The marked rectangle is not clipped, so its top stays at -12.
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{10, -12, 90, 12}));
    // With twelve rows cut off, screen row 0 shows row 12 of the sheet.
    EXPECT_EQ(screenAt(10, 0), sheetPixel(0, 12));
    EXPECT_EQ(screenAt(10, 12), 0);
}

TEST_F(Characters, EraseWithoutAMapClears) {
    ASSERT_EQ(gmlLoadCharacter("TUI"), GML_OK);
    gmlPutCharacter(0, 0, 40, 40);
    // Without this flush the drawing itself would have marked the same rectangle, and the check on
    // erasing would prove nothing.
    gmlFlush();
    EXPECT_EQ(gmlEraseCharacter(0, 40, 40), GML_OK);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{40, 40, 120, 64}));
    for (int y = 40; y < 64; ++y)
        for (int x = 40; x < 120; ++x) ASSERT_EQ(screenAt(x, y), 0);
}

// Places near the ends of int are far off the screen: drawing or erasing there touches nothing.
TEST_F(Characters, PlacesAtTheEndsOfIntTouchNothing) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    ASSERT_EQ(gmlLoadCharacter("TUI"), GML_OK);
    // Adding the cell's width of 80 or height of 24 to the large places goes beyond the range of
    // int, kMax - 40 included, so clipping must not rely on that plain sum.
    const struct { int x, y; } places[] = {
        {kMax - 1, 10}, {10, kMax - 1}, {kMax, kMax}, {kMin, 10}, {10, kMin}, {kMin, kMin}, {kMax - 40, kMin + 1},
    };
    for (const auto& p : places) {
        gmlPutCharacter(0, 0, 40, 40);   // something on the screen that must stay
        gmlFlush();
        EXPECT_EQ(gmlPutCharacter(0, 0, p.x, p.y), GML_OK) << p.x << ", " << p.y;
        EXPECT_EQ(gmlPutCharacterFill(0, 0, p.x, p.y, 6, 250), GML_OK) << p.x << ", " << p.y;
        EXPECT_EQ(gmlEraseCharacter(0, p.x, p.y), GML_OK) << p.x << ", " << p.y;
        EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{})) << p.x << ", " << p.y;
        EXPECT_EQ(screenAt(40, 40), sheetPixel(0, 0)) << p.x << ", " << p.y;
        EXPECT_EQ(screenAt(0, 0), 0) << p.x << ", " << p.y;
    }
}

TEST_F(Characters, TableOfSixtyFour) {
    std::vector<std::uint8_t> dot = fixture::dib(2, 2, [](int, int) { return 9; });
    // 62 entries leave room for two more in the table of 64.
    for (int i = 0; i < 62; ++i) ASSERT_EQ(gmlAddCharacter(2, 2, 1, 1, dot.data()), GML_OK);
    EXPECT_EQ(gmlLoadCharacter("TUI"), GML_E_TABLE_FULL);   // two of its four blocks fit
    EXPECT_EQ(gmlCharacterCount(), 64);
    int w = 0;
    // The last entry is 80 wide, so the blocks that fitted stay although the load reported a full
    // table. The height pointer may be null.
    EXPECT_EQ(gmlGetCharacterSize(63, &w, nullptr), GML_OK);
    EXPECT_EQ(w, 80);
    EXPECT_EQ(gmlAddCharacter(2, 2, 1, 1, dot.data()), GML_E_TABLE_FULL);
    // Freeing empties the table but does not end the characters: the next load works without
    // another start.
    gmlFreeCharacters();
    EXPECT_EQ(gmlCharacterCount(), 0);
    EXPECT_EQ(gmlLoadCharacter("DOT"), GML_OK);
}

TEST_F(Characters, NotStarted) {
    // TearDown ends them a second time, so ending twice has to be allowed.
    gmlEndCharacters();
    EXPECT_EQ(gmlLoadCharacter("DOT"), GML_E_INIT);
    EXPECT_EQ(gmlPutCharacter(0, 0, 0, 0), GML_E_INIT);
    EXPECT_EQ(gmlEraseCharacter(0, 0, 0), GML_E_INIT);
    EXPECT_EQ(gmlGetCharacterSize(0, nullptr, nullptr), GML_E_INIT);
}

TEST_F(Characters, DamagedResourcesAreRefused) {
    std::vector<std::uint8_t> truncated = fixture::dib(320, 72, sheetPixel);
    // A single missing byte at the end of the pixels is enough for a refusal.
    truncated.resize(truncated.size() - 1);
    std::vector<std::uint8_t> badHeader = fixture::dib(8, 8, sheetPixel);
    badHeader[0] = 200;   // header size beyond the resource
    std::vector<std::uint8_t> fourBit = fixture::dib(8, 8, sheetPixel);
    // Byte 14 is the low byte of the header's bit count; the sheets must have 8 bits a pixel.
    fourBit[14] = 4;
    pf::testAddResource("Bitmap", "CUT", truncated);
    pf::testAddResource("Bitmap", "BADHDR", badHeader);
    pf::testAddResource("Bitmap", "FOURBIT", fourBit);
    // Twenty bytes cannot hold even the 40-byte header.
    pf::testAddResource("Bitmap", "STUB", std::vector<std::uint8_t>(20, 0));
    // A bitmap that does not exist gives the resource error; a short or blank text, a size or
    // count below one, and a damaged bitmap give the format error.
    struct Case { const char* text; GmlError want; } cases[] = {
        {"80 24 1 3", GML_E_FORMAT},         {" \r\n", GML_E_FORMAT},
        {"80 24 1 3 NOSUCHBMP", GML_E_RESOURCE}, {"80 24 1 3 CUT", GML_E_FORMAT},
        {"8 8 1 1 BADHDR", GML_E_FORMAT},     {"8 8 1 1 FOURBIT", GML_E_FORMAT},
        {"8 8 1 1 STUB", GML_E_FORMAT},       {"0 8 1 1 DOT_BMP", GML_E_FORMAT},
        {"8 8 -1 1 DOT_BMP", GML_E_FORMAT},
    };
    for (const Case& c : cases) {
        pf::testAddResource("Character", "BROKEN", fixture::text(c.text));
        EXPECT_EQ(gmlLoadCharacter("BROKEN"), c.want) << c.text;
    }
    EXPECT_EQ(gmlLoadCharacter("NOSUCH"), GML_E_RESOURCE);
    // None of the refused loads may leave an entry behind.
    EXPECT_EQ(gmlCharacterCount(), 0);
}

// Chip 0 and chip 1 side by side in a 64 × 32 chip image.
std::uint8_t chipPixel(int x, int y) { return static_cast<std::uint8_t>((x < 32 ? 20 : 60) + (x % 32) + (y % 4)); }

// Adds a chip image and a 16 by 16 grid to the character fixture, so a test can use maps and
// characters together.
class Maps : public Characters {
protected:
    void SetUp() override {
        Characters::SetUp();
        pf::testAddResource("Bitmap", "CHIPS", fixture::dib(64, 32, chipPixel));
        // Value 1 at the first byte in memory (bottom image row, column 0) and at image row 0, column 1.
        pf::testAddResource("Bitmap", "GRID", fixture::dib(16, 16, [](int x, int y) {
            return static_cast<std::uint8_t>((x == 0 && y == 15) || (x == 1 && y == 0) ? 1 : 0);
        }));
        // The text gives the chip's width and height, the chip bitmap, the origin's x and y, and
        // the grid bitmap, whose pixel values are chip numbers.
        pf::testAddResource("Map", "WORLD", fixture::text("32 32 CHIPS 0 0 GRID\r\n"));
        pf::testAddResource("Map", "SHIFTED", fixture::text("32 32 CHIPS 5 7 GRID"));
    }
    void TearDown() override {
        // The origin outlives a Map; put it back to (0, 0) for whoever comes next.
        gmlLoadMap("WORLD");
        gmlFreeMap();
        Characters::TearDown();
    }
    // Compares a whole 32 by 32 chip on the screen with the chip image. Chip 0 uses the values 20
    // to 54 and chip 1 those from 60 to 94, so neither can pass for the other.
    static void expectChipAt(int chip, int left, int top) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(screenAt(left + x, top + y), chipPixel(chip * 32 + x, y)) << left + x << "," << top + y;
    }
};

TEST_F(Maps, CellsComeFromTheBottomUpGrid) {
    // Sixteen cells of 32 pixels make 512, so the whole grid fits the screen and its bottom row
    // can be seen.
    gmlResizeScreen(512, 512);
    ASSERT_EQ(gmlLoadMap("WORLD"), GML_OK);
    EXPECT_EQ(gmlMapIsEmpty(), 0);
    ASSERT_EQ(gmlDrawMap(nullptr), GML_OK);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{0, 0, 512, 512}));
    expectChipAt(0, 0, 0);
    expectChipAt(1, 32, 0);
    // Grid row 15 starts at 15 * 32 = 480: the cell stored first in memory is drawn at the bottom
    // left.
    expectChipAt(1, 0, 480);
    expectChipAt(0, 480, 480);
}

TEST_F(Maps, DrawCoversTheAreaWithWholeChips) {
    ASSERT_EQ(gmlLoadMap("WORLD"), GML_OK);
    // The first area lies within the chip from 32 to 64. The second reaches column 71, inside the
    // next chip, so it takes two chips and ends at 96.
    GmlRect one{40, 40, 56, 56}, two{40, 40, 72, 56};
    ASSERT_EQ(gmlDrawMap(&one), GML_OK);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{32, 32, 64, 64}));
    expectChipAt(0, 32, 32);
    // The pixels just outside the chip stay black, so no neighbouring chip was drawn.
    EXPECT_EQ(screenAt(31, 40), 0);
    EXPECT_EQ(screenAt(64, 40), 0);
    gmlFlush();
    ASSERT_EQ(gmlDrawMap(&two), GML_OK);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{32, 32, 96, 64}));
    expectChipAt(0, 64, 32);
    EXPECT_EQ(screenAt(96, 40), 0);
    gmlFlush();
    ASSERT_EQ(gmlDrawMap(nullptr), GML_OK);   // 16 × 12 chips
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{0, 0, 512, 384}));
}

TEST_F(Maps, EraseRedrawsTheMapUnderTheCharacter) {
    ASSERT_EQ(gmlLoadMap("WORLD"), GML_OK);
    ASSERT_EQ(gmlLoadCharacter("DOT"), GML_OK);
    gmlPutCharacter(0, 0, 40, 40);
    gmlFlush();
    // The dot is only 2 by 2 pixels, yet the whole chip below it is drawn again and marked.
    EXPECT_EQ(gmlEraseCharacter(0, 40, 40), GML_OK);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{32, 32, 64, 64}));
    expectChipAt(0, 32, 32);
}

TEST_F(Maps, FreeForgetsTheMapButKeepsTheOrigin) {
    ASSERT_EQ(gmlLoadMap("SHIFTED"), GML_OK);
    gmlFreeMap();
    EXPECT_EQ(gmlMapIsEmpty(), 1);
    // With no map loaded, drawing is refused with an error and does not pass for an empty success.
    EXPECT_EQ(gmlDrawMap(nullptr), GML_E_BAD_INDEX);
    int x = 0, y = 0;
    gmlGetMapOrigin(&x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 7);
    // Characters are placed in the world: with origin (5, 7) world (45, 47) is screen (40, 40).
    ASSERT_EQ(gmlLoadCharacter("DOT"), GML_OK);
    gmlPutCharacter(0, 0, 45, 47);
    EXPECT_EQ(screenAt(40, 40), 9);
}

// A grid of 16 x 8 cells on a screen of 32 x 24 chips: past its columns and rows only chip 0,
// never the next row's cells nor bytes after the grid. Column 0 holds chip 1 in every row, so a
// read past a row's end would show chip 1 at column 16.
TEST_F(Maps, AGridSmallerThanTheScreenShowsChipZeroBeyondIt) {
    pf::testAddResource("Bitmap", "NARROW", fixture::dib(16, 8, [](int x, int) { return std::uint8_t(x == 0 ? 1 : 0); }));
    pf::testAddResource("Map", "SMALL", fixture::text("32 32 CHIPS 0 0 NARROW"));
    // The screen now takes 1024 / 32 = 32 chips across and 768 / 32 = 24 down, twice the grid's
    // columns and three times its rows.
    gmlResizeScreen(1024, 768);
    ASSERT_EQ(gmlLoadMap("SMALL"), GML_OK);
    ASSERT_EQ(gmlDrawMap(nullptr), GML_OK);
    // Only rows 0 to 7 of column 0 show chip 1. A failed ASSERT leaves just the helper it stands
    // in, so the wrapper round the call is what stops the test at the first wrong chip.
    for (int row = 0; row < 24; ++row)
        for (int col = 0; col < 32; ++col)
            ASSERT_NO_FATAL_FAILURE(expectChipAt(col == 0 && row < 8 ? 1 : 0, col * 32, row * 32)) << col << "," << row;
}

TEST_F(Maps, DamagedMapsAreRefused) {
    std::vector<std::uint8_t> truncated = fixture::dib(16, 16, [](int, int) { return 0; });
    // A hundred bytes end inside the palette, before any grid cell.
    truncated.resize(100);
    pf::testAddResource("Bitmap", "CUTGRID", truncated);
    // A chip width of 128 is refused because the chip image is only 64 wide and holds no whole
    // chip of that size.
    struct Case { const char* text; GmlError want; } cases[] = {
        {"32 32 CHIPS 0 0", GML_E_FORMAT},       {"32 32 NOCHIPS 0 0 GRID", GML_E_RESOURCE},
        {"0 32 CHIPS 0 0 GRID", GML_E_FORMAT},   {"128 32 CHIPS 0 0 GRID", GML_E_FORMAT},
        {"32 32 CHIPS 0 0 NOGRID", GML_E_RESOURCE}, {"32 32 CHIPS 0 0 CUTGRID", GML_E_FORMAT},
    };
    for (const Case& c : cases) {
        pf::testAddResource("Map", "BROKEN", fixture::text(c.text));
        EXPECT_EQ(gmlLoadMap("BROKEN"), c.want) << c.text;
        // A refused load must not leave a half-made map, even when the chips were found and only
        // the grid failed.
        EXPECT_EQ(gmlMapIsEmpty(), 1) << c.text;
    }
    EXPECT_EQ(gmlLoadMap("NOSUCH"), GML_E_RESOURCE);
}

}  // namespace
