// Zoom of a top-level window: the procedure sees game pixels everywhere, the desktop sees z times
// as many, and the picture is the game's pixels repeated, never smoothed.
#include <gtest/gtest.h>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include "tests/platform/window_fixture.h"

using namespace pf;

namespace {

constexpr std::uint32_t BOARD_STYLE = 0x00CA0000 | WS_THICKFRAME | WS_MAXIMIZEBOX | WS_HSCROLL | WS_VSCROLL;
// The thickness of a scroll bar. It is not multiplied by the zoom: a client of 120 at zoom 3 needs
// 120 * 3 + 16 = 376 desktop pixels.
constexpr int BAR = 16;

class ZoomTest : public rec::WindowFixture {
protected:
    ZoomTest() : WindowFixture("zoom-test", 200, 150) {}
    // A failed ASSERT in the base SetUp only leaves that function, so the check keeps showWindow
    // from running on a window that was not made. The messages of showing are cleared so that each
    // test starts with an empty log.
    void SetUp() override {
        WindowFixture::SetUp();
        if (HasFatalFailure()) return;
        showWindow(w, SW_SHOW);
        pumpMessages();
        rec::log.clear();
    }
    // The handler is not tied to a window and may hold references to a test's local variables, so
    // it is taken away before anything else is torn down.
    void TearDown() override {
        setZoomKeyHandler(nullptr);
        WindowFixture::TearDown();
    }
    // The board window's limits: clues plus 5 cells up to the whole board, as the stage set-up gives.
    void boardLimits(int minW, int minH, int maxW, int maxH) {
        // Captures by value, because the hook is called long after this function has returned. The
        // limits are given for the client; the procedure has to answer with window sizes, so BAR
        // is added on each axis.
        rec::hook = [=](HWND, unsigned msg, WPARAM, LPARAM lp, LRESULT*) {
            if (msg != WM_GETMINMAXINFO) return false;
            auto* mmi = reinterpret_cast<MinMaxInfo*>(lp);
            mmi->ptMinTrackSize = {BAR + minW, BAR + minH};
            mmi->ptMaxTrackSize = {BAR + maxW, BAR + maxH};
            return true;
        };
    }
    static Rect clientOf(HWND hw) {
        Rect r;
        getClientRect(hw, &r);
        return r;
    }
};

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

TEST_F(ZoomTest, TheProcedureSeesGamePixelsAtEveryZoom) {
    const QRect a = available();
    for (int z : {2, 3}) {
        SCOPED_TRACE(z);
        // The previous round leaves its limits in the hook and its own zoom and size, so each
        // round goes back to zoom 1 and 200 x 150 before it starts.
        rec::hook = nullptr;
        ASSERT_TRUE(setZoom(w, 1));
        ASSERT_TRUE(moveWindow(w, 100, 80, 200, 150, false));
        rec::log.clear();
        ASSERT_TRUE(setZoom(w, z));
        EXPECT_EQ(getZoom(w), z);
        // The game's size stays; the desktop's is z times the client.
        Rect c = clientOf(w), r;
        EXPECT_EQ(c.right, 200);
        EXPECT_EQ(c.bottom, 150);
        EXPECT_EQ(host->size(), QSize(200 * z, 150 * z));
        EXPECT_EQ(host->geometry().topLeft(), QPoint(100, 80)) << "the window stays where it fits";
        getWindowRect(w, &r);
        // The desktop position is divided and rounded down: 100 / 3 = 33.
        EXPECT_EQ(r.left, 100 / z);
        EXPECT_EQ(r.right - r.left, 200);
        EXPECT_EQ(getSystemMetrics(SM_CXSCREEN), a.width() / z);
        EXPECT_EQ(getSystemMetrics(SM_CYSCREEN), a.height() / z);
        EXPECT_EQ(getSystemMetrics(SM_CXVSCROLL), BAR) << "the scroll bars keep their size";

        // The mouse: every desktop pixel of a game pixel's block names that game pixel.
        rec::log.clear();
        // Clicks the last column of the block: at zoom 3 that is x = 23, and 23 / 3 = 7. Rounding
        // to the nearest would give 8.
        QTest::mouseClick(client, Qt::LeftButton, {}, QPoint(7 * z + z - 1, 5 * z));
        auto downs = rec::take(WM_LBUTTONDOWN);
        ASSERT_EQ(downs.size(), 1u);
        EXPECT_EQ(downs[0].lp, makeLParam(7, 5));
        Point p{7, 5};
        clientToScreen(w, &p);
        EXPECT_EQ(p.x, 100 / z + 7);

        // Moving takes game sizes; the size change reports game pixels.
        rec::log.clear();
        // The game position 33 times 3 would be 99, one pixel off the real 100. As the position
        // passed in is the one just read, the window must stay put and not creep with every move.
        ASSERT_TRUE(moveWindow(w, r.left, r.top, 150, 100, true));
        EXPECT_EQ(host->geometry(), QRect(100, 80, 150 * z, 100 * z)) << "an unchanged game position stays exact";
        auto sizes = rec::take(WM_SIZE);
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.back().lp, makeLParam(150, 100));

        // With scroll bars: the bars are BAR desktop pixels and count as BAR game pixels of frame;
        // the tracking limits are game pixels too.
        setWindowLong(w, GWL_STYLE, static_cast<std::int32_t>(BOARD_STYLE));
        boardLimits(80, 60, 160, 120);
        ASSERT_TRUE(moveWindow(w, r.left, r.top, BAR + 120, BAR + 90, true));
        c = clientOf(w);
        EXPECT_EQ(c.right, 120);
        EXPECT_EQ(c.bottom, 90);
        EXPECT_EQ(host->size(), QSize(120 * z + BAR, 90 * z + BAR));
        EXPECT_EQ(host->minimumSize(), QSize(80 * z + BAR, 60 * z + BAR));
        EXPECT_EQ(host->maximumSize(), QSize(160 * z + BAR, 120 * z + BAR));
        // The largest window is BAR + 160 game pixels wide, so 1000 is cut down and the client
        // ends at 160.
        ASSERT_TRUE(moveWindow(w, r.left, r.top, 1000, 1000, true));
        EXPECT_EQ(clientOf(w).right, 160) << "held to the largest tracking size";
        setWindowLong(w, GWL_STYLE, 0x00CA0000);
    }
}

TEST_F(ZoomTest, SetZoomTakesOneToTheLargestZoom) {
    struct Case { int asked, got; };
    for (const Case& c : {Case{MAX_ZOOM, MAX_ZOOM}, Case{MAX_ZOOM + 1, MAX_ZOOM}, Case{0, 1}, Case{2, 2}}) {
        ASSERT_TRUE(setZoom(w, c.asked));
        EXPECT_EQ(getZoom(w), c.got) << "asked for " << c.asked;
    }
    ASSERT_TRUE(setZoom(w, 1));
}

TEST_F(ZoomTest, ZoomingInRefitsTheWindowToTheScreenItNowSees) {
    const QRect a = available();
    // Just under half the screen at zoom 1. Three times that would be about one and a half
    // screens, so zooming to 3 has to shrink the client as well as move the window.
    ASSERT_TRUE(moveWindow(w, a.x() + 100, a.y() + 80, a.width() / 2 - 10, a.height() / 2 - 10, false));
    rec::log.clear();
    ASSERT_TRUE(setZoom(w, 3));
    // No wider or higher than a third of the screen, moved back onto it.
    Rect c = clientOf(w);
    EXPECT_EQ(c.right, a.width() / 3);
    EXPECT_EQ(c.bottom, a.height() / 3);
    EXPECT_TRUE(a.contains(host->geometry())) << "window at " << host->geometry().x() << "," << host->geometry().y();
    auto sizes = rec::take(WM_SIZE);
    ASSERT_FALSE(sizes.empty()) << "the game hears of its new client size";
    EXPECT_EQ(sizes.back().lp, makeLParam(a.width() / 3, a.height() / 3));
}

// The picture at z is the game's picture with each pixel repeated z x z times, exactly.
TEST_F(ZoomTest, ThePictureIsTheGamePixelsRepeated) {
    std::vector<std::uint8_t> pixels(200 * 150);
    // Neighbours differ by 3 across and by 7 down, modulo 256, so a copy shifted by one pixel
    // either way does not match.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i % 200) * 3 + (i / 200) * 7);
    std::uint32_t colors[256];
    // The multiplier is odd, so the 256 colours stay distinct after masking to 24 bits and a wrong
    // index always shows as a wrong colour.
    for (int i = 0; i < 256; ++i) colors[i] = static_cast<std::uint32_t>(i * 0x010305) & 0xFFFFFF;
    rec::hook = [&](HWND hw, unsigned msg, WPARAM, LPARAM, LRESULT*) {
        if (msg != WM_PAINT) return false;
        PaintStruct ps;
        HDC dc = beginPaint(hw, &ps);
        const Rect& r = ps.rcPaint;
        // The invalid rectangle is in game pixels at any zoom, so it serves both as the place to
        // draw and as the place in the picture to read from.
        blitIndexed(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, pixels.data(), 200, r.left, r.top, colors);
        endPaint(hw, &ps);
        return true;
    };
    for (int z : {2, 3}) {
        SCOPED_TRACE(z);
        ASSERT_TRUE(setZoom(w, z));
        ASSERT_EQ(clientOf(w).right, 200);
        invalidateRect(w, nullptr, false);
        updateWindow(w);
        QImage shown = client->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), QSize(200 * z, 150 * z));
        // Counts the mismatches and checks once: at zoom 3 there are 600 x 450 pixels, and a check
        // for each would flood the output. Each is compared with the game pixel at (x / z, y / z);
        // a smoothed edge would give blended colours and be counted.
        int wrong = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                wrong += (shown.pixel(x, y) & 0xFFFFFF) != colors[pixels[(y / z) * 200 + x / z]];
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ZoomTest, PlusAndMinusStepTheZoomAndNeverReachTheProcedure) {
    std::vector<int> steps;
    setZoomKeyHandler([&](HWND, int step) { steps.push_back(step); });
    // A held key steps once: its auto-repeats are taken but step nothing.
    struct Key { int key; Qt::KeyboardModifiers mods; int step; int repeats; };
    const Key keys[] = {{Qt::Key_Equal, Qt::NoModifier, 1, 0},  {Qt::Key_Plus, Qt::ShiftModifier, 1, 3},
                        {Qt::Key_Minus, Qt::NoModifier, -1, 2}, {Qt::Key_Plus, Qt::KeypadModifier, 1, 0},
                        {Qt::Key_Minus, Qt::KeypadModifier, -1, 0}};
    for (const Key& k : keys) {
        QKeyEvent press(QEvent::KeyPress, k.key, k.mods), release(QEvent::KeyRelease, k.key, k.mods);
        QApplication::sendEvent(host, &press);
        for (int r = 0; r < k.repeats; ++r) {
            QKeyEvent repeat(QEvent::KeyPress, k.key, k.mods, QString(), true);
            QApplication::sendEvent(host, &repeat);
        }
        QApplication::sendEvent(host, &release);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 1, -1, 1, -1}));
    EXPECT_TRUE(rec::take(WM_KEYDOWN).empty());
    EXPECT_TRUE(rec::take(WM_KEYUP).empty());
    // The game's own keys keep their meaning.
    QTest::keyClick(host, Qt::Key_A);
    QTest::keyClick(host, Qt::Key_2, Qt::KeypadModifier);
    auto downs = rec::take(WM_KEYDOWN);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].wp, WPARAM('A'));
    EXPECT_EQ(downs[1].wp, WPARAM(VK_NUMPAD2));
    EXPECT_EQ(steps.size(), 5u);
}

TEST_F(ZoomTest, MaximiseZoomsToTheBoardAndRestoreGivesTheOldZoomAndSize) {
    const QRect a = available();
    setWindowLong(w, GWL_STYLE, static_cast<std::int32_t>(BOARD_STYLE));
    boardLimits(40, 30, 100, 80);
    ASSERT_TRUE(moveWindow(w, 100, 80, BAR + 90, BAR + 70, true));
    ASSERT_TRUE(setZoom(w, 2));
    const QRect before = host->geometry();
    // Works out the expected zoom independently: the largest at which the 100 x 80 board and its
    // bars fit the screen. With 800 x 600 available, 7 gives 716 x 576 and 8 would be too wide, so
    // the answer is 7, or MAX_ZOOM if that is smaller.
    int z = 1;
    while (z < MAX_ZOOM && 100 * (z + 1) + BAR <= a.width() && 80 * (z + 1) + BAR <= a.height()) ++z;
    // The zoom before was 2, so a screen too small for more could not show that maximising changes
    // it.
    ASSERT_GT(z, 2);
    rec::log.clear();
    sendMessage(w, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_EQ(getZoom(w), z);
    EXPECT_EQ(host->size(), QSize(100 * z + BAR, 80 * z + BAR)) << "the whole board at the largest zoom";
    EXPECT_TRUE(a.contains(host->geometry()));
    auto sizes = rec::take(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wp, SIZE_MAXIMIZED);
    EXPECT_EQ(sizes.back().lp, makeLParam(100, 80));

    rec::log.clear();
    sendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(getZoom(w), 2);
    // The whole geometry is compared, so the position must come back too, not just the size.
    EXPECT_EQ(host->geometry(), before);
    sizes = rec::take(WM_SIZE);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().wp, SIZE_RESTORED);
    EXPECT_EQ(sizes.back().lp, makeLParam(90, 70));
}

// The window manager's own maximise box: taken over as the zoomed maximise, once however often
// one press is reported; it stays a normal window to the window manager, so its box is a toggle:
// pressed again it restores, as Restore in the system menu does.
TEST_F(ZoomTest, TheWindowManagersMaximiseBoxZoomsAndRestores) {
    setWindowLong(w, GWL_STYLE, static_cast<std::int32_t>(BOARD_STYLE));
    boardLimits(40, 30, 100, 80);
    ASSERT_TRUE(moveWindow(w, 100, 80, BAR + 90, BAR + 70, true));
    const QRect before = host->geometry();
    auto pressMaximiseBox = [&] {
        host->showMaximized();
        host->showNormal();   // the same press reported twice
        host->showMaximized();
        pumpMessages();
        EXPECT_FALSE(host->isMaximized()) << "the window manager keeps a normal window";
        pumpFor(400);   // a player's next press comes later than a late report of this one
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        pressMaximiseBox();
        EXPECT_GT(getZoom(w), 2);
        EXPECT_EQ(host->size(), QSize(100 * getZoom(w) + BAR, 80 * getZoom(w) + BAR));
        rec::log.clear();
        if (round == 0) {
            pressMaximiseBox();
        } else {
            sendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
            pumpMessages();
        }
        EXPECT_EQ(getZoom(w), 1);
        EXPECT_EQ(host->geometry(), before);
        auto sizes = rec::take(WM_SIZE);
        ASSERT_FALSE(sizes.empty());
        EXPECT_EQ(sizes.back().wp, SIZE_RESTORED);
    }
}

TEST(ZoomToFit, TakesTheLargestWholeZoomWithinTheShare) {
    // With no fixture to do it, this has to come before the screen is read.
    rec::registerOnce();
    const QRect a = available();
    EXPECT_EQ(zoomToFit(a.width(), a.height(), 100), 1);
    EXPECT_EQ(zoomToFit(a.width() + 1, 1, 100), 1) << "never below 1";
    // A third of the screen, rounded down, fits three times and not a fourth. The next line asks
    // for 75 percent of the screen, where a quarter also fits three times.
    EXPECT_EQ(zoomToFit(a.width() / 3, a.height() / 3, 100), 3);
    EXPECT_EQ(zoomToFit(a.width() / 4, a.height() / 4, 75), 3);
    // One pixel would fit at a far higher zoom, so the result is the cap.
    EXPECT_EQ(zoomToFit(1, 1, 100), MAX_ZOOM);
}

}  // namespace
