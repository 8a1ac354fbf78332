// Undo and redo during play, driven through the window procedure as a player's input arrives.
#include <sstream>

#include "app/extra_commands.h"
#include "app/extras.h"
#include "app/play_edits.h"
#include "puzzle/clue_lines.h"
#include "puzzle/history.h"
#include "tests/app/game_fixture.h"

using testgame::GameTest;

namespace {

constexpr int ROW = 1;   // the row the sequences edit, columns 0 to 5

class UndoTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start();
        ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    }
    void send(unsigned msg, pf::WPARAM w, pf::LPARAM l) { pf::sendMessage(window, msg, w, l); }
    void key(unsigned vk) {
        send(pf::WM_KEYDOWN, vk, 0);
        send(pf::WM_KEYUP, vk, 0);
        pf::pumpMessages();
    }
    // Columns 0 to 5 of the row: '.' blank, '#' filled, 'x' marked.
    std::string row() {
        std::string s;
        const std::uint8_t fill = currentPicture().fillIndex;
        for (int col = 0; col < 6; ++col) {
            const std::uint8_t v = cell(col, ROW);
            s += v == fill ? '#' : v == std::uint8_t(fill + 1) ? 'x' : '.';
        }
        return s;
    }
    // The row's cells (column numbers) where the window does not show the surface: an edit, an
    // undo and a redo each flush what they drew.
    std::string unshownCells() {
        int stride = 0;
        const std::uint8_t* pixels = gmlScreenPixels(&stride);
        const std::uint32_t* colors = gmlScreenColors();
        std::string unshown;
        for (int col = 0; col < 6; ++col) {
            const pf::LPARAM at = cellPoint(col, ROW);
            const int x = int(pf::loWord(std::uintptr_t(at))), y = int(pf::hiWord(std::uintptr_t(at)));
            if (pf::testClientPixel(window, x, y) != colors[pixels[y * stride + x]]) unshown += char('0' + col);
        }
        return unshown;
    }
    // One action of a sequence: L3 press left on column 3, R3 press right, M3 drag with the left
    // button, N3 with the right, P3 move with no button, C press left on the row's clue, up
    // release, pad a key edit at the cursor, clear clear-all, hint a whole hint, bs Backspace, u U,
    // r R.
    void act(const std::string& a) {
        const int col = a.size() == 2 && std::isdigit(static_cast<unsigned char>(a[1])) ? a[1] - '0' : 0;
        if (a == "up") send(pf::WM_LBUTTONUP, 0, cellPoint(col, ROW));
        else if (a == "pad") { gmlSetInput(PAD_BUTTON1); tick(); }
        else if (a == "clear") { pf::testQueueMessageBoxAnswer(pf::IDYES); send(pf::WM_COMMAND, IDM_CLEARALL, 0); }
        else if (a == "hint") {
            pf::testQueueMessageBoxAnswer(pf::IDYES);
            send(pf::WM_COMMAND, IDM_HINT, 0);
            ASSERT_TRUE(tickUntil(STATE_PLAY));
        }
        else if (a == "C") send(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(-1, ROW));
        else if (a == "bs") key(pf::VK_BACK);
        else if (a == "u") key('U');
        else if (a == "r") key('R');
        else if (a[0] == 'L') send(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(col, ROW));
        else if (a[0] == 'R') send(pf::WM_RBUTTONDOWN, pf::MK_RBUTTON, cellPoint(col, ROW));
        else if (a[0] == 'M') send(pf::WM_MOUSEMOVE, pf::MK_LBUTTON, cellPoint(col, ROW));
        else if (a[0] == 'N') send(pf::WM_MOUSEMOVE, pf::MK_RBUTTON, cellPoint(col, ROW));
        else if (a[0] == 'P') send(pf::WM_MOUSEMOVE, 0, cellPoint(col, ROW));
        else FAIL() << "unknown action " << a;
    }
};

// Each sequence: pairs of an action and the row after it.
TEST_F(UndoTest, EditSequencesWithUndoAndRedo) {
    const std::vector<std::vector<std::pair<std::string, std::string>>> sequences = {
        // a click is a step; redo past the end does nothing
        {{"L0", "#....."}, {"up", "#....."}, {"bs", "......"}, {"r", "#....."}, {"r", "#....."}},
        // a whole drag is one step, undone and redone at once
        {{"L0", "#....."}, {"M1", "##...."}, {"M2", "###..."}, {"up", "###..."}, {"bs", "......"},
         {"r", "###..."}, {"u", "......"}},
        // a new edit ends what could be redone; undo stops at the start
        {{"L0", "#....."}, {"up", "#....."}, {"L1", "##...."}, {"up", "##...."}, {"bs", "#....."},
         {"L3", "#..#.."}, {"up", "#..#.."}, {"r", "#..#.."}, {"bs", "#....."}, {"bs", "......"},
         {"bs", "......"}, {"r", "#....."}},
        // marks, and a fill on a mark that blanks it
        {{"R0", "x....."}, {"N1", "xx...."}, {"up", "xx...."}, {"L0", ".x...."}, {"up", ".x...."},
         {"bs", "xx...."}, {"bs", "......"}, {"r", "xx...."}},
        // a drag back over its own cells (each edited once), undone to the start of the stroke
        {{"L2", "..#..."}, {"M3", "..##.."}, {"M2", "..##.."}, {"up", "..##.."}, {"bs", "......"},
         {"r", "..##.."}},
        // clear-all is one step
        {{"L0", "#....."}, {"M1", "##...."}, {"up", "##...."}, {"R3", "##.x.."}, {"up", "##.x.."},
         {"clear", "......"}, {"bs", "##.x.."}, {"r", "......"}, {"bs", "##.x.."}, {"bs", "##...."}},
        // a click that changes nothing (on a clue) is no step and keeps what can be redone
        {{"L0", "#....."}, {"up", "#....."}, {"L1", "##...."}, {"up", "##...."}, {"bs", "#....."},
         {"C", "#....."}, {"up", "#....."}, {"r", "##...."}, {"bs", "#....."}, {"bs", "......"}},
        // so is clear-all of a blank board
        {{"L0", "#....."}, {"up", "#....."}, {"bs", "......"}, {"clear", "......"}, {"r", "#....."},
         {"bs", "......"}},
        // key edits, one step each; the cursor move alone is none
        {{"P4", "......"}, {"pad", "....#."}, {"pad", "......"}, {"pad", "....#."}, {"bs", "......"},
         {"bs", "....#."}, {"bs", "......"}, {"bs", "......"}},
        // a hint changes nothing and is no step
        {{"L5", ".....#"}, {"up", ".....#"}, {"hint", ".....#"}, {"bs", "......"}, {"r", ".....#"}},
        // undo in the middle of a drag ends the stroke; the rest of the drag is a step of its own
        {{"L0", "#....."}, {"M1", "##...."}, {"bs", "......"}, {"M2", "..#..."}, {"M3", "..##.."},
         {"up", "..##.."}, {"bs", "......"}, {"bs", "......"}, {"r", "..##.."}},
    };
    for (std::size_t i = 0; i < sequences.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(enterPlay(0));
        for (const auto& [action, after] : sequences[i]) {
            ASSERT_NO_FATAL_FAILURE(act(action));
            EXPECT_EQ(row(), after) << "sequence " << i << " after " << action;
            EXPECT_EQ(unshownCells(), "") << "sequence " << i << " after " << action;
            EXPECT_EQ(getGameState(), STATE_PLAY);
        }
    }
}

TEST_F(UndoTest, HistoryStartsEmptyAtSetUpAndAfterALoad) {
    act("L0");
    act("up");
    ASSERT_EQ(setUpStage(), 1);
    EXPECT_FALSE(historyCanUndo());
    act("r");
    act("bs");
    EXPECT_EQ(row(), "......");

    act("L1");
    act("up");
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    send(pf::WM_COMMAND, IDM_SAVE, 0);
    act("L2");
    act("up");
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    send(pf::WM_COMMAND, IDM_LOAD, 0);
    ASSERT_EQ(getGameState(), STATE_STAGE_INTRO);
    setGameState(STATE_PLAY);
    EXPECT_EQ(row(), ".#....");
    EXPECT_FALSE(historyCanUndo());
    act("bs");
    act("r");
    EXPECT_EQ(row(), ".#....") << "nothing from before the load comes back";
}

// The keys act only in play, are consumed there, and appear in the system menu.
TEST_F(UndoTest, KeysAndSystemMenuItems) {
    for (unsigned vk : {pf::VK_BACK, unsigned('U'), unsigned('R')}) {
        setGameState(STATE_PLAY);
        EXPECT_EQ(handleShortcutKey(pf::WM_KEYUP, vk), 1) << vk;
        for (int state : {STATE_TITLE_MENU, STATE_STAGE_INTRO, STATE_HINT, STATE_STAGE_CLEAR}) {
            setGameState(state);
            EXPECT_EQ(handleShortcutKey(pf::WM_KEYDOWN, vk), 0) << vk << " in " << state;
        }
    }
    // The pad's own keys still reach the pad, whatever undo and redo took.
    setGameState(STATE_PLAY);
    for (unsigned vk : {pf::VK_SPACE, pf::VK_SHIFT, pf::VK_CONTROL, pf::VK_RETURN, pf::VK_LEFT, pf::VK_UP,
                        pf::VK_RIGHT, pf::VK_DOWN, pf::VK_NUMPAD0, pf::VK_NUMPAD5, pf::VK_NUMPAD9})
        EXPECT_EQ(handleShortcutKey(pf::WM_KEYDOWN, vk), 0) << vk;
    act("L0");
    act("up");
    for (int state : {STATE_HINT, STATE_STAGE_CLEAR, STATE_OPTIONS_OPEN}) {
        setGameState(state);
        send(pf::WM_SYSCOMMAND, IDM_UNDO, 0);
        EXPECT_EQ(row(), "#.....") << "no undo in state " << state;
    }
    setGameState(STATE_PLAY);
    send(pf::WM_SYSCOMMAND, IDM_UNDO, 0);
    EXPECT_EQ(row(), "......");
    send(pf::WM_SYSCOMMAND, IDM_REDO, 0);
    EXPECT_EQ(row(), "#.....");

    std::string texts;
    for (const auto& item : pf::menuItems(pf::getSystemMenu(window, false))) {
        if (item.id == IDM_UNDO) texts += item.text + ";";
        if (item.id == IDM_REDO) texts += item.text + ";";
        if (item.id == IDM_EXTRAS) texts += item.text + ";";
    }
    EXPECT_EQ(texts, "元に戻す(&U)\tBackspace;やり直し(&Y)\tR;拡張設定(&E)...\tF7;");
}

// Undo and redo run the solved test as an edit does: one that completes the picture clears it.
TEST_F(UndoTest, AnUndoOrRedoThatSolvesTheBoardStartsTheClear) {
    const Picture& pic = currentPicture();
    int missing = -1, empty = -1;
    for (int k = 0; k < pic.width * pic.height; ++k) {
        if (pic.solution[k] == pic.fillIndex) {
            currentBoard().cells[k] = pic.fillIndex;
            if (missing < 0) missing = k;
        } else if (empty < 0) {
            empty = k;
        }
    }
    const int mc = missing % pic.width, mr = missing / pic.width, ec = empty % pic.width, er = empty / pic.width;
    currentBoard().cells[missing] = CELL_BLANK;
    redrawBoard(nullptr);

    // A wrong fill, undone: the board is solved again.
    send(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(mc, mr));
    ASSERT_EQ(getGameState(), STATE_STAGE_CLEAR) << "the last cell solves it";
    setGameState(STATE_PLAY);
    send(pf::WM_LBUTTONUP, 0, cellPoint(mc, mr));
    key(pf::VK_BACK);
    EXPECT_EQ(cell(mc, mr), CELL_BLANK);
    EXPECT_EQ(getGameState(), STATE_PLAY);
    key('R');
    EXPECT_EQ(cell(mc, mr), pic.fillIndex);
    EXPECT_EQ(getGameState(), STATE_STAGE_CLEAR) << "a redo that completes the picture clears the stage";

    setGameState(STATE_PLAY);
    send(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(ec, er));
    send(pf::WM_LBUTTONUP, 0, cellPoint(ec, er));
    ASSERT_EQ(getGameState(), STATE_PLAY);
    key(pf::VK_BACK);
    EXPECT_EQ(getGameState(), STATE_STAGE_CLEAR) << "an undo that solves the board clears the stage";
    // The clear goes on as after any edit, to the next stage.
    pf::testQueueMessageBoxAnswer(pf::IDOK);
    EXPECT_TRUE(tickUntil(STATE_STAGE_SET_UP));
    EXPECT_EQ(getStage(), 1);
}

}  // namespace

namespace {

// One-state drags: the first cell's new state goes into every further cell that one edit could
// give it; without the extra each entered cell toggles.
TEST_F(UndoTest, OneStateDragsPaintTheFirstCellsResult) {
    const struct {
        std::vector<std::string> before, drag;
        std::string start, on, off;
    } cases[] = {
        // a fill drag fills blanks and leaves filled and marked cells
        {{"L2", "up", "R3", "up"}, {"L0", "M1", "M2", "M3", "M4"}, "..#x..", "###x#.", "##..#."},
        // a blanking drag blanks filled and marked cells and leaves blank ones
        {{"L0", "M1", "M2", "up", "R3", "up", "L4", "up"}, {"L1", "M2", "M3", "M4", "M5"}, "###x#.", "#.....",
         "#....#"},
        // a mark drag marks blanks and leaves the fills
        {{"L2", "up"}, {"R0", "N1", "N2", "N3"}, "..#...", "xx#x..", "xx.x.."},
        // dragging back over the stroke's own cells changes them no more
        {{}, {"L1", "M2", "M1", "M0"}, "......", "###...", "###..."},
    };
    for (int on : {1, 0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.drag.front() + (on ? " on" : " off"));
            ASSERT_NO_FATAL_FAILURE(enterPlay(0));
            setOneStateDrags(0);
            for (const auto& a : c.before) ASSERT_NO_FATAL_FAILURE(act(a));
            ASSERT_EQ(row(), c.start);
            setOneStateDrags(on);
            for (const auto& a : c.drag) ASSERT_NO_FATAL_FAILURE(act(a));
            act("up");
            EXPECT_EQ(row(), on ? c.on : c.off);
            act("bs");
            EXPECT_EQ(row(), c.start) << "the drag is one step";
            act("r");
            EXPECT_EQ(row(), on ? c.on : c.off);
        }
    }
}

}  // namespace

namespace {

// What the window shows, pixel by pixel, as the last flush left it.
std::vector<std::uint32_t> shownPixels(pf::HWND w) {
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh));
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < sw; ++x) pixels.push_back(pf::testClientPixel(w, x, y));
    return pixels;
}

// Undo and redo reach the window at once, with no later paint: the cells they change are redrawn
// and flushed, so the window shows again what it showed before the edit, and after it.
TEST_F(UndoTest, UndoAndRedoShowTheChangedCellsAtOnce) {
    const struct { std::vector<std::string> first, edit; std::string undo, redo; } cases[] = {
        {{}, {"L0", "up"}, "bs", "r"},
        {{}, {"L1", "M2", "M3", "up"}, "u", "r"},
        {{"L2", "up"}, {"R4", "N5", "up"}, "bs", "r"},
        {{"L0", "up", "R3", "up"}, {"clear"}, "bs", "r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit.front() + " " + c.edit.back());
        ASSERT_NO_FATAL_FAILURE(enterPlay(0));
        redrawBoard(nullptr);
        for (const auto& a : c.first) ASSERT_NO_FATAL_FAILURE(act(a));
        act("P0");   // the cursor stays where it is through the whole case
        gmlFlush();
        const std::vector<std::uint32_t> before = shownPixels(window);
        for (const auto& a : c.edit) ASSERT_NO_FATAL_FAILURE(act(a));
        act("P0");
        gmlFlush();
        const std::vector<std::uint32_t> after = shownPixels(window);
        ASSERT_NE(after, before) << "the edit shows";
        act(c.undo);
        EXPECT_TRUE(shownPixels(window) == before) << "undo shows the board as before the edit";
        act(c.redo);
        EXPECT_TRUE(shownPixels(window) == after) << "redo shows the board as after it";
    }
}

}  // namespace

namespace {

// After every input the window shows what a whole redraw would: each input's move redraws and
// flushes its cells, and with dimmed clues the clue lines that flip; the cursor's move too.
TEST_F(UndoTest, EveryInputShowsWhatAWholeRedrawWould) {
    // The column with the fewest picture cells, right of those the row's actions touch: clicking
    // each of them satisfies its clue (the last click flips it), and its undo, its redo and the
    // clear flip it again.
    const Picture& pic = currentPicture();
    int column = -1;
    std::vector<int> columnRows;
    for (int col = 6; col < pic.width; ++col) {
        std::vector<int> rows;
        for (int row = 0; row < pic.height; ++row)
            if (inPicture(col, row)) rows.push_back(row);
        if (!rows.empty() && (column < 0 || rows.size() < columnRows.size())) {
            column = col;
            columnRows = rows;
        }
    }
    ASSERT_GE(column, 0);
    const std::vector<std::string> actions = {"P0", "L0", "M1", "M2", "up", "R3", "N4", "up", "P5", "pad",
                                              "bs", "bs", "r", "column", "bs", "r", "clear", "u", "r",
                                              "bs", "pad", "L3", "M5", "up", "bs", "r"};
    for (int extras : {0, 1}) {
        SCOPED_TRACE(extras ? "dimmed clues and dark fills" : "no extras");
        ASSERT_NO_FATAL_FAILURE(enterPlay(0));
        setDimSatisfiedClues(extras);
        setDarkFills(extras);
        redrawBoard(nullptr);
        gmlFlush();
        int flips = 0;
        for (const auto& a : actions) {
            const int wasSatisfied = isColSatisfied(column);
            if (a == "column") {
                for (int row : columnRows) {
                    send(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(column, row));
                    send(pf::WM_LBUTTONUP, 0, cellPoint(column, row));
                }
            } else {
                ASSERT_NO_FATAL_FAILURE(act(a));
            }
            flips += isColSatisfied(column) != wasSatisfied;
            const std::vector<std::uint32_t> shown = shownPixels(window);
            redrawBoard(nullptr);
            gmlFlush();
            EXPECT_TRUE(shownPixels(window) == shown) << "after " << a;
        }
        EXPECT_GE(flips, 4) << "the column's last fill, its undo, its redo and the clear flip its clue";
        setDimSatisfiedClues(0);
        setDarkFills(0);
    }
}

}  // namespace
