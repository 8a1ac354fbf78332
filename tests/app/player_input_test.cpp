// Keys and pointer as the player meant them: a press steps once and a held arrow repeats after the
// desktop's delay at its rate (on the tests' virtual clock), presses act in the order made, a drag
// edits every cell the pointer crossed, once, and a click, Space or Return skips the opening.
#include <set>
#include <utility>

#include "app/extras.h"
#include "tests/app/game_fixture.h"
#include "tests/support/mci_recorder.h"

using testgame::GameTest;

namespace {

constexpr int kTick = 100;

class PlayerInputTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pf::testUseVirtualClock(true);
    }
    void TearDown() override {
        pf::testUseVirtualClock(false);
        GameTest::TearDown();
    }
    std::int64_t now() const { return pf::testVirtualNow(); }
    void at(std::int64_t ms) { pf::testAdvanceVirtualClock(ms); }
    void key(unsigned msg, unsigned vk) { pf::sendMessage(window, msg, vk, 0); }
    void tap(unsigned vk) {
        key(pf::WM_KEYDOWN, vk);
        key(pf::WM_KEYUP, vk);
    }
    // Ticks on the 100 ms grid up to and including `ms`.
    void tickThrough(std::int64_t ms) {
        for (std::int64_t t = (now() / kTick + 1) * kTick; t <= ms; t += kTick) {
            at(t);
            tick();
        }
    }
    void cursor(int* col, int* row) {
        int x = 0, y = 0, a = 0, b = 0, ox = 0, oy = 0;
        ASSERT_EQ(getCursorCell(&x, &y), 1);
        getClueDepth(&a, &b);
        getBoardOrigin(&ox, &oy);
        *col = x - a + ox;
        *row = y - b + oy;
    }
    void placeCursor(int col, int row) {
        int a = 0, b = 0;
        getClueDepth(&a, &b);
        moveCursor(a + col, b + row);
    }
};

// One press of Right held for `ms`, pressed 30 ms after a tick, with the ticks going on until
// long after the release: the steps the cursor makes.
TEST_F(PlayerInputTest, PressLengthsAndRepeatSettings) {
    struct Case { int delayMs, rate, tickRepeat, holdMs, steps; };
    const Case cases[] = {
        // the fallback: 500 ms, then 10 a second
        {500, 10, 0, 50, 1}, {500, 10, 0, 150, 1}, {500, 10, 0, 250, 1}, {500, 10, 0, 450, 1},
        {500, 10, 0, 650, 2}, {500, 10, 0, 1000, 6},
        // an X server's usual 660 ms and 25 a second: never more than one step a tick
        {660, 25, 0, 150, 1}, {660, 25, 0, 650, 1}, {660, 25, 0, 1000, 5},
        // a short delay and a slow rate
        {250, 5, 0, 50, 1}, {250, 5, 0, 250, 1}, {250, 5, 0, 450, 2}, {250, 5, 0, 650, 3},
        {250, 5, 0, 1000, 5},
        // the extra: a step on every tick the key is down
        {500, 10, 1, 50, 1}, {500, 10, 1, 150, 1}, {500, 10, 1, 250, 2}, {500, 10, 1, 450, 4},
        {500, 10, 1, 1000, 10},
    };
    start();
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));   // 15 x 15
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.holdMs) + " ms at " + std::to_string(c.delayMs) + " ms / " +
                     std::to_string(c.rate) + (c.tickRepeat ? ", every tick" : ""));
        setTickRepeat(c.tickRepeat);
        gmlSetRepeatTiming(c.delayMs, c.rate);
        placeCursor(0, 3);
        const std::int64_t pressAt = (now() / kTick + 1) * kTick + 30;
        tickThrough(pressAt - 30);
        at(pressAt);
        key(pf::WM_KEYDOWN, pf::VK_RIGHT);
        tickThrough(pressAt + c.holdMs - 1);
        at(pressAt + c.holdMs);
        key(pf::WM_KEYUP, pf::VK_RIGHT);
        tickThrough(pressAt + c.holdMs + 5 * kTick);
        int col = -1, row = -1;
        ASSERT_NO_FATAL_FAILURE(cursor(&col, &row));
        EXPECT_EQ(col, c.steps);
        EXPECT_EQ(row, 3);
    }
}

// Keys tapped faster than the ticks act one after another, in the order pressed.
TEST_F(PlayerInputTest, PressesActInTheOrderMade) {
    start();
    struct Case { const char* name; std::vector<unsigned> keys; int col, row; std::set<std::pair<int, int>> filled; };
    const Case cases[] = {
        {"Up Up Up", {pf::VK_UP, pf::VK_UP, pf::VK_UP}, 5, 2, {}},
        {"Space Right Space Right Space", {pf::VK_SPACE, pf::VK_RIGHT, pf::VK_SPACE, pf::VK_RIGHT, pf::VK_SPACE}, 7, 5,
         {{5, 5}, {6, 5}, {7, 5}}},
        {"Right Space", {pf::VK_RIGHT, pf::VK_SPACE}, 6, 5, {{6, 5}}},
        {"Left Right Left", {pf::VK_LEFT, pf::VK_RIGHT, pf::VK_LEFT}, 4, 5, {}},
        {"Down Space Space", {pf::VK_DOWN, pf::VK_SPACE, pf::VK_SPACE}, 5, 6, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enterPlay(0));
        placeCursor(5, 5);
        at(now() + 7);
        for (unsigned vk : c.keys) tap(vk);   // all between two ticks
        tickThrough(now() + 10 * kTick);
        int col = -1, row = -1;
        ASSERT_NO_FATAL_FAILURE(cursor(&col, &row));
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(row, c.row);
        const std::uint8_t fill = currentPicture().fillIndex;
        for (int r = 0; r < 15; ++r)
            for (int k = 0; k < 15; ++k)
                EXPECT_EQ(cell(k, r) == fill, c.filled.count({k, r}) == 1) << k << ", " << r;
    }
}

// The cells a drag edits: pointer positions (board cells) from press to release.
TEST_F(PlayerInputTest, DragsEditEveryCrossedCellOnce) {
    start();
    using Cells = std::vector<std::pair<int, int>>;
    struct Case { const char* name; bool right; Cells path; std::set<std::pair<int, int>> edited; };
    const Case cases[] = {
        {"straight, cell by cell", false, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"fast: one jump", false, {{0, 0}, {5, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}},
        {"fast, right button", true, {{0, 2}, {5, 2}}, {{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}},
        {"diagonal jump", false, {{1, 1}, {4, 4}}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"down a column", false, {{3, 6}, {3, 2}}, {{3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}}},
        {"back over its own cells", false, {{0, 0}, {3, 0}, {0, 0}, {2, 0}}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        // off the left edge into the row clues and back: only board cells are edited
        {"through the clues", false, {{1, 4}, {-2, 4}, {-2, 6}, {1, 6}}, {{1, 4}, {0, 4}, {0, 6}, {1, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(enterPlay(0));
        const unsigned button = c.right ? pf::MK_RBUTTON : pf::MK_LBUTTON;
        pf::sendMessage(window, c.right ? pf::WM_RBUTTONDOWN : pf::WM_LBUTTONDOWN, button,
                        cellPoint(c.path[0].first, c.path[0].second));
        for (std::size_t i = 1; i < c.path.size(); ++i)
            pf::sendMessage(window, pf::WM_MOUSEMOVE, button, cellPoint(c.path[i].first, c.path[i].second));
        pf::sendMessage(window, c.right ? pf::WM_RBUTTONUP : pf::WM_LBUTTONUP, 0, cellPoint(c.path.back().first, c.path.back().second));
        const std::uint8_t want = static_cast<std::uint8_t>(currentPicture().fillIndex + (c.right ? 1 : 0));
        for (int r = 0; r < 15; ++r)
            for (int k = 0; k < 15; ++k)
                EXPECT_EQ(cell(k, r), c.edited.count({k, r}) ? want : CELL_BLANK) << k << ", " << r;
        pf::sendMessage(window, pf::WM_KEYDOWN, pf::VK_BACK, 0);   // undo: the stroke is one step
        pf::pumpMessages();
        for (int r = 0; r < 15; ++r)
            for (int k = 0; k < 15; ++k) EXPECT_EQ(cell(k, r), CELL_BLANK) << "after undo " << k << ", " << r;
    }
}

// Each skip input at each moment of the opening: the next tick shows the title menu, the opening
// tune starts once, and the key never reaches the menu. Escape and other keys skip nothing.
TEST_F(PlayerInputTest, ClickSpaceOrReturnSkipsTheOpening) {
    struct Input { const char* name; unsigned msg; pf::WPARAM wp; };
    const Input inputs[] = {
        {"left click", pf::WM_LBUTTONDOWN, pf::MK_LBUTTON}, {"right click", pf::WM_RBUTTONDOWN, pf::MK_RBUTTON},
        {"Space", pf::WM_KEYDOWN, pf::VK_SPACE},            {"Return", pf::WM_KEYDOWN, pf::VK_RETURN},
    };
    // Ticks after the boot: the logo just entered, fading in, holding, fading out, dark; the
    // title's slide entered and moving.
    const int moments[] = {1, 2, 20, 40, 60, 100, 106, 110};
    for (int music : {1, 0}) {
        for (const Input& in : inputs) {
            for (int ticks : moments) {
                SCOPED_TRACE(std::string(in.name) + " after " + std::to_string(ticks) + " ticks, music " + std::to_string(music));
                testsupport::MciRecorder mci;
                pf::testSetDeviceProbes(0, 0);   // a sound and a music device
                restart();
                ASSERT_EQ(gmlHasMusicDevice(), 1);
                setOptions(music, 0, 0);
                tick(1 + ticks);
                const int before = getGameState();
                ASSERT_TRUE(before == STATE_COMPANY_LOGO || before == STATE_TITLE_SCROLL);
                const bool inLogo = before == STATE_COMPANY_LOGO;
                mci.commands.clear();
                pf::sendMessage(window, in.msg, in.wp, pf::makeLParam(10, 10));
                if (in.msg == pf::WM_KEYDOWN) pf::sendMessage(window, pf::WM_KEYUP, in.wp, 0);
                EXPECT_EQ(gmlPeekInput(), 0) << "the key stays out of the menu's input";
                tick();
                EXPECT_EQ(getGameState(), STATE_TITLE_MENU);
                EXPECT_EQ(mci.plays("GML_MIDIOUT0"), music && inLogo ? 1 : 0) << "the opening tune, as after the logo";
                tick();
                EXPECT_EQ(getGameState(), STATE_TITLE_MENU);
                EXPECT_EQ(getMenuSelection(), 0);
                EXPECT_EQ(gmlCharacterCount(), 6) << "the menu's Characters, and only they";
                tick(20);
                EXPECT_EQ(getGameState(), STATE_TITLE_MENU);
            }
        }
    }
}

TEST_F(PlayerInputTest, EscapeAndOtherKeysDoNotSkipTheOpening) {
    start();
    tick(1 + 20);
    ASSERT_EQ(getGameState(), STATE_COMPANY_LOGO);
    for (unsigned vk : {unsigned(pf::VK_ESCAPE), unsigned(pf::VK_UP), unsigned('A'), unsigned(pf::VK_SHIFT)}) {
        tap(vk);
        pf::pumpMessages();
        tick();
        EXPECT_EQ(getGameState(), STATE_COMPANY_LOGO) << vk;
    }
    pf::sendMessage(window, pf::WM_MOUSEMOVE, 0, pf::makeLParam(10, 10));
    tick();
    EXPECT_EQ(getGameState(), STATE_COMPANY_LOGO) << "a move is no click";
}

}  // namespace
