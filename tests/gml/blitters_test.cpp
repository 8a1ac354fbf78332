/*
 * Checks the 8-bit pixel copies and the fill against bitmaps built in memory, then the same copies
 * through the game screen. The first half gives each routine a header, a pixel pointer and a
 * place, and compares the destination pixel by pixel, with 0xEE as the background that must
 * survive. The second half draws on a fresh 64 by 48 screen and also checks the dirty rectangle,
 * which grows with each drawing until a flush empties it. Coordinates count from the top left
 * whatever the row order in memory.
 */
#include <gtest/gtest.h>
#include "gml/gml.h"
#include "tests/gml/fixtures.h"

namespace {

// A bitmap of the test's own: header plus pixels, either row order.
struct Bitmap {
    BitmapInfoHeader header{};
    std::vector<std::uint8_t> pixels;
    int stride = 0;
    Bitmap(int width, int height, bool topDown, std::uint8_t value = 0) {
        header.biSize = 40;
        header.biWidth = width;
        // A negative height marks rows stored from the top down, a positive one rows stored from
        // the bottom up.
        header.biHeight = topDown ? -height : height;
        header.biPlanes = 1;
        header.biBitCount = 8;
        // Rows are padded to a multiple of four bytes, so a width of 5 gives a stride of 8 and a
        // width of 16 stays 16.
        stride = (width + 3) & ~3;
        pixels.assign(static_cast<std::size_t>(stride) * height, value);
    }
    int height() const { return header.biHeight < 0 ? -header.biHeight : header.biHeight; }
    std::uint8_t& at(int x, int y) {
        // Here y counts from the top of the picture; in a bottom-up bitmap 16 rows high, y = 0 is
        // therefore the last row in memory, row 15.
        int row = header.biHeight < 0 ? y : height() - 1 - y;
        return pixels[static_cast<std::size_t>(row) * stride + x];
    }
};

// Gives each pixel of a 16 by 16 area its own value, so a shifted or flipped copy shows up; (15,
// 15) makes 256 and wraps to 0.
std::uint8_t pattern(int x, int y) { return static_cast<std::uint8_t>(x * 16 + y + 1); }

struct RowOrders {
    bool srcTopDown, dstTopDown;
};

// Runs each test once for every pairing of row orders, since a copy between unlike orders has to
// walk one of the bitmaps backwards.
class ClippedCopy : public testing::TestWithParam<RowOrders> {};

TEST_P(ClippedCopy, OnlyTheLowerRightPartLandsAtTheCorner) {
    Bitmap src(16, 16, GetParam().srcTopDown), dst(32, 32, GetParam().dstTopDown, 0xEE);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) src.at(x, y) = pattern(x, y);
    // Five columns and three rows fall off the corner, so 11 by 13 pixels are left and reading
    // must start at source (5, 3).
    ASSERT_EQ(gmlBlt(&dst.header, dst.pixels.data(), -5, -3, &src.header, src.pixels.data(), 0, 0, 16, 16), 1);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const std::uint8_t want = (x < 11 && y < 13) ? pattern(x + 5, y + 3) : 0xEE;
            ASSERT_EQ(dst.at(x, y), want) << "at " << x << "," << y;
        }
}

TEST_P(ClippedCopy, PictureStaysUprightAtItsPlace) {
    Bitmap src(8, 6, GetParam().srcTopDown), dst(20, 20, GetParam().dstTopDown, 0xEE);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) src.at(x, y) = pattern(x, y);
    // A 5 by 4 piece taken from inside the source, with nothing clipped: destination (13, 7) must
    // get source (6, 4), which is 101.
    ASSERT_EQ(gmlBlt(&dst.header, dst.pixels.data(), 9, 4, &src.header, src.pixels.data(), 2, 1, 5, 4), 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = x >= 9 && x < 14 && y >= 4 && y < 8;
            ASSERT_EQ(dst.at(x, y), inside ? pattern(x - 9 + 2, y - 4 + 1) : 0xEE) << "at " << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(AllRowOrders, ClippedCopy,
                         testing::Values(RowOrders{false, true}, RowOrders{true, true}, RowOrders{false, false},
                                         RowOrders{true, false}));

TEST(Blitters, AreaOutsideOrEmptyTouchesNothing) {
    Bitmap src(16, 16, false, 9), dst(32, 32, true, 0xEE);
    // The first four areas only touch an edge from outside, such as x = -16 with width 16, which
    // ends at column 0; the last two have no width or a negative height. A result of 0 means that
    // nothing was drawn.
    struct Case { int x, y, w, h; } cases[] = {{32, 0, 16, 16}, {-16, 0, 16, 16}, {0, 32, 4, 4}, {0, -4, 4, 4},
                                              {3, 3, 0, 5}, {3, 3, 5, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(gmlBlt(&dst.header, dst.pixels.data(), c.x, c.y, &src.header, src.pixels.data(), 0, 0, c.w, c.h), 0);
        EXPECT_EQ(gmlFillRect(&dst.header, dst.pixels.data(), c.x, c.y, c.w, c.h), 0);
    }
    for (std::uint8_t p : dst.pixels) ASSERT_EQ(p, 0xEE);
}

TEST(Blitters, FillClearsTheClippedAreaOnly) {
    Bitmap dst(10, 7, false, 0xEE);
    // Clipping leaves columns 7 to 9 and rows 0 to 2 of the bottom-up bitmap, and the fill value
    // is 0.
    ASSERT_EQ(gmlFillRect(&dst.header, dst.pixels.data(), 7, -2, 10, 5), 1);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x) ASSERT_EQ(dst.at(x, y), (x >= 7 && y < 3) ? 0 : 0xEE) << x << "," << y;
}

// All three copies, at widths that are and are not multiples of the word and vector sizes.
TEST(Blitters, CopiesByteByByteAtEveryWidth) {
    const std::uint8_t key = 6, fill = 200;
    for (int width : {1, 2, 3, 4, 5, 7, 15, 16, 17, 19, 33, 35, 63, 64, 70}) {
        // Each destination is two columns wider than the source and is drawn from column 1, so a
        // guard column on either side catches a copy that runs over.
        Bitmap src(width, 3, false), opaque(width + 2, 3, true, 0xEE), keyed(width + 2, 3, true, 0xEE),
            filled(width + 2, 3, true, 0xEE);
        // A source made of the key alone: the keyed copy must write nothing at all, the filling
        // one only the fill colour.
        Bitmap allKey(width, 3, false, key), allKeyed(width + 2, 3, true, 0xEE), allFilled(width + 2, 3, true, 0xEE);
        // Every third pixel is the key, shifted by one in each row. With y below 3 the pattern's
        // low four bits are 1 to 3, so no other pixel equals the key, the fill or 0xEE.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) src.at(x, y) = (x + y) % 3 == 0 ? key : pattern(x, y);
        gmlBlt(&opaque.header, opaque.pixels.data(), 1, 0, &src.header, src.pixels.data(), 0, 0, width, 3);
        gmlBltKey(&keyed.header, keyed.pixels.data(), 1, 0, &src.header, src.pixels.data(), 0, 0, width, 3, key);
        gmlBltKeyFill(&filled.header, filled.pixels.data(), 1, 0, &src.header, src.pixels.data(), 0, 0, width, 3, key,
                      fill);
        gmlBltKey(&allKeyed.header, allKeyed.pixels.data(), 1, 0, &allKey.header, allKey.pixels.data(), 0, 0, width, 3,
                  key);
        gmlBltKeyFill(&allFilled.header, allFilled.pixels.data(), 1, 0, &allKey.header, allKey.pixels.data(), 0, 0,
                      width, 3, key, fill);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width + 2; ++x) {
                const bool inside = x >= 1 && x <= width;
                const std::uint8_t s = inside ? src.at(x - 1, y) : 0;
                SCOPED_TRACE(testing::Message() << "width " << width << " at " << x << "," << y);
                ASSERT_EQ(opaque.at(x, y), inside ? s : 0xEE);
                ASSERT_EQ(keyed.at(x, y), !inside || s == key ? 0xEE : s);
                ASSERT_EQ(filled.at(x, y), !inside ? 0xEE : s == key ? fill : s);
                ASSERT_EQ(allKeyed.at(x, y), 0xEE);
                ASSERT_EQ(allFilled.at(x, y), inside ? fill : 0xEE);
            }
    }
}

TEST(Blitters, StrideAndPackedPixels) {
    EXPECT_EQ(gmlRowStride(510, 8), 512);
    EXPECT_EQ(gmlRowStride(512, 8), 512);
    EXPECT_EQ(gmlRowStride(1, 8), 4);
    std::vector<std::uint8_t> image = fixture::dib(3, 2, [](int, int) { return 1; });
    // The pixels follow the 40-byte header and a full palette of 256 four-byte entries.
    EXPECT_EQ(gmlImagePixels(image.data()), image.data() + 40 + 1024);
    BitmapInfoHeader h;
    std::memcpy(&h, image.data(), sizeof h);
    // A count of 16 colours shortens the palette to 64 bytes, and the pixels must be found that
    // much earlier.
    h.biClrUsed = 16;
    std::memcpy(image.data(), &h, sizeof h);
    EXPECT_EQ(gmlImagePixels(image.data()), image.data() + 40 + 64);
}

class ScreenForms : public testing::Test {
protected:
    void SetUp() override { fixture::freshScreen(64, 48); }
    void TearDown() override { gmlDestroyScreen(); }
};

TEST_F(ScreenForms, PartlyOffScreenMarksTheUnclippedRectangle) {
    std::vector<std::uint8_t> image = fixture::dib(16, 16, [](int x, int y) { return pattern(x, y); });
    gmlPutImage(-5, -3, image.data(), 0, 0, 16, 16);
    // The marked area keeps its negative corner: -5 + 16 = 11 and -3 + 16 = 13.
    EXPECT_TRUE(fixture::sameRect(gmlGetDirty(), GmlRect{-5, -3, 11, 13}));
    EXPECT_EQ(fixture::screenAt(0, 0), pattern(5, 3));
    EXPECT_EQ(fixture::screenAt(10, 12), pattern(15, 15));
    EXPECT_EQ(fixture::screenAt(11, 0), 0);
}

TEST_F(ScreenForms, WhollyOffScreenMarksNothing) {
    // The image holds only 3, not the key 6, so the keyed forms have pixels to draw and only their
    // place can keep the dirty rectangle empty.
    std::vector<std::uint8_t> image = fixture::dib(16, 16, [](int, int) { return 3; });
    gmlPutImage(64, 0, image.data(), 0, 0, 16, 16);
    gmlPutImageKey(0, -16, image.data(), 0, 0, 16, 16, 6);
    gmlPutImageKeyFill(-16, 40, image.data(), 0, 0, 16, 16, 6, 1);
    EXPECT_TRUE(fixture::sameRect(gmlGetDirty(), GmlRect{}));
}

TEST_F(ScreenForms, KeyedFormsOnTheTopDownScreen) {
    // Image row 0 is the top row whatever the memory order; the key colour is left out or filled.
    std::vector<std::uint8_t> image = fixture::dib(4, 2, [](int x, int y) { return y == 0 ? 10 + x : 6; });
    gmlRedraw(nullptr);
    std::memset(gmlScreenPixelsMutable(nullptr), 99, 64);   // the top row
    // Empties the dirty rectangle, so the check at the end sees the two drawings alone.
    gmlFlush();
    gmlPutImageKey(0, 0, image.data(), 0, 0, 4, 2, 6);
    gmlPutImageKeyFill(10, 0, image.data(), 0, 0, 4, 2, 6, 44);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(fixture::screenAt(x, 0), 10 + x);
        EXPECT_EQ(fixture::screenAt(x, 1), 0);
        EXPECT_EQ(fixture::screenAt(10 + x, 0), 10 + x);
        EXPECT_EQ(fixture::screenAt(10 + x, 1), 44);
    }
    // One rectangle covers both drawings, the untouched columns 4 to 9 between them included.
    EXPECT_TRUE(fixture::sameRect(gmlGetDirty(), GmlRect{0, 0, 14, 2}));
}

}  // namespace
