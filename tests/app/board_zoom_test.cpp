// The zoom each stage's board gets with auto zoom and the automatic fit, on 1366 x 768,
// 1920 x 1080 and 3840 x 2160 (the same program on each fake screen): the largest whole zoom at
// which the fitted window fits the screen; + goes as far as that; F11 fills the screen, black
// around the board, at the largest zoom that fits the whole screen, and F11 or Escape comes back.
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/zoom.h"
#include "puzzle/board_layout.h"
#include "tests/app/game_fixture.h"

namespace {

constexpr int kStages = 20;
constexpr int kBar = 16;   // the scroll bars' thickness

struct Screen {
    int width, height;
    int zoom[kStages];         // the window fitted to the board
    int fullScreen[kStages];   // F11
};
// Stage by stage the board with its clues needs (game pixels): 288 x 288, 384 x 288, 416 x 384,
// 368 x 464, 320 x 320, 480 x 416, 416 x 432, 416 x 416, 512 x 416, 448 x 448, 480 x 512,
// 528 x 432, 512 x 528, 400 x 528, 512 x 656, 640 x 720, 720 x 688, 592 x 688, 480 x 416,
// 768 x 720. The window adds a scroll bar's 16 pixels each way, and the game fits it to the
// screen it sees, the screen divided by the zoom: board and bars z times must fit, and the frame
// around it (Qt's offscreen screen gives a window a 2-pixel frame). Full screen shows neither.
constexpr Screen kScreens[] = {
    {1366, 768, {2, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
     {2, 2, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    {1920, 1080, {3, 3, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 2, 1},
     {3, 3, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 2, 1}},
    {3840, 2160, {7, 7, 5, 4, 6, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 2, 3, 3, 4, 2},
     {7, 7, 5, 4, 6, 5, 5, 5, 5, 4, 4, 5, 4, 4, 3, 3, 3, 3, 5, 3}},
};

class BoardZoomTest : public testgame::GameTest {
protected:
    const Screen* screen = nullptr;

    void SetUp() override {
        GameTest::SetUp();
        const int w = pf::getSystemMetrics(pf::SM_CXSCREEN), h = pf::getSystemMetrics(pf::SM_CYSCREEN);
        for (const Screen& s : kScreens)
            if (s.width == w && s.height == h) screen = &s;
        ASSERT_NE(screen, nullptr) << "no numbers for a screen of " << w << " x " << h;
        start();
        setOptions(0, 0, 1);   // the window follows the board
        pf::showWindow(window, pf::SW_SHOW);
    }
    BoardLayout layout() {
        BoardLayout l;
        EXPECT_TRUE(readBoardLayout(&l));
        return l;
    }
    pf::Rect client() {
        pf::Rect r;
        pf::getClientRect(window, &r);
        return r;
    }
    // The window's desktop rectangle, from the game's rectangle and the zoom.
    void desktopRect(int* x, int* y, int* w, int* h) {
        pf::Rect r;
        pf::getWindowRect(window, &r);
        const int z = pf::getZoom(window);
        const pf::Rect c = client();
        *x = r.left * z;
        *y = r.top * z;
        *w = (c.right - c.left) * z + (r.right - r.left) - (c.right - c.left);
        *h = (c.bottom - c.top) * z + (r.bottom - r.top) - (c.bottom - c.top);
    }
    void key(int qtKey) {
        QWidget* top = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().startsWith("Moxbel")) top = w;
        ASSERT_NE(top, nullptr);
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
        QApplication::sendEvent(top, &press);
        QApplication::sendEvent(top, &release);
        pf::pumpMessages();
    }
};

TEST_F(BoardZoomTest, EachStagePlaysAtTheLargestZoomItsWindowFits) {
    for (int stage = 0; stage < kStages; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        ASSERT_NO_FATAL_FAILURE(enterPlay(stage));
        const BoardLayout l = layout();
        EXPECT_EQ(pf::getZoom(window), screen->zoom[stage]);
        EXPECT_EQ(client().right, l.fullWidth()) << "the whole board, no scrolling";
        EXPECT_EQ(client().bottom, l.fullHeight());
        int x = 0, y = 0, w = 0, h = 0;
        desktopRect(&x, &y, &w, &h);
        EXPECT_GE(x, 0);
        EXPECT_GE(y, 0);
        EXPECT_LE(x + w, screen->width);
        EXPECT_LE(y + h, screen->height);
    }
}

// + stops where the window no longer fits (and never below the opening window's limit); − and +
// then step within that.
TEST_F(BoardZoomTest, PlusGoesAsFarAsTheWindowFits) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    const int z = screen->zoom[0];
    ASSERT_EQ(pf::getZoom(window), z);
    stepZoom(window, +1);
    EXPECT_EQ(pf::getZoom(window), z) << "one more would not fit";
    stepZoom(window, -1);
    EXPECT_EQ(pf::getZoom(window), z - 1);
    stepZoom(window, +1);
    EXPECT_EQ(pf::getZoom(window), z);
    EXPECT_EQ(zoomChoice(), z) << "a step is a fixed choice";
    EXPECT_EQ(client().right, layout().fullWidth());
}

TEST_F(BoardZoomTest, FullScreenAndBack) {
    for (int stage : {0, 2, 14, 19}) {
        SCOPED_TRACE("stage " + std::to_string(stage + 1));
        ASSERT_NO_FATAL_FAILURE(enterPlay(stage));
        const BoardLayout l = layout();
        pf::Rect before;
        pf::getWindowRect(window, &before);
        key(Qt::Key_F11);
        ASSERT_TRUE(pf::isFullScreen(window));
        const int z = screen->fullScreen[stage];
        EXPECT_EQ(pf::getZoom(window), z);
        EXPECT_EQ(client().right, l.fullWidth());
        EXPECT_EQ(client().bottom, l.fullHeight());
        EXPECT_FALSE(pf::isScrollBarShown(window, pf::SB_HORZ)) << "the board fits: no bars";
        EXPECT_FALSE(pf::isScrollBarShown(window, pf::SB_VERT));
        pf::Rect r;
        pf::getWindowRect(window, &r);
        EXPECT_EQ(r.left, (screen->width - l.fullWidth() * z) / 2 / z) << "centred";
        EXPECT_EQ(r.top, (screen->height - l.fullHeight() * z) / 2 / z);
        int sw = 0, sh = 0;
        gmlGetScreenSize(&sw, &sh);
        EXPECT_EQ(sw, l.fullWidth()) << "the game's surface is the board";
        // The black around the board: the host's own background.
        QWidget* top = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle().startsWith("Moxbel")) top = w;
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->geometry(), QRect(0, 0, screen->width, screen->height));
        EXPECT_EQ(top->palette().color(QPalette::Window), QColor(0, 0, 0));
        key(stage % 2 ? Qt::Key_Escape : Qt::Key_F11);
        EXPECT_FALSE(pf::isFullScreen(window));
        EXPECT_FALSE(pf::quitRequested()) << "Escape only left full screen";
        EXPECT_EQ(getGameState(), STATE_PLAY);
        EXPECT_EQ(pf::getZoom(window), screen->zoom[stage]);
        pf::Rect after;
        pf::getWindowRect(window, &after);
        EXPECT_EQ(after.right - after.left, before.right - before.left);
        EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
        EXPECT_TRUE(pf::isScrollBarShown(window, pf::SB_VERT)) << "the window's bars are back";
    }
}

// Outside full screen Escape keeps its meaning: it offers to save and close.
TEST_F(BoardZoomTest, EscapeOutsideFullScreenStillCloses) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    pf::testQueueMessageBoxAnswer(pf::IDCANCEL);
    key(Qt::Key_Escape);
    const auto boxes = pf::testTakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), 1u) << "the save offer";
}

}  // namespace
