// The committed artwork: rebuilt by the generator it must come out byte for byte the same, and
// the pieces the board view relies on have exactly the pixels it expects.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "art.h"
#include "image.h"
#include "core/le_bytes.h"
#include "palette.h"
#include "text.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

fs::path resources() { return fs::path(std::getenv("MOXBEL_SOURCE_DIR")) / "resources"; }

std::vector<std::uint8_t> readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return core::readLe32(b.data() + at);
}

Image loadSheet(const std::string& file)
{
    Image img;
    EXPECT_TRUE(readBmp8(readAll(resources() / file), img)) << file;
    return img;
}

std::string hex(const std::vector<std::uint8_t>& pal, int index)
{
    char s[8];
    std::snprintf(s, sizeof s, "%02X%02X%02X", pal[24 + 4 * index], pal[25 + 4 * index],
                  pal[26 + 4 * index]);
    return s;
}

}  // namespace

TEST(Art, GeneratorRebuildsEveryCommittedFile)
{
    for (const char* font : {FONT_LATIN_BOLD, FONT_LATIN, FONT_JAPANESE})
        if (!fs::exists(font)) GTEST_SKIP() << "font " << font << " not installed";
    const testsupport::TempDir tmp("moxbel-art");
    ASSERT_TRUE(tmp.made());
    const fs::path out = tmp.path();
    const std::string command = std::string("\"") + ARTGEN_PATH + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);

    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), out);
        EXPECT_EQ(readAll(entry.path()), readAll(resources() / rel)) << rel << " differs";
        ++compared;
    }
    // Palette, 12 sheets with their bitmaps (the closing messages twice: Japanese and English),
    // 2 maps with chip and cell bitmaps, the icon.
    EXPECT_EQ(compared, 1 + 24 + 6 + 1);
}

TEST(Art, PaletteFileHasHeaderAndListedColours)
{
    const auto p = readAll(resources() / "palette/DEFAULT.pal");
    ASSERT_EQ(p.size(), 1048u);
    EXPECT_EQ(std::string(p.begin(), p.begin() + 4), "RIFF");
    EXPECT_EQ(le32(p, 4), 1040u);
    EXPECT_EQ(std::string(p.begin() + 8, p.begin() + 16), "PAL data");
    EXPECT_EQ(le32(p, 16), 1028u);
    EXPECT_EQ(core::readLe16(p.data() + 20), 0x0300);
    EXPECT_EQ(core::readLe16(p.data() + 22), 256);

    const struct {
        int index;
        const char* colour;
    } spots[] = {{0, "000000"},   {6, "008080"},   {7, "C0C0C0"},   {9, "A6CAF0"},
                 {10, "EEEEEE"},  {23, "111111"},  {24, "FFFFCC"},  {25, "FFFF99"},
                 {204, "009966"}, {205, "EE0000"}, {218, "110000"}, {219, "00EE00"},
                 {232, "001100"}, {233, "0000EE"}, {245, "000022"}, {246, "FFFBF0"},
                 {249, "FF0000"}, {252, "0000FF"}, {255, "FFFFFF"}};
    for (const auto& s : spots) EXPECT_EQ(hex(p, s.index), s.colour) << "index " << s.index;

    std::set<std::string> distinct;
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(p[27 + 4 * i], 0) << "flags of " << i;
        distinct.insert(hex(p, i));
    }
    EXPECT_EQ(distinct.size(), 256u);
    // The cube part holds no grey and no colour with two channels at zero.
    for (int i = 24; i <= 204; ++i) {
        const int r = p[24 + 4 * i], g = p[25 + 4 * i], b = p[26 + 4 * i];
        EXPECT_FALSE(r == g && g == b) << i;
        EXPECT_NE((r == 0) + (g == 0) + (b == 0), 2) << i;
        for (int v : {r, g, b}) EXPECT_EQ(v % 0x33, 0) << i;
    }
}

// Each sheet's text line, its bitmap's size, and the colours it may use ("any" for the
// pictures designed freely, which must still leave the key for their transparent parts).
TEST(Art, SheetsMatchTheirCharacterText)
{
    const struct {
        const char* name;
        const char* text;
        int width, height;
        std::set<int> colours;
    } sheets[] = {
        {"BOARD", "16 16 4 2 CHR_BOARD", 64, 32, {0, 6, 7, 252, 255}},
        {"NUMERIC", "8 16 10 1 CHR_NUMERIC", 80, 16, {0, 6, 255}},
        {"SELCUR", "16 16 1 1 CHR_CURSOR", 16, 16, {6, 249}},
        {"STAGE", "104 40 1 1 CHR_STAGE", 104, 40, {}},
        {"STAGENUM", "24 40 10 1 CHR_STAGENUM", 240, 40, {}},
        {"COMPANY", "256 64 1 1 CHR_COMPANY", 256, 64, {}},
        {"TITLE", "272 112 1 1 CHR_TITLE", 272, 112, {}},
        {"TITLEUI", "80 24 1 3 CHR_TITLEUI", 320, 72, {}},
        {"COPYRIGHT", "288 32 1 1 CHR_COPYRIGHT", 288, 32, {}},
        {"MESSAGE", "208 248 3 1 CHR_MESSAGE", 624, 248, {}},
        {"MESSAGE_EN", "208 248 3 1 CHR_MESSAGE_EN", 624, 248, {}},
        {"FINAL", "256 128 1 1 CHR_FINAL", 256, 128, {}},
    };
    for (const auto& s : sheets) {
        SCOPED_TRACE(s.name);
        const auto text = readAll(resources() / "sheets" / (std::string(s.name) + ".chr"));
        EXPECT_EQ(std::string(text.begin(), text.end()), std::string(s.text) + "\r\n");
        const std::string bitmap = std::string(s.text).substr(std::string(s.text).rfind(' ') + 1);
        const auto bytes = readAll(resources() / "sheets" / (bitmap + ".bmp"));
        ASSERT_GE(bytes.size(), 1078u);
        EXPECT_EQ(le32(bytes, 2), bytes.size());
        EXPECT_EQ(le32(bytes, 10), 1078u);
        EXPECT_EQ(le32(bytes, 34), bytes.size() - 1078);  // image size = stride * height
        EXPECT_EQ(le32(bytes, 46), 0u);                    // colours used: all 256
        Image img;
        ASSERT_TRUE(readBmp8(bytes, img));
        EXPECT_EQ(img.width, s.width);
        EXPECT_EQ(img.height, s.height);
        std::set<int> used(img.pixels.begin(), img.pixels.end());
        if (!s.colours.empty()) {
            EXPECT_EQ(used, s.colours);
        } else {
            // Drawn from a few named colours each; smoothing left in by mistake would bring
            // in dozens of in-between shades.
            EXPECT_LE(used.size(), 24u);
            if (std::string(s.name) != "COMPANY") {  // shown on black, so drawn opaque
                EXPECT_TRUE(used.count(6)) << "no transparent pixels";
                EXPECT_EQ(img.at(0, 0), 6) << "corner not transparent";
            }
        }
        // The colour table is the game's palette, as B, G, R, 0.
        const auto& pal = defaultPalette();
        for (int i = 0; i < 256; ++i) {
            EXPECT_EQ(bytes[54 + 4 * i], pal[i].b);
            EXPECT_EQ(bytes[56 + 4 * i], pal[i].r);
        }
    }
}

TEST(Art, MapsAreOneChipOverSixteenBySixteenCells)
{
    for (const std::string name : {"TITLE", "ENDING"}) {
        SCOPED_TRACE(name);
        const auto text = readAll(resources() / "maps" / (name + ".map"));
        EXPECT_EQ(std::string(text.begin(), text.end()),
                  "32 32 CHP_" + name + " 0 0 MAP_" + name + "\r\n");
        const Image chip = loadSheet("maps/CHP_" + name + ".bmp");
        EXPECT_EQ(chip.width, 32);
        EXPECT_EQ(chip.height, 32);
        const Image cells = loadSheet("maps/MAP_" + name + ".bmp");
        EXPECT_EQ(cells.width, 16);
        EXPECT_EQ(cells.height, 16);
        EXPECT_EQ(std::set<int>(cells.pixels.begin(), cells.pixels.end()), std::set<int>{0});
        EXPECT_EQ(std::set<int>(chip.pixels.begin(), chip.pixels.end()).count(6), 0u)
            << "a background tile is opaque";
    }
}

// "BOARD", read from the cell table: 1 raised, 2 sunken, 3 sunken with a cross, 4 raised and
// 5 sunken with a key inside, 6 and 7 the five-lines, 0 plain.
TEST(Art, BoardCellsHaveTheirPixels)
{
    const Image img = loadSheet("sheets/CHR_BOARD.bmp");
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    auto px = [&](int cell, int x, int y) { return int(img.at((cell % 4) * 16 + x, (cell / 4) * 16 + y)); };
    const struct {
        int cell, topLeft, bottomRight, inside;
    } panels[] = {{1, 255, 0, 7}, {2, 0, 255, 7}, {3, 0, 255, 7}, {4, 255, 0, 6}, {5, 0, 255, 6}};
    for (const auto& p : panels)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                SCOPED_TRACE(testing::Message() << "cell " << p.cell << " at " << x << "," << y);
                int want;
                if (x == 0 || y == 0 || x == 15 || y == 15)
                    want = 7;
                else if (x == 14 || y == 14)
                    want = p.bottomRight;  // the bottom and right edges own the corners
                else if (x == 1 || y == 1)
                    want = p.topLeft;
                else if (p.cell == 3 && x >= 4 && x <= 11 && (x == y || x + y == 15))
                    want = 0;
                else
                    want = p.inside;
                EXPECT_EQ(px(p.cell, x, y), want);
            }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_EQ(px(0, x, y), 7);
            EXPECT_EQ(px(6, x, y), y == 8 ? 252 : 6) << x << "," << y;
            EXPECT_EQ(px(7, x, y), x == 8 ? 252 : 6) << x << "," << y;
        }
}

// A two-digit clue puts cells at px + 1 and px + 7: the black ink must stay in columns 1 to 5 and
// its white rim in columns 0 to 6, so the digits neither cover each other's ink nor the panel's
// edges, and every digit must differ.
TEST(Art, ClueDigitsFitTheirOverlap)
{
    const Image img = loadSheet("sheets/CHR_NUMERIC.bmp");
    std::set<std::vector<std::uint8_t>> glyphs;
    for (int d = 0; d < 10; ++d) {
        std::vector<std::uint8_t> glyph;
        int ink = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                const int v = img.at(d * 8 + x, y);
                glyph.push_back(std::uint8_t(v));
                if (v == 6) continue;
                if (v == 255) {
                    EXPECT_TRUE(x >= 0 && x <= 6 && y >= 2 && y <= 12) << "rim of " << d << " at " << x << "," << y;
                    continue;
                }
                ++ink;
                EXPECT_TRUE(x >= 1 && x <= 5 && y >= 3 && y <= 11) << "digit " << d << " at " << x << "," << y;
            }
        EXPECT_GT(ink, 8) << "digit " << d;
        glyphs.insert(glyph);
    }
    EXPECT_EQ(glyphs.size(), 10u);
}

TEST(Art, CursorIsARoundedTwoPixelFrame)
{
    const Image img = loadSheet("sheets/CHR_CURSOR.bmp");
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const int dx = std::min(x, 15 - x), dy = std::min(y, 15 - y);
            const bool frame = dx < 2 || dy < 2;
            EXPECT_EQ(int(img.at(x, y)), frame && dx + dy > 1 ? 249 : 6) << x << "," << y;
        }
}

TEST(Art, IconIsA32By32SixteenColourBitmap)
{
    const auto b = readAll(resources() / "icons/ICO_APP.bmp");
    ASSERT_EQ(b.size(), 14u + 40 + 16 * 4 + 32 * 16);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(le32(b, 2), b.size());
    EXPECT_EQ(le32(b, 10), 14u + 40 + 64);
    EXPECT_EQ(le32(b, 14), 40u);
    EXPECT_EQ(le32(b, 18), 32u);
    EXPECT_EQ(le32(b, 22), 32u);
    EXPECT_EQ(core::readLe16(b.data() + 26), 1);
    EXPECT_EQ(core::readLe16(b.data() + 28), 4);
    EXPECT_EQ(le32(b, 30), 0u);
    EXPECT_EQ(le32(b, 34), 32u * 16);
    // More than one colour, or it shows no grid at all.
    std::set<int> nibbles;
    for (std::size_t i = 118; i < b.size(); ++i) nibbles.insert({b[i] >> 4, b[i] & 15});
    EXPECT_GE(nibbles.size(), 4u);
}

// Cells drawn side by side must keep their ink off the cell borders, or a piece of one digit or
// message would show at the edge of its neighbour.
TEST(Art, SideBySideCellsKeepClearOfTheirBorders)
{
    const struct {
        const char* file;
        int cellWidth;
    } sheets[] = {
        {"sheets/CHR_STAGENUM.bmp", 24}, {"sheets/CHR_MESSAGE.bmp", 208}, {"sheets/CHR_MESSAGE_EN.bmp", 208}};
    for (const auto& s : sheets) {
        const Image img = loadSheet(s.file);
        for (int left = 0; left < img.width; left += s.cellWidth)
            for (int y = 0; y < img.height; ++y) {
                EXPECT_EQ(img.at(left, y), 6) << s.file << " at " << left << "," << y;
                EXPECT_EQ(img.at(left + s.cellWidth - 1, y), 6) << s.file << " at " << left << "," << y;
            }
    }
}
