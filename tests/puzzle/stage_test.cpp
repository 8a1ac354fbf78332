// Stage set-up, scroll bars and scroll requests, window fitting and tracking limits, on the real
// main window with the game's window procedure.
#include <gtest/gtest.h>

#include <cstring>

#include "app/flow.h"
#include "app/settings.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "puzzle/board.h"
#include "puzzle/board_characters.h"
#include "puzzle/board_window.h"
#include "puzzle/picture.h"
#include "puzzle/stage.h"
#include "puzzle/view.h"
#include "tests/puzzle/harness.h"

namespace {

pf::Rect windowRect() {
    pf::Rect r;
    pf::getWindowRect(getMainWindow(), &r);
    return r;
}
pf::Rect clientRect() {
    pf::Rect r;
    pf::getClientRect(getMainWindow(), &r);
    return r;
}
std::pair<int, int> range(int bar) {
    int lo = -1, hi = -1;
    pf::getScrollRange(getMainWindow(), bar, &lo, &hi);
    return {lo, hi};
}
std::pair<int, int> origin() {
    int x = 0, y = 0;
    getBoardOrigin(&x, &y);
    return {x, y};
}

class Stage : public ::testing::Test {
protected:
    void SetUp() override {
        harness::start();
        harness::reset();
        harness::addPicture("PICT0", harness::pict0Rows(), 0);
        harness::addPicture("PICT19", harness::pict19Rows(), 0);
        harness::addPicture("PICT6", harness::plainRows(20, 20), 0);
    }
    // The board window as a new game makes it, with a client area of width x height at (x, y).
    void boardWindow(int x, int y, int width, int height) {
        gmlFreeCharacters();
        ASSERT_EQ(prepareBoardWindow(), 1);
        const pf::Rect r = windowRect();
        pf::moveWindow(getMainWindow(), x, y, r.right - r.left, r.bottom - r.top, false);
        harness::sizeClient(width, height);
        const pf::Rect c = clientRect();
        ASSERT_EQ(c.right, width);
        ASSERT_EQ(c.bottom, height);
        const pf::Rect w = windowRect();
        ASSERT_EQ(w.left, x);
        ASSERT_EQ(w.top, y);
    }
};

TEST_F(Stage, PreparingTheBoardWindow) {
    const pf::Rect before = windowRect();
    gmlFreeCharacters();
    ASSERT_EQ(prepareBoardWindow(), 1);
    EXPECT_EQ(gmlCharacterCount(), 5);
    int w = 0, h = 0;
    gmlGetCharacterSize(CHR_BOARD, &w, &h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
    gmlGetCharacterSize(CHR_NUMERIC, &w, &h);
    EXPECT_EQ(w, 8);
    const std::uint32_t style = std::uint32_t(pf::getWindowLong(getMainWindow(), pf::GWL_STYLE));
    EXPECT_EQ(style & 0x00FF0000u, 0x00FF0000u);
    const pf::Rect after = windowRect(), client = clientRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
    // The bars take their room from the client area, and the surface follows it.
    EXPECT_LT(client.right, 512);
    EXPECT_LT(client.bottom, 384);
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    EXPECT_EQ(sw, client.right);
    EXPECT_EQ(sh, client.bottom);
    EXPECT_FALSE(pf::isScrollBarEnabled(getMainWindow(), pf::SB_HORZ));
    EXPECT_FALSE(pf::isScrollBarEnabled(getMainWindow(), pf::SB_VERT));
}

TEST_F(Stage, SetUpLoadsTheStageAndNamesItInTheCaption) {
    boardWindow(50, 50, 512, 384);
    setStage(6);
    setBoardOrigin(4, 4);
    ASSERT_EQ(setUpStage(), 1);
    int w = 0, h = 0;
    getPictureSize(&w, &h);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(pf::getWindowText(getMainWindow()), "Moxbel - Stage 7");
    // Automatic resize off and the board fits: both bars disabled, origin (0, 0).
    EXPECT_EQ(origin(), std::make_pair(0, 0));
    EXPECT_FALSE(pf::isScrollBarEnabled(getMainWindow(), pf::SB_HORZ));
    EXPECT_FALSE(pf::isScrollBarEnabled(getMainWindow(), pf::SB_VERT));
    EXPECT_EQ(clientRect().right, 512);
    // The board is on the surface, and the set-up's flush put it in the window.
    EXPECT_TRUE(harness::screenShows("BOARD", 2, 16 * 7, 16 * 7));
    const std::uint32_t* colors = gmlScreenColors();
    for (auto [x, y] : {std::pair{16 * 8, 40}, {16 * 7 + 8, 16 * 7 + 8}, {5, 5}, {511, 383}})
        EXPECT_EQ(pf::testClientPixel(getMainWindow(), x, y), colors[harness::screenPixel(x, y)]) << x << "," << y;
    EXPECT_EQ(harness::screenPixel(16 * 8, 40), 252);   // board column 5's line through its clues
    EXPECT_NE(pf::testClientPixel(getMainWindow(), 16 * 8, 40), pf::testClientPixel(getMainWindow(), 5, 5));
    // A stage without a picture fails and leaves the caption alone.
    setStage(20);
    EXPECT_EQ(setUpStage(), 0);
    EXPECT_EQ(isPuzzleLoaded(), 0);
    EXPECT_EQ(pf::getWindowText(getMainWindow()), "Moxbel - Stage 7");
    EXPECT_EQ(origin(), std::make_pair(0, 0));
    EXPECT_EQ(updateScrollBars(), 0);
    EXPECT_EQ(fitWindowToBoard(0), 0);
    pf::MinMaxInfo info{};
    EXPECT_EQ(onGetMinMaxInfo(&info), 0);
    EXPECT_EQ(onHScroll(pf::SB_LINEDOWN, 0), 0);
}

TEST_F(Stage, ScrollRangesAndRequests) {
    boardWindow(50, 50, 512, 384);
    ASSERT_EQ(loadPicture("PICT19"), 1);
    ASSERT_EQ(updateScrollBars(), 1);
    EXPECT_TRUE(pf::isScrollBarEnabled(getMainWindow(), pf::SB_HORZ));
    EXPECT_TRUE(pf::isScrollBarEnabled(getMainWindow(), pf::SB_VERT));
    EXPECT_EQ(range(pf::SB_HORZ), std::make_pair(0, 16));
    EXPECT_EQ(range(pf::SB_VERT), std::make_pair(0, 21));

    struct Case { int code, pos, expected, changed; };
    const Case cases[] = {
        {0, 0, 9, 1}, {1, 0, 11, 1}, {2, 0, 0, 1}, {3, 0, 16, 1}, {4, 20, 20, 1}, {5, 7, 7, 1},
        {4, 10, 10, 0}, {6, 0, 10, 0}, {7, 0, 10, 0}, {8, 0, 10, 0},
    };
    for (const Case& c : cases) {
        setBoardOrigin(10, 5);
        pf::setScrollPos(getMainWindow(), pf::SB_HORZ, 10, false);
        harness::fillSurface(77);
        EXPECT_EQ(onHScroll(c.code, c.pos), c.changed) << c.code;
        EXPECT_EQ(origin(), std::make_pair(c.expected, 5)) << c.code;
        // The bar itself stays inside its range.
        EXPECT_EQ(pf::getScrollPos(getMainWindow(), pf::SB_HORZ), std::min(c.expected, 16)) << c.code;
        // A change redraws the whole view; no change redraws nothing.
        EXPECT_EQ(harness::screenPixel(511, 383) != 77, bool(c.changed)) << c.code;
        EXPECT_EQ(harness::screenPixel(0, 0) != 77, bool(c.changed)) << c.code;
    }
    // Lines and pages stop at both ends, where they report nothing to do.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{2, 0, 0, 0}, Case{1, 0, 16, 0}, Case{3, 0, 16, 0}}) {
        setBoardOrigin(c.expected, 0);
        pf::setScrollPos(getMainWindow(), pf::SB_HORZ, c.expected, false);
        EXPECT_EQ(onHScroll(c.code, 0), 0) << c.code;
        EXPECT_EQ(origin(), std::make_pair(c.expected, 0)) << c.code;
        if (c.code == 0 || c.code == 2) {
            EXPECT_EQ(onVScroll(c.code, 0), 0) << c.code;
            EXPECT_EQ(origin(), std::make_pair(c.expected, 0)) << c.code;
        }
    }
    // Paging stops at the end, then reports nothing more to do.
    setBoardOrigin(10, 0);
    EXPECT_EQ(onHScroll(pf::SB_PAGEDOWN, 0), 1);
    EXPECT_EQ(origin().first, 16);
    EXPECT_EQ(onHScroll(pf::SB_PAGEDOWN, 0), 0);
    EXPECT_EQ(onVScroll(pf::SB_PAGEDOWN, 0), 1);
    EXPECT_EQ(origin(), std::make_pair(16, 10));
    EXPECT_EQ(pf::getScrollPos(getMainWindow(), pf::SB_VERT), 10);
    EXPECT_EQ(onVScroll(pf::SB_ENDSCROLL, 0), 0);
    // Through the window procedure, as the bars send them.
    EXPECT_EQ(pf::sendMessage(getMainWindow(), pf::WM_VSCROLL, 5 | (3 << 16), 0), 0);
    EXPECT_EQ(origin(), std::make_pair(16, 3));
    // An enabled bar keeps an origin beyond a new maximum; a board that fits forces it to 0.
    setBoardOrigin(16, 21);
    harness::sizeClient(600, 500);
    EXPECT_EQ(range(pf::SB_HORZ), std::make_pair(0, 48 - 600 / 16));
    EXPECT_EQ(origin(), std::make_pair(16, 21));
    ASSERT_EQ(loadPicture("PICT0"), 1);
    ASSERT_EQ(updateScrollBars(), 1);
    EXPECT_EQ(origin(), std::make_pair(0, 0));
    EXPECT_FALSE(pf::isScrollBarEnabled(getMainWindow(), pf::SB_HORZ));
}

// Stepping the cursor past the view's last column scrolls through the bar.
TEST_F(Stage, CursorStepScrollsTheBar) {
    boardWindow(50, 50, 512, 384);
    ASSERT_EQ(loadPicture("PICT19"), 1);
    ASSERT_EQ(updateScrollBars(), 1);
    ASSERT_EQ(moveCursor(31, 20), 1);
    EXPECT_EQ(stepCursor(PAD_RIGHT), 1);
    EXPECT_EQ(origin(), std::make_pair(1, 0));
    EXPECT_EQ(pf::getScrollPos(getMainWindow(), pf::SB_HORZ), 1);
    int x = 0, y = 0;
    getCursorCell(&x, &y);
    EXPECT_EQ(x, 31);
    EXPECT_TRUE(harness::screenShows("SELCUR", 0, 31 * 16, 20 * 16));
}

TEST_F(Stage, ShrinkingToStageOneKeepsTheTopLeftCorner) {
    boardWindow(100, 80, 512, 384);
    const pf::Rect before = windowRect();
    setOptions(0, 0, 1);
    setStage(0);
    ASSERT_EQ(setUpStage(), 1);
    const pf::Rect after = windowRect(), client = clientRect();
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, before.right - before.left - 224);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top - 96);
    EXPECT_EQ(client.right, 288);
    EXPECT_EQ(client.bottom, 288);
    EXPECT_EQ(origin(), std::make_pair(0, 0));
    EXPECT_FALSE(pf::isScrollBarEnabled(getMainWindow(), pf::SB_HORZ));
    EXPECT_FALSE(pf::isScrollBarEnabled(getMainWindow(), pf::SB_VERT));
    EXPECT_EQ(pf::getWindowText(getMainWindow()), "Moxbel - Stage 1");
}

// Growing moves the window left and up by the whole growth when it would leave the screen,
// never past the screen's edge, and never grows it beyond the screen.
TEST_F(Stage, GrowingMovesLeftAndUpWithinTheScreen) {
    // The window is 528 x 400 around its 512 x 384 client area; the board needs 768 x 720, so
    // it grows by 256 x 336 to 784 x 736, moved left by 256 and up to the screen's top, and a
    // screen smaller than that limits it.
    struct Case { int screenWidth, screenHeight, left, top, width, height; };
    const Case cases[] = {
        {800, 800, 44, 0, 784, 736},     // the offscreen platform's own screen
        {1024, 768, 44, 0, 784, 736},
        {640, 480, 44, 0, 640, 480},
    };
    const int SW = pf::getSystemMetrics(pf::SM_CXSCREEN), SH = pf::getSystemMetrics(pf::SM_CYSCREEN);
    const Case* c = nullptr;
    for (const Case& k : cases)
        if (k.screenWidth == SW && k.screenHeight == SH) c = &k;
    ASSERT_NE(c, nullptr) << "no numbers for a screen of " << SW << " x " << SH;
    boardWindow(300, 200, 512, 384);
    const pf::Rect w0 = windowRect();
    ASSERT_EQ(w0.right - w0.left, 528);
    ASSERT_EQ(w0.bottom - w0.top, 400);
    ASSERT_EQ(loadPicture("PICT19"), 1);
    ASSERT_EQ(fitWindowToBoard(0), 1);
    const pf::Rect w1 = windowRect(), c1 = clientRect();
    EXPECT_EQ(w1.left, c->left);
    EXPECT_EQ(w1.top, c->top);
    EXPECT_EQ(w1.right - w1.left, c->width);
    EXPECT_EQ(w1.bottom - w1.top, c->height);
    // A board larger than the client area keeps its bar.
    EXPECT_EQ(pf::isScrollBarEnabled(getMainWindow(), pf::SB_HORZ), c1.right < 768);
    EXPECT_EQ(pf::isScrollBarEnabled(getMainWindow(), pf::SB_VERT), c1.bottom < 720);
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    EXPECT_EQ(sw, c1.right);
    EXPECT_EQ(sh, c1.bottom);
}

// The design's own example in numbers: 512 x 384 in 530 x 420 at (300, 200), screen 1024 x 768.
TEST_F(Stage, GrowingExampleOnALargeScreen) {
    const int SW = pf::getSystemMetrics(pf::SM_CXSCREEN), SH = pf::getSystemMetrics(pf::SM_CYSCREEN);
    if (SW < 1024 || SH < 768) GTEST_SKIP() << "screen " << SW << "x" << SH << " is smaller than the example's";
    boardWindow(300, 200, 512, 384);
    const pf::Rect w0 = windowRect();
    ASSERT_EQ(loadPicture("PICT19"), 1);
    ASSERT_EQ(fitWindowToBoard(0), 1);
    const pf::Rect w1 = windowRect();
    // Moved left by the whole growth of 256, up by 336 but stopped at 0, as tall as the screen allows.
    EXPECT_EQ(w1.right - w1.left, w0.right - w0.left + 256);
    EXPECT_EQ(w1.left, 44);
    EXPECT_EQ(w1.top, 0);
    EXPECT_EQ(w1.bottom - w1.top, std::min(w0.bottom - w0.top + 336, SH));
}

TEST_F(Stage, ForcedFitAndTheFixedFrame) {
    boardWindow(40, 40, 288, 288);
    ASSERT_EQ(loadPicture("PICT0"), 1);
    // Only the forced fit gives a size change (and so a redraw) when the size stays.
    const pf::Rect w0 = windowRect();
    for (int force : {0, 1}) {
        harness::fillSurface(77);
        ASSERT_EQ(fitWindowToBoard(force), 1);
        const pf::Rect w1 = windowRect();
        EXPECT_EQ(w1.right - w1.left, w0.right - w0.left);
        EXPECT_EQ(w1.bottom - w1.top, w0.bottom - w0.top);
        EXPECT_EQ(harness::screenPixel(0, 0) != 77, bool(force));
    }
    ASSERT_EQ(fixWindowFrame(), 1);
    const std::uint32_t style = std::uint32_t(pf::getWindowLong(getMainWindow(), pf::GWL_STYLE));
    EXPECT_EQ(style & (pf::WS_VSCROLL | pf::WS_HSCROLL | pf::WS_THICKFRAME | pf::WS_MAXIMIZEBOX), 0u);
    EXPECT_EQ(style & 0x00CA0000u, 0x00CA0000u);
    EXPECT_FALSE(pf::isScrollBarShown(getMainWindow(), pf::SB_HORZ));
    EXPECT_FALSE(pf::isScrollBarShown(getMainWindow(), pf::SB_VERT));
    const pf::Rect c = clientRect();
    EXPECT_GE(c.right, 288);
    EXPECT_GE(c.bottom, 288);
}

TEST_F(Stage, TrackingLimits) {
    ASSERT_EQ(loadPicture("PICT19"), 1);
    pf::MinMaxInfo info{};
    info.ptMaxSize = {1234, 567};
    info.ptMaxPosition = {8, 9};
    ASSERT_EQ(onGetMinMaxInfo(&info), 1);
    const int fw = pf::getSystemMetrics(pf::SM_CXVSCROLL) + 2 * pf::getSystemMetrics(pf::SM_CXFRAME);
    const int fh = pf::getSystemMetrics(pf::SM_CYCAPTION) + 2 * pf::getSystemMetrics(pf::SM_CYFRAME) +
                   pf::getSystemMetrics(pf::SM_CYHSCROLL);
    EXPECT_EQ(info.ptMinTrackSize.x, fw + 18 * 16);
    EXPECT_EQ(info.ptMinTrackSize.y, fh + 15 * 16);
    EXPECT_EQ(info.ptMaxTrackSize.x, fw + 48 * 16);
    EXPECT_EQ(info.ptMaxTrackSize.y, fh + 45 * 16);
    EXPECT_EQ(info.ptMaxSize.x, 1234);
    EXPECT_EQ(info.ptMaxPosition.y, 9);
}

TEST_F(Stage, FreeingTheStage) {
    ASSERT_EQ(loadPicture("PICT0"), 1);
    freeStage();
    EXPECT_EQ(isPuzzleLoaded(), 0);
    EXPECT_EQ(gmlCharacterCount(), 0);
    EXPECT_NE(gmlLoadCharacter("BOARD"), GML_OK);   // the table is ended, not only emptied
}

}  // namespace
