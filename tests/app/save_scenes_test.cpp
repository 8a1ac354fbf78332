// A save taken while the hint flashes a cell holds the board as the player played it, and one taken
// during the clear holds the next stage, blank, by every way there is to save; Continue then shows
// what was saved.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/le_bytes.h"
#include "tests/app/game_fixture.h"

namespace {

using testgame::readBytes;

enum class Way { F4, Close, Exit };
// Where the scene stands when the save is answered.
enum class Moment { HintEntered, FlashShown, BetweenFlashes, FlashShownLast, ClearEntered, ClearPartWay, ClearRevealed };

const char* nameOf(Way w) { return w == Way::F4 ? "F4" : w == Way::Close ? "close offer" : "Exit"; }
const char* nameOf(Moment m) {
    switch (m) {
        case Moment::HintEntered: return "hint entered";
        case Moment::FlashShown: return "flash shown";
        case Moment::BetweenFlashes: return "between flashes";
        case Moment::FlashShownLast: return "last flash shown";
        case Moment::ClearEntered: return "clear entered";
        case Moment::ClearPartWay: return "clear part-way";
        case Moment::ClearRevealed: return "clear revealed";
    }
    return "";
}
bool isClear(Moment m) { return m >= Moment::ClearEntered; }

class SaveDuringScenes : public testgame::GameTest {
protected:
    std::vector<std::uint8_t> board() {
        int w = 0, h = 0;
        getPictureSize(&w, &h);
        return {currentBoard().cells, currentBoard().cells + w * h};
    }

    // View cell of a board cell with the origin at (0, 0).
    int viewX(int col) { int a = 0, b = 0; getClueDepth(&a, &b); return col + a; }
    int viewY(int row) { int a = 0, b = 0; getClueDepth(&a, &b); return row + b; }

    // Stage 1's board as the player leaves it before the hint: its first picture cell marked (the
    // hint's cell, which the flash shows filled), the next two filled and one cell outside the
    // picture filled. For the clear, every picture cell but the last filled, two cells outside it
    // marked, the cursor on the last one: a pad button completes it.
    void playBoard(bool forClear) {
        const Picture& pic = currentPicture();
        std::vector<int> inside, outside;
        for (int k = 0; k < pic.width * pic.height; ++k)
            (pic.solution[k] == pic.fillIndex ? inside : outside).push_back(k);
        auto edit = [&](int k, int mode) { ASSERT_EQ(editCell(viewX(k % pic.width), viewY(k / pic.width), mode), 1); };
        if (!forClear) {
            edit(inside[0], 1);
            edit(inside[1], 0);
            edit(inside[2], 0);
            edit(outside.back(), 0);
            return;
        }
        for (std::size_t i = 0; i + 1 < inside.size(); ++i) edit(inside[i], 0);
        edit(outside[0], 1);
        edit(outside.back(), 1);
        setCursor(inside.back() % pic.width, inside.back() / pic.width);
    }

    // From play: the scene started and run to the moment. The hint: ENTER, then a flash every five
    // ticks, shown on odd counts down from six. The clear: ENTER, then one row a tick.
    void runTo(Moment m) {
        if (!isClear(m)) {
            pf::testQueueMessageBoxAnswer(pf::IDYES);   // "ヒントを使用しますか？"
            pf::sendMessage(window, pf::WM_COMMAND, IDM_HINT, 0);
            ASSERT_EQ(getGameState(), STATE_HINT);
            const int ticks[] = {1, 2, 7, 22};
            tick(ticks[static_cast<int>(m)]);
            ASSERT_EQ(getGameState(), STATE_HINT);
            return;
        }
        gmlSetInput(PAD_BUTTON1);
        tick();
        ASSERT_EQ(getGameState(), STATE_STAGE_CLEAR);
        int w = 0, h = 0;
        getPictureSize(&w, &h);
        tick(m == Moment::ClearEntered ? 1 : m == Moment::ClearPartWay ? 1 + h / 2 : 1 + h + 2);
        ASSERT_EQ(getGameState(), STATE_STAGE_CLEAR);
    }
};

TEST_F(SaveDuringScenes, OnlyThePlayersBoardIsSavedAndContinueShowsIt) {
    const Way ways[] = {Way::F4, Way::Close, Way::Exit};
    const Moment moments[] = {Moment::HintEntered, Moment::FlashShown, Moment::BetweenFlashes, Moment::FlashShownLast,
                              Moment::ClearEntered, Moment::ClearPartWay, Moment::ClearRevealed};
    start();
    for (Way way : ways)
        for (Moment moment : moments) {
            SCOPED_TRACE(testing::Message() << nameOf(way) << ", " << nameOf(moment));
            ASSERT_NO_FATAL_FAILURE(enterPlay(0));
            // An earlier save, of the blank board: what stays when nothing is saved.
            pf::testQueueMessageBoxAnswer(pf::IDYES);
            pf::sendMessage(window, pf::WM_COMMAND, IDM_SAVE, 0);
            const std::vector<unsigned char> earlier = readBytes(dir + "/user.dat");
            ASSERT_FALSE(earlier.empty());
            ASSERT_NO_FATAL_FAILURE(playBoard(isClear(moment)));
            std::vector<std::uint8_t> played = board();
            pf::testTakeMessageBoxLog();

            std::vector<std::uint8_t> shown;   // the board as the scene showed it when answered
            if (way == Way::Close) {
                ASSERT_NO_FATAL_FAILURE(runTo(moment));
                shown = board();
                pf::testQueueMessageBoxAnswer(pf::IDYES);
                pf::sendMessage(window, pf::WM_SYSCOMMAND, pf::SC_CLOSE, 0);
            } else {
                // The box is asked in play; the scene starts and runs while it is open.
                pf::testQueueMessageBoxAnswer(pf::IDYES, [&] {
                    ASSERT_NO_FATAL_FAILURE(runTo(moment));
                    shown = board();
                });
                pf::sendMessage(window, pf::WM_COMMAND, way == Way::F4 ? IDM_SAVE : IDM_EXIT, 0);
            }
            if (isClear(moment)) {
                // The last fill was the pad's, under the box or before the scene.
                const Picture& pic = currentPicture();
                for (int k = 0; k < pic.width * pic.height; ++k)
                    if (pic.solution[k] == pic.fillIndex) played[k] = pic.fillIndex;
            }
            // The flash and the clear show something over the player's board; hidden, the hint shows it.
            const bool showsOver = moment == Moment::FlashShown || moment == Moment::FlashShownLast || isClear(moment);
            EXPECT_EQ(shown != played, showsOver);

            // F4 counts only when answered in play: the earlier save stays. A save during the
            // clear holds stage 2 (20 x 15), blank.
            const bool saves = way != Way::F4;
            const std::vector<unsigned char> saved = readBytes(dir + "/user.dat");
            const std::vector<std::uint8_t> expected =
                !saves ? std::vector<std::uint8_t>(earlier.begin() + 4, earlier.end())
                : isClear(moment) ? std::vector<std::uint8_t>(20 * 15, CELL_BLANK) : played;
            ASSERT_GE(saved.size(), 4u);
            EXPECT_EQ(saved.size(), 4 + expected.size());
            const int savedStage = saves && isClear(moment) ? 1 : 0;
            EXPECT_EQ(core::readLe16(saved.data()), savedStage);
            EXPECT_EQ(core::readLe16(saved.data() + 2), saves && !isClear(moment) ? 1u : 0u) << "hints";
            const std::vector<std::uint8_t> savedCells(saved.begin() + 4, saved.end());
            EXPECT_EQ(savedCells, expected);
            if (!saves) {
                EXPECT_EQ(saved, earlier);
            }

            // Continue in a new run: the saved board through the stage intro, then play, or for
            // a solved board the clear at once.
            restart();
            setGameState(STATE_CONTINUE_GAME);
            tick();
            ASSERT_EQ(getGameState(), STATE_STAGE_INTRO);
            EXPECT_EQ(getStage(), savedStage);
            EXPECT_EQ(board(), savedCells);
            ASSERT_TRUE(tickUntil(STATE_PLAY, 100));
            EXPECT_EQ(board(), savedCells);
            std::filesystem::remove(dir + "/user.dat");
            restart();
        }
}

}  // namespace
