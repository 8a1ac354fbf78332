/*
 * Tests the off-screen picture: its row layout, redraw and dirty rectangle, palette changes,
 * brightness and resizing. The fixture builds a 510 by 40 screen with a known palette and destroys
 * it afterwards, and the tests read the results back through the library's pixel, colour and
 * dirty-rectangle getters. All of these act on one global screen, so a test that needs a clean
 * start flushes it or builds it anew. The last test works without the fixture to see what the
 * calls report when no screen exists.
 */
#include <gtest/gtest.h>
#include <limits>
#include "gml/gml.h"
#include "tests/gml/fixtures.h"

namespace {

using fixture::sameRect;
using fixture::screenAt;

class Screen : public testing::Test {
protected:
    // A width of 510 is not a multiple of four, so rows carry padding and a mix-up of width and
    // stride shows.
    void SetUp() override { fixture::freshScreen(510, 40); }
    void TearDown() override { gmlDestroyScreen(); }
    // Writes to the pixels directly, padding included, and marks nothing dirty. The 40 rows are
    // the fixture's height, so this must not be used after a resize to fewer rows.
    void paintAll(std::uint8_t value) {
        int stride = 0;
        std::uint8_t* p = gmlScreenPixelsMutable(&stride);
        std::memset(p, value, static_cast<std::size_t>(stride) * 40);
    }
};

TEST_F(Screen, TopDownRowsPaddedToWords) {
    int w = 0, h = 0, stride = 0;
    gmlGetScreenSize(&w, &h);
    EXPECT_EQ(w, 510);
    EXPECT_EQ(h, 40);
    const std::uint8_t* p = gmlScreenPixels(&stride);
    // 510 rounded up to the next multiple of 4.
    EXPECT_EQ(stride, 512);
    std::vector<std::uint8_t> dot = fixture::dib(1, 1, [](int, int) { return 77; });
    gmlPutImage(0, 0, dot.data(), 0, 0, 1, 1);
    gmlPutImage(2, 1, dot.data(), 0, 0, 1, 1);
    EXPECT_EQ(p[0], 77);
    // Row 1 starts one stride after row 0, which shows that the rows run from the top down.
    EXPECT_EQ(p[512 + 2], 77);
}

TEST_F(Screen, RedrawClearsAndMarksOnlyWhatIsInside) {
    paintAll(7);
    // Clipping turns this into 0, 0, 20, 30. Right and bottom are exclusive: pixel (19, 29) is
    // cleared, while column 20 and row 30 keep their 7.
    GmlRect partly{-10, -10, 20, 30};
    EXPECT_EQ(gmlRedraw(&partly), GML_OK);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{0, 0, 20, 30}));
    EXPECT_EQ(screenAt(0, 0), 0);
    EXPECT_EQ(screenAt(19, 29), 0);
    EXPECT_EQ(screenAt(20, 29), 7);
    EXPECT_EQ(screenAt(19, 30), 7);

    // Empties the dirty rectangle, which otherwise grows, so the next check sees only its own
    // redraw.
    gmlFlush();
    // Starts one column past the last, 509, so nothing is cleared or marked.
    GmlRect outside{510, 0, 600, 40};
    EXPECT_EQ(gmlRedraw(&outside), GML_OK);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{}));
    EXPECT_EQ(screenAt(509, 0), 7);

    EXPECT_EQ(gmlRedraw(nullptr), GML_OK);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{0, 0, 510, 40}));
    EXPECT_EQ(screenAt(509, 39), 0);
}

TEST_F(Screen, DirtyRectangleGrowsAndEmptyMeansAll) {
    GmlRect a{5, 6, 10, 12}, b{-3, 8, 7, 50}, empty{4, 4, 4, 9};
    gmlAddDirty(&a);
    EXPECT_TRUE(sameRect(gmlGetDirty(), a));
    gmlAddDirty(&b);
    // The union takes the smaller left and top and the larger right and bottom, and is not clipped
    // to the screen: -3 and 50 remain.
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{-3, 6, 10, 50}));
    // Left equals right, so the rectangle is empty and stands for the whole screen, replacing the
    // overhanging union.
    gmlAddDirty(&empty);
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{0, 0, 510, 40}));
    gmlFlush();
    EXPECT_TRUE(sameRect(gmlGetDirty(), GmlRect{}));
}

TEST_F(Screen, PaletteShowsTheResourceAtEveryIndex) {
    ASSERT_NE(gmlGetPalette(), nullptr);
    const std::vector<std::uint32_t> want = fixture::testColours();
    for (int i = 0; i < 256; ++i) ASSERT_EQ(gmlScreenColors()[i], want[i]) << i;
}

// A gmlSetColors call on a fresh screen, and the palette indices from firstChanged to lastChanged
// (-1 for none) that take the colours it gives.
struct SetColorsCase {
    int start, count, firstChanged, lastChanged;
};

// Entry i of `entries` is palette index start + i, coloured 0x1234 and that index's low byte: a
// changed index shows which entry it was read from.
void expectSetColorsChanges(const SetColorsCase& c, const std::vector<PaletteEntry>& entries) {
    const std::vector<std::uint32_t> original = fixture::testColours();
    // Rebuilds the screen so that colours set by the previous case cannot pass for changes made by
    // this one.
    fixture::freshScreen(510, 40);
    EXPECT_EQ(gmlSetColors(entries.data(), c.start, c.count), GML_OK);
    for (int i = 0; i < 256; ++i) {
        // With -1 for both limits no index qualifies, so every colour must be the original.
        const bool changed = i >= c.firstChanged && i <= c.lastChanged;
        ASSERT_EQ(gmlScreenColors()[i], changed ? 0x123400u | static_cast<std::uint32_t>(i) : original[i])
            << "start " << c.start << " count " << c.count << " index " << i;
    }
}

// The sum is made in 64 bits because start may lie near either end of int; the cast then keeps its
// low byte. For start -246, entry 256 belongs to index 10 and carries 10.
std::vector<PaletteEntry> entriesFrom(int start, std::size_t size) {
    std::vector<PaletteEntry> entries(size);
    for (std::size_t i = 0; i < size; ++i)
        entries[i] = PaletteEntry{0x12, 0x34, static_cast<std::uint8_t>(std::int64_t{start} + std::int64_t(i)), 0};
    return entries;
}

// The entries are exactly `count` long, so that a read past them shows under the sanitizers.
TEST_F(Screen, SetColorsChangesOnlyTheAnimatableRange) {
    // Only indices 10 to 245 can change. Start 5 with count 10 covers 5 to 14, so 10 to 14 change
    // and the first colour used is entry 5, not entry 0.
    const SetColorsCase cases[] = {
        {0, 256, 10, 245}, {240, 16, 240, 245}, {250, 6, -1, -1}, {5, 10, 10, 14}, {0, 10, -1, -1}};
    for (const SetColorsCase& c : cases) expectSetColorsChanges(c, entriesFrom(c.start, std::size_t(c.count)));
}

// Starts and counts near the ends of int clip like any other: never past the animatable range,
// never reading entries that lie before the array.
TEST_F(Screen, SetColorsClipsHugeStartsAndCounts) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    // Start plus count would overflow int in several of these. Start -246 reads furthest: index 10
    // takes entry 256 and index 245 takes entry 491, within the 512 supplied. A negative count
    // changes nothing.
    const SetColorsCase cases[] = {
        {100, kMax, 100, 245}, {245, kMax, 245, 245}, {246, kMax, -1, -1}, {kMax, kMax, -1, -1},
        {kMax, 1, -1, -1},     {kMin, kMax, -1, -1},   {kMin, 5, -1, -1},   {-246, kMax, 10, 245},
        {0, kMin, -1, -1},     {100, kMin, -1, -1},    {kMin, kMin, -1, -1}, {kMax - 1, 2, -1, -1},
    };
    // Big enough for every read the cases make.
    for (const SetColorsCase& c : cases) expectSetColorsChanges(c, entriesFrom(c.start, 512));
}

TEST_F(Screen, BrightnessIsAbsolute) {
    const std::vector<std::uint32_t> base = fixture::testColours();
    gmlSetBrightness(-255);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(gmlScreenColors()[i], (i >= 10 && i <= 245) ? 0u : base[i]) << i;
    std::vector<std::uint32_t> black(gmlScreenColors(), gmlScreenColors() + 256);
    gmlSetBrightness(0);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(gmlScreenColors()[i], base[i]) << i;
    // Below -255 there is nothing left to darken, so the result equals the black palette saved
    // above.
    gmlSetBrightness(-300);
    EXPECT_EQ(std::vector<std::uint32_t>(gmlScreenColors(), gmlScreenColors() + 256), black);
    gmlSetBrightness(-100);
    // Replaces the -100 instead of adding to it. Index 100 starts as 100, 155, 188 and must end as
    // 50, 105, 138.
    gmlSetBrightness(-50);
    auto down = [](std::uint32_t c, int shift) { return static_cast<std::uint32_t>(std::max(0, int((c >> shift) & 0xFF) - 50)); };
    const std::uint32_t c100 = base[100];
    EXPECT_EQ(gmlScreenColors()[100], (down(c100, 16) << 16) | (down(c100, 8) << 8) | down(c100, 0));
    gmlSetBrightness(300);
    // Channels stop at 255, and index 250, outside the animatable range, keeps its colour.
    EXPECT_EQ(gmlScreenColors()[200], 0xFFFFFFu);
    EXPECT_EQ(gmlScreenColors()[250], base[250]);
}

TEST_F(Screen, ResizeKeepsColoursAndAFailedOneLeavesNoPixels) {
    PaletteEntry e{1, 2, 3, 0};
    // Changes one colour away from the resource, so a resize that merely reloaded the palette
    // would be noticed.
    gmlSetColors(&e, 100, 1);
    std::vector<std::uint32_t> before(gmlScreenColors(), gmlScreenColors() + 256);
    EXPECT_EQ(gmlResizeScreen(100, 80), GML_OK);
    EXPECT_EQ(std::vector<std::uint32_t>(gmlScreenColors(), gmlScreenColors() + 256), before);
    int w = 0, h = 0;
    gmlGetScreenSize(&w, &h);
    EXPECT_EQ(w, 100);
    EXPECT_EQ(h, 80);

    // The failed resize also gives up the previous picture: there are no pixels to read and a
    // redraw reports an error, yet putting an image still returns GML_OK.
    EXPECT_EQ(gmlResizeScreen(-1, 10), GML_E_SURFACE);
    EXPECT_EQ(gmlScreenPixels(nullptr), nullptr);
    EXPECT_EQ(gmlRedraw(nullptr), GML_E_BAD_INDEX);
    std::vector<std::uint8_t> dot = fixture::dib(1, 1, [](int, int) { return 1; });
    EXPECT_EQ(gmlPutImage(0, 0, dot.data(), 0, 0, 1, 1), GML_OK);
}

TEST(ScreenWithoutPalette, ColourCallsReport) {
    // Takes down any screen an earlier test left, so that no palette exists for the calls below.
    gmlDestroyScreen();
    PaletteEntry e{};
    EXPECT_EQ(gmlGetPalette(), nullptr);
    EXPECT_EQ(gmlSetColors(&e, 100, 1), GML_E_BAD_INDEX);
    EXPECT_EQ(gmlSetBrightness(0), GML_E_BAD_INDEX);
    EXPECT_EQ(gmlPaint(nullptr, nullptr), 0);
}

}  // namespace
