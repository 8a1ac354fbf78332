// The zoom choice on a 1920 x 1080 screen: auto gives 2, a fixed choice is held to what the
// screen can show, and a step refits the board window as a stage set-up does.
#include "app/zoom.h"

#include "tests/app/game_fixture.h"

namespace {

class ZoomChoiceTest : public testgame::GameTest {
protected:
    void TearDown() override {
        resetZoom();
        GameTest::TearDown();
    }
    pf::Rect client() {
        pf::Rect r;
        pf::getClientRect(window, &r);
        return r;
    }
};

int heard = 0;

TEST_F(ZoomChoiceTest, AutoFitsTheOpeningWindowToThreeQuartersOfTheScreen) {
    ASSERT_EQ(zoomChoice(), ZOOM_AUTO);
    EXPECT_EQ(pf::getZoom(window), 2);
    EXPECT_EQ(client().right, 512);
    EXPECT_EQ(client().bottom, 384);
    EXPECT_EQ(pf::getSystemMetrics(pf::SM_CXSCREEN), 960);
    EXPECT_EQ(pf::getSystemMetrics(pf::SM_CYSCREEN), 540);
    struct Case { int choice, zoom; };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{5, 2}, Case{ZOOM_AUTO, 2}, Case{-3, 2}}) {
        setZoomChoice(c.choice);
        applyZoomChoice(window);
        EXPECT_EQ(pf::getZoom(window), c.zoom) << "choice " << c.choice;
        EXPECT_EQ(client().right, 512) << "the opening window keeps its 512 x 384 game pixels";
    }
}

TEST_F(ZoomChoiceTest, AStepRefitsTheLastBoardToTheScreenTheGameSees) {
    start();
    setOptions(0, 0, 1);
    enterPlay(19);
    int lo = 0, hi = 0;
    // At 2x the game sees 960 x 540: the whole width (768), the height less a bar, 13 rows to scroll.
    EXPECT_EQ(client().right, 768);
    EXPECT_EQ(client().bottom, 540 - pf::getSystemMetrics(pf::SM_CYHSCROLL));
    pf::getScrollRange(window, pf::SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 13);
    EXPECT_TRUE(pf::isScrollBarEnabled(window, pf::SB_VERT));
    EXPECT_FALSE(pf::isScrollBarEnabled(window, pf::SB_HORZ));

    heard = 0;
    setZoomChoiceListener([](int c) { heard = c; });
    stepZoom(window, -1);
    EXPECT_EQ(pf::getZoom(window), 1);
    EXPECT_EQ(zoomChoice(), 1);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(client().bottom, 720) << "fitted again to the whole board";
    EXPECT_FALSE(pf::isScrollBarEnabled(window, pf::SB_VERT));

    stepZoom(window, +1);
    EXPECT_EQ(pf::getZoom(window), 2);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(client().bottom, 540 - pf::getSystemMetrics(pf::SM_CYHSCROLL));
    pf::getScrollRange(window, pf::SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 13);
    stepZoom(window, +1);
    EXPECT_EQ(pf::getZoom(window), 2) << "3x would not fit 512 x 384 on this screen";
}

}  // namespace
