// The sheets, maps and palette built into the program load as the game expects them to.
#include <gtest/gtest.h>
#include "gml/gml.h"
#include "tests/gml/fixtures.h"

namespace {

// Loads the built-in sheets, maps and palette by name and checks what the library then reports and
// draws. The calls take no handle, so the screen, the character table and the loaded map are state
// shared by the whole process. For that reason each test creates the screen first and destroys it
// last, and the character test also keeps its loads between gmlStartCharacters and
// gmlEndCharacters.
TEST(Shipped, EveryCharacterLoadsWithItsCellsAndEntries) {
    gmlCreateScreen();
    gmlResizeScreen(512, 384);
    gmlStartCharacters(6);
    struct Case { const char* name; int cellWidth, cellHeight, entries; } cases[] = {
        {"BOARD", 16, 16, 1},     {"COMPANY", 256, 64, 1}, {"COPYRIGHT", 288, 32, 1}, {"FINAL", 256, 128, 1},
        {"MESSAGE", 208, 248, 1}, {"NUMERIC", 8, 16, 1},   {"SELCUR", 16, 16, 1},     {"STAGE", 104, 40, 1},
        {"STAGENUM", 24, 40, 1},  {"TITLE", 272, 112, 1},  {"TITLEUI", 80, 24, 4},
    };
    for (const Case& c : cases) {
        // Emptying the table before each load makes the count below that of this sheet alone, with
        // its first entry at index 0.
        gmlFreeCharacters();
        ASSERT_EQ(gmlLoadCharacter(c.name), GML_OK) << c.name;
        EXPECT_EQ(gmlCharacterCount(), c.entries) << c.name;
        int w = 0, h = 0;
        gmlGetCharacterSize(0, &w, &h);
        EXPECT_EQ(w, c.cellWidth) << c.name;
        EXPECT_EQ(h, c.cellHeight) << c.name;
        EXPECT_EQ(gmlPutCharacter(0, 0, 0, 0), GML_OK) << c.name;
    }
    gmlEndCharacters();
    gmlDestroyScreen();
}

TEST(Shipped, BothMapsCoverTheScreenWithOneTile) {
    gmlCreateScreen();
    gmlResizeScreen(512, 384);
    for (const char* name : {"TITLE", "ENDING"}) {
        ASSERT_EQ(gmlLoadMap(name), GML_OK) << name;
        // The flush comes before the draw so that the dirty rectangle read afterwards is due to
        // the map alone.
        gmlFlush();
        ASSERT_EQ(gmlDrawMap(nullptr), GML_OK) << name;
        EXPECT_TRUE(fixture::sameRect(gmlGetDirty(), GmlRect{0, 0, 512, 384})) << name;
        // Starting from 1 shows that the call really writes the zeros.
        int x = 1, y = 1;
        gmlGetMapOrigin(&x, &y);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        // One tile repeated: every 32 × 32 square equals the first.
        for (int yy = 0; yy < 384; ++yy)
            for (int xx = 0; xx < 512; ++xx)
                ASSERT_EQ(fixture::screenAt(xx, yy), fixture::screenAt(xx % 32, yy % 32)) << name << " " << xx << "," << yy;
        gmlFreeMap();
    }
    gmlDestroyScreen();
}

TEST(Shipped, DefaultPaletteIsShownAsItIs) {
    gmlCreateScreen();
    const LogPalette* def = gmlFindResource("DEFAULT", nullptr);
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(def->palNumEntries, 256);
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& e = def->palPalEntry[i];
        // Packs an entry as 0xRRGGBB: red 0, green 128 and blue 128 give 0x008080, the value
        // expected of entry 6 below.
        ASSERT_EQ(gmlScreenColors()[i], (std::uint32_t{e.peRed} << 16) | (e.peGreen << 8) | e.peBlue) << i;
    }
    EXPECT_EQ(gmlScreenColors()[0], 0x000000u);
    EXPECT_EQ(gmlScreenColors()[6], 0x008080u);
    EXPECT_EQ(gmlScreenColors()[255], 0xFFFFFFu);
    gmlDestroyScreen();
}

}  // namespace
