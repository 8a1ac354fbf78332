// One whole game through the real window procedure: start-up, the opening, the title menu by
// mouse, all twenty stages solved by mouse clicks at their cells' pixels (one hint taken on the
// way), the stage-end boxes answered, the ending, and state 100.
#include "tests/app/game_fixture.h"
#include "tests/scenes/surface.h"

#include "puzzle/board_characters.h"

using testgame::GameTest;
using testgame::snapshot;

namespace {

class FullGameTest : public GameTest {
protected:
    // Scrolls, with the scroll messages a player's scroll bars send, until the cell is in view.
    void bringIntoView(int col, int row) {
        int a = 0, b = 0, cw = 16, ch = 16, sw = 0, sh = 0;
        getClueDepth(&a, &b);
        gmlGetCharacterSize(CHR_BOARD, &cw, &ch);
        gmlGetScreenSize(&sw, &sh);
        const int columns = sw / cw - a, rows = sh / ch - b;   // whole cells in view
        int ox = 0, oy = 0;
        getBoardOrigin(&ox, &oy);
        if (col < ox || col >= ox + columns) {
            int pos = std::max(0, col - columns / 2);
            pf::sendMessage(window, pf::WM_HSCROLL, pf::SB_THUMBPOSITION | (pos << 16), 0);
        }
        if (row < oy || row >= oy + rows) {
            int pos = std::max(0, row - rows / 2);
            pf::sendMessage(window, pf::WM_VSCROLL, pf::SB_THUMBPOSITION | (pos << 16), 0);
        }
        getBoardOrigin(&ox, &oy);
        ASSERT_TRUE(col >= ox && col < ox + columns && row >= oy && row < oy + rows)
            << "cell " << col << "," << row << " origin " << ox << "," << oy;
    }

    void click(int col, int row) {
        ASSERT_NO_FATAL_FAILURE(bringIntoView(col, row));
        pf::LPARAM at = cellPoint(col, row);
        pf::sendMessage(window, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, at);
        pf::sendMessage(window, pf::WM_LBUTTONUP, 0, at);
    }
};

}  // namespace

TEST_F(FullGameTest, PlaysAllTwentyStagesToTheEnding) {
    start();
    ASSERT_TRUE(tickUntil(STATE_TITLE_MENU, 400));
    tick();   // the menu is entered
    // Start, by mouse.
    pf::LPARAM startButton = pf::makeLParam(216 + 40, 204 + 12);
    pf::sendMessage(window, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, startButton);
    pf::sendMessage(window, pf::WM_LBUTTONUP, 0, startButton);
    tick();
    ASSERT_EQ(getGameState(), STATE_NEW_GAME);

    for (int stage = 0; stage < STAGE_COUNT; ++stage) {
        ASSERT_TRUE(tickUntil(STATE_PLAY, 200)) << "stage " << stage + 1;
        ASSERT_EQ(getStage(), stage);
        ASSERT_EQ(pf::getWindowText(window), "Moxbel - Stage " + std::to_string(stage + 1));
        ASSERT_TRUE(isPuzzleLoaded());
        const Picture& picture = currentPicture();
        const int w = picture.width, h = picture.height;
        if (stage == 2) {
            // One hint, asked for through the F3 shortcut and accepted.
            pf::testQueueMessageBoxAnswer(pf::IDYES);
            pf::sendMessage(window, pf::WM_KEYDOWN, pf::VK_F3, 0);
            pf::sendMessage(window, pf::WM_KEYUP, pf::VK_F3, 0);
            pf::pumpMessages();
            ASSERT_EQ(getGameState(), STATE_HINT);
            ASSERT_TRUE(tickUntil(STATE_PLAY, 100));
            EXPECT_EQ(getHintCount(), 1);
            auto hintBox = pf::testTakeMessageBoxLog();
            ASSERT_EQ(hintBox.size(), 1u);
            EXPECT_EQ(hintBox[0].caption, "ヒント");
        }
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col)
                if (inPicture(col, row)) {
                    ASSERT_EQ(getGameState(), STATE_PLAY) << "solved before its last cell";
                    ASSERT_NO_FATAL_FAILURE(click(col, row));
                }
        ASSERT_EQ(getGameState(), STATE_STAGE_CLEAR) << "stage " << stage + 1;
        pf::testQueueMessageBoxAnswer(pf::IDOK);
        int next = stage + 1 < STAGE_COUNT ? STATE_STAGE_SET_UP : STATE_ENDING_PREP;
        ASSERT_TRUE(tickUntil(next, 200)) << "stage " << stage + 1;
        auto log = pf::testTakeMessageBoxLog();
        ASSERT_EQ(log.size(), 1u) << "stage " << stage + 1;
        EXPECT_EQ(log[0].text, stage + 1 < STAGE_COUNT ? "次のステージに移ります" : "エンディングに移ります");
    }

    ASSERT_TRUE(tickUntil(STATE_ENDING, 10));
    tick();   // the ending is entered
    int sw = 0, sh = 0, mw = 0, mh = 0;
    gmlGetScreenSize(&sw, &sh);
    gmlGetCharacterSize(CHR_MESSAGE, &mw, &mh);
    ASSERT_GT(mh, 0);
    // Once the message has risen fully onto the screen, it is the one for "some hints".
    const int y = sh - mh - 1;
    tick(mh + 1);
    ASSERT_GE(y, 0) << "the screen must hold the whole message";
    const int x = sw / 2 - mw / 2;
    auto shown = snapshot(x, y, mw, mh);
    gmlEraseCharacter(5, x, y);
    gmlPutCharacter(CHR_MESSAGE, 1, x, y);
    EXPECT_EQ(snapshot(x, y, mw, mh), shown) << "message 1: 1 to 20 hints";
    gmlEraseCharacter(5, x, y);
    gmlPutCharacter(CHR_MESSAGE, 0, x, y);
    EXPECT_NE(snapshot(x, y, mw, mh), shown);
    gmlEraseCharacter(5, x, y);
    gmlPutCharacter(CHR_MESSAGE, 1, x, y);

    ASSERT_TRUE(tickUntil(STATE_FINISHED, 3000));
    tick(5);
    EXPECT_EQ(getGameState(), STATE_FINISHED);
    EXPECT_TRUE(pf::isWindow(window));
}
