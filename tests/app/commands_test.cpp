// Commands, shortcuts, the close offer and the mouse routing, through the window procedure.
#include "tests/app/game_fixture.h"
#include "core/le_bytes.h"

using testgame::GameTest;
using testgame::readBytes;

namespace {

// Drives the game's window the way a player would, by key, mouse and command messages, and then
// reads the outcome from the game's global state, the message box and help logs, and the save file
// in dir. Boxes are modal, so an answer has to be queued before the message that opens the box is
// sent. A test whose window has closed calls restart() before it goes on.
class CommandsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start();
    }
    // A shortcut posts its command instead of running it, so the queue is pumped before the caller
    // looks at the result. Both halves of the key press are sent, so a key that also acted on its
    // release would show its box twice.
    void key(unsigned vk) {
        pf::sendMessage(window, pf::WM_KEYDOWN, vk, 0);
        pf::sendMessage(window, pf::WM_KEYUP, vk, 0);
        pf::pumpMessages();
    }
    // Returns the window procedure's own result, which is 0 even for a press that edits.
    // handleMouse, called directly, returns 1 for such a press.
    pf::LRESULT mouse(unsigned msg, pf::WPARAM keys, pf::LPARAM point) {
        return pf::sendMessage(window, msg, keys, point);
    }
    // Fills every cell of the picture but one and puts the cursor on that one, so that the
    // next pad fill (a joystick button, even under a box) completes the board.
    void allButOneFilled() {
        // Expects a blank board in play, since an edit toggles a cell. The fatal check at the end
        // leaves only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        const Picture& pic = currentPicture();
        int slots = 0, clueRows = 0, lastCol = -1, lastRow = -1;
        getClueDepth(&slots, &clueRows);   // view cells start with the clues, origin (0, 0)
        for (int row = 0; row < pic.height; ++row)
            for (int col = 0; col < pic.width; ++col)
                if (inPicture(col, row)) {
                    // The edit runs one cell behind the search: finding the second picture cell
                    // fills the first, and so on, so the last one found stays blank. editCell
                    // takes view cells, while setCursor below takes board cells. With 3 clue slots
                    // and 2 clue rows, board cell (0, 0) is view cell (3, 2).
                    if (lastCol >= 0) editCell(lastCol + slots, lastRow + clueRows, 0);
                    lastCol = col;
                    lastRow = row;
                }
        setCursor(lastCol, lastRow);
        ASSERT_EQ(getGameState(), STATE_PLAY);
    }
    // Goes through the input bits and a tick, not through a window message, so it also works from
    // inside a message box callback. A fill clears the bits, so later ticks do not repeat it.
    void padFill() {
        gmlSetInput(PAD_BUTTON1);
        tick();
    }
    // What a player could see of the game: where it stands, the board, the hints, the save.
    struct Snapshot {
        int state, stage, phase;
        std::vector<std::uint8_t> cells;
        unsigned hints;
        std::vector<unsigned char> saved;
        bool operator==(const Snapshot&) const = default;
    };
    // The cells are copied out of the live board, so edits made afterwards cannot change a
    // snapshot already taken.
    Snapshot snapshot() {
        int w = 0, h = 0;
        getPictureSize(&w, &h);
        const std::uint8_t* cells = currentBoard().cells;
        // The values are matched to the Snapshot members by position. The first three are all int,
        // so a swapped pair would still compile.
        return {getGameState(), getStage(), getScenePhase(), std::vector<std::uint8_t>(cells, cells + w * h),
                getHintCount(), readBytes(dir + "/user.dat")};
    }
    // What a posted command showed: the caption of its box, "help", a dialog's name, or "".
    std::string shown(const std::vector<std::string>& dialogs) {
        // Taking a log also empties it, so each call reports just what was shown since the one
        // before.
        auto boxes = pf::testTakeMessageBoxLog();
        auto help = pf::testTakeHelpLog();
        std::string what;
        // The save box, for example, becomes "セーブ|現在の状態をセーブしますか？;". Boxes come first, then help,
        // then dialogs, whatever order they appeared in, and the tests compare the whole string,
        // so an extra box fails them too.
        for (const auto& b : boxes) what += b.caption + "|" + b.text + ";";
        if (!help.empty()) what += "help;";
        for (const auto& d : dialogs) what += d + ";";
        return what;
    }
};

const char* const SAVE_TEXT = "現在の状態をセーブしますか？";

}  // namespace

TEST_F(CommandsTest, ShortcutsByState) {
    // An empty `shows` means that the key is not a shortcut in that state, and handleShortcutKey
    // must then return 0.
    struct Case { int state; unsigned key; std::string shows; };
    const Case cases[] = {
        {STATE_TITLE_MENU, pf::VK_F1, "help;"},
        {STATE_TITLE_MENU, pf::VK_F3, ""},
        {STATE_TITLE_MENU, pf::VK_DELETE, ""},
        {STATE_PLAY, pf::VK_F1, "help;"},
        {STATE_PLAY, pf::VK_DELETE, "全消去|全てのマスを空白にしますか？;"},
        {STATE_PLAY, pf::VK_F2, "全消去|全てのマスを空白にしますか？;"},
        {STATE_PLAY, pf::VK_F3, "ヒント|ヒントを使用しますか？;"},
        {STATE_PLAY, pf::VK_F4, "セーブ|現在の状態をセーブしますか？;"},
        {STATE_PLAY, pf::VK_F5, "ロード|前回セーブした所から始めますか？;"},
        {STATE_PLAY, pf::VK_F6, "OptionBox;"},
        {STATE_PLAY, pf::VK_ESCAPE, "セーブ|現在の状態をセーブしますか？;"},
        {STATE_PLAY, pf::VK_F7, "ExtrasBox;"},
        {STATE_PLAY, pf::VK_F8, "LibraryBox;"},
        {STATE_TITLE_MENU, pf::VK_F8, "LibraryBox;"},
        {STATE_PLAY, pf::VK_F9, ""},
        {STATE_STAGE_INTRO, pf::VK_F1, ""},
        {STATE_STAGE_INTRO, pf::VK_ESCAPE, ""},
        {STATE_COMPANY_LOGO, pf::VK_F1, ""},
        {STATE_FINISHED, pf::VK_F4, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> dialogs;
        // The dialogs are modal, so the driver cancels each one after noting its name; otherwise
        // nothing would end it.
        pf::testSetDialogDriver([&](pf::HWND dlg, const char* name) {
            dialogs.push_back(name);
            pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDCANCEL, 0);
        });
        // Escape in play brings up the close offer, where No would close the window and spoil the
        // remaining cases. Cancel keeps it open. In the other boxes No simply declines.
        pf::testQueueMessageBoxAnswer(c.key == pf::VK_ESCAPE ? pf::IDCANCEL : pf::IDNO);
        setGameState(c.state);
        // A key-up is still claimed with 1 for a key that is a shortcut in this state, although
        // the command is posted on the key-down alone.
        EXPECT_EQ(handleShortcutKey(pf::WM_KEYUP, c.key), c.shows.empty() ? 0 : 1) << c.state << " " << c.key;
        pf::pumpMessages();
        EXPECT_EQ(shown(dialogs), "") << "a key-up posts nothing";
        key(c.key);
        EXPECT_EQ(shown(dialogs), c.shows) << c.state << " " << c.key;
        EXPECT_TRUE(pf::isWindow(window));
        // The driver holds a reference to this pass's `dialogs`, so it must be gone before that
        // vector is destroyed.
        pf::testClearModalHooks();
    }
}

TEST_F(CommandsTest, EscapeOnTheTitleMenuClosesAtOnce) {
    setGameState(STATE_TITLE_MENU);
    key(pf::VK_ESCAPE);
    EXPECT_TRUE(pf::testTakeMessageBoxLog().empty());
    EXPECT_FALSE(pf::isWindow(window));
}

TEST_F(CommandsTest, PlayCommandsAreRefusedInEveryOtherState) {
    // The commands go straight to the window procedure here, past the shortcut table, so the
    // refusal has to come from the command handling itself. Help, About and the library are left
    // out because they do work outside play.
    const unsigned commands[] = {IDM_CLEARALL, IDM_SAVE, IDM_LOAD, IDM_EXIT, IDM_OPTIONS, IDM_HINT};
    for (int state : {STATE_TITLE_MENU, STATE_STAGE_SET_UP, STATE_STAGE_INTRO, STATE_HINT, STATE_STAGE_CLEAR,
                      STATE_STAGE_END, STATE_ENDING, STATE_FINISHED}) {
        for (unsigned id : commands) {
            std::vector<std::string> dialogs;
            pf::testSetDialogDriver([&](pf::HWND, const char* name) { dialogs.push_back(name); });
            setGameState(state);
            pf::sendMessage(window, pf::WM_COMMAND, id, 0);
            EXPECT_EQ(shown(dialogs), "") << state << " " << id;
            EXPECT_EQ(getGameState(), state);
            EXPECT_TRUE(pf::isWindow(window));
        }
    }
}

TEST_F(CommandsTest, AboutAndHelpWorkInEveryState) {
    const std::string module = gmlModuleDirectory();
    for (int state : {STATE_BOOT, STATE_TITLE_MENU, STATE_PLAY, STATE_FINISHED}) {
        setGameState(state);
        std::vector<std::string> dialogs;
        pf::testSetDialogDriver([&](pf::HWND dlg, const char* name) {
            dialogs.push_back(name);
            // Calling the dialog procedure directly, instead of sending it the message, lets its
            // result be checked: 1 says that it handled OK.
            EXPECT_EQ(aboutDialogProc(dlg, pf::WM_COMMAND, pf::IDOK, 0), 1);
        });
        // About is sent as a system command and Help as an ordinary one, so the two take different
        // branches of the window procedure.
        pf::sendMessage(window, pf::WM_SYSCOMMAND, IDM_ABOUT, 0);
        EXPECT_EQ(dialogs, std::vector<std::string>{"AboutBox"});
        pf::sendMessage(window, pf::WM_COMMAND, IDM_HELP, 0);
        auto help = pf::testTakeHelpLog();
        ASSERT_EQ(help.size(), 1u);
        // The help file is looked for in the module directory, not in the data directory that
        // holds the saves.
        EXPECT_EQ(help[0].path, module + "/moxbel32.hlp");
        EXPECT_EQ(help[0].command, pf::HELP_FINDER);
        EXPECT_EQ(help[0].owner, window);
        pf::testClearModalHooks();
    }
}

TEST_F(CommandsTest, CloseOfferByState) {
    struct Case { int state; bool offers; };
    const Case cases[] = {
        {STATE_COMPANY_LOGO, false}, {STATE_TITLE_SCROLL, false}, {STATE_TITLE_MENU, false},
        {STATE_ENDING, false}, {STATE_FINISHED, false},
        {STATE_STAGE_INTRO, true}, {STATE_PLAY, true}, {STATE_HINT, true}, {STATE_STAGE_CLEAR, true},
    };
    for (const Case& c : cases) {
        setGameState(c.state);
        pf::testQueueMessageBoxAnswer(pf::IDCANCEL);
        pf::sendMessage(window, pf::WM_SYSCOMMAND, pf::SC_CLOSE, 0);
        auto log = pf::testTakeMessageBoxLog();
        if (c.offers) {
            ASSERT_EQ(log.size(), 1u) << c.state;
            EXPECT_EQ(log[0].caption, "セーブ");
            EXPECT_EQ(log[0].text, SAVE_TEXT);
            EXPECT_EQ(log[0].type, pf::MB_YESNOCANCEL);
            EXPECT_EQ(log[0].owner, window);
            EXPECT_TRUE(pf::isWindow(window)) << "Cancel keeps the game running";
        } else {
            EXPECT_TRUE(log.empty()) << c.state;
            EXPECT_FALSE(pf::isWindow(window)) << c.state;
            // The window is really gone after a close without an offer, so the next case needs a
            // new one.
            restart();
        }
        pf::testClearModalHooks();
    }
}

TEST_F(CommandsTest, CloseAfterAClearedStageSavesTheNextStageBlank) {
    for (int state : {STATE_STAGE_END, STATE_STAGE_SET_UP}) {
        ASSERT_NO_FATAL_FAILURE(enterPlay(0));
        // Puts something on the old board. Without it the saved cells would be blank in any case
        // and the check below would prove nothing.
        ASSERT_EQ(handleMouse(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(0, 0)), 1);
        setStage(1);   // the stage-end step has moved the counter on
        setGameState(state);
        pf::testQueueMessageBoxAnswer(pf::IDYES);
        pf::sendMessage(window, pf::WM_SYSCOMMAND, pf::SC_CLOSE, 0);
        EXPECT_EQ(pf::testTakeMessageBoxLog().size(), 1u);
        EXPECT_FALSE(pf::isWindow(window));
        auto saved = readBytes(dir + "/user.dat");
        int w = 0, h = 0;
        // Read after the close, so this is the size of the picture that was current when the save
        // was written. The file has 4 bytes ahead of one byte per cell: a 20 x 15 picture would
        // give 4 + 300 = 304.
        getPictureSize(&w, &h);
        ASSERT_EQ(saved.size(), 4u + static_cast<std::size_t>(w * h)) << state;
        // The stage number is stored counting from 0 in the first two bytes, low byte first, so 1
        // stands for stage 2.
        EXPECT_EQ(core::readLe16(saved.data()), 1) << "stage 2 is saved";
        for (std::size_t i = 4; i < saved.size(); ++i) ASSERT_EQ(saved[i], CELL_BLANK) << i;
        // The second state must write its own file, not pass on the one left by the first.
        std::filesystem::remove(dir + "/user.dat");
        restart();
    }
}

TEST_F(CommandsTest, ExitOffersOnceAndClosesOnYesOrNo) {
    struct Case { int answer; bool closes; bool saves; };
    for (Case c : {Case{pf::IDCANCEL, false, false}, Case{pf::IDNO, true, false}, Case{pf::IDYES, true, true}}) {
        ASSERT_NO_FATAL_FAILURE(enterPlay(0));
        pf::testQueueMessageBoxAnswer(c.answer);
        pf::sendMessage(window, pf::WM_COMMAND, IDM_EXIT, 0);
        // Lets anything the exit has posted run before the boxes are counted, so that a second
        // offer on the way out would be seen.
        pf::pumpMessages();
        EXPECT_EQ(pf::testTakeMessageBoxLog().size(), 1u) << "never a second offer";
        EXPECT_EQ(!pf::isWindow(window), c.closes);
        EXPECT_EQ(std::filesystem::exists(dir + "/user.dat"), c.saves);
        std::filesystem::remove(dir + "/user.dat");
        if (c.closes) {
            restart();
        }
    }
}

TEST_F(CommandsTest, SaveLoadHintAndClearAll) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    // This cell tells the saved board from the cleared one in the steps that follow: saved filled,
    // cleared to blank, then filled again by the load.
    mouse(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(1, 0));
    ASSERT_NE(cell(1, 0), CELL_BLANK);
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    pf::sendMessage(window, pf::WM_COMMAND, IDM_SAVE, 0);
    EXPECT_TRUE(std::filesystem::exists(dir + "/user.dat"));

    pf::testQueueMessageBoxAnswer(pf::IDNO);
    pf::sendMessage(window, pf::WM_COMMAND, IDM_CLEARALL, 0);
    EXPECT_NE(cell(1, 0), CELL_BLANK) << "declined";
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    pf::sendMessage(window, pf::WM_COMMAND, IDM_CLEARALL, 0);
    EXPECT_EQ(cell(1, 0), CELL_BLANK);
    EXPECT_EQ(getGameState(), STATE_PLAY);

    pf::testQueueMessageBoxAnswer(pf::IDYES);
    pf::sendMessage(window, pf::WM_COMMAND, IDM_LOAD, 0);
    EXPECT_EQ(getGameState(), STATE_STAGE_INTRO);
    EXPECT_NE(cell(1, 0), CELL_BLANK) << "the saved board is back";

    // The load has left the game in the stage intro, where the hint command is refused, so play is
    // set by hand.
    setGameState(STATE_PLAY);
    pf::testQueueMessageBoxAnswer(pf::IDNO);
    pf::sendMessage(window, pf::WM_COMMAND, IDM_HINT, 0);
    EXPECT_EQ(getGameState(), STATE_PLAY);
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    pf::sendMessage(window, pf::WM_COMMAND, IDM_HINT, 0);
    EXPECT_EQ(getGameState(), STATE_HINT);

    setGameState(STATE_PLAY);
    std::filesystem::remove(dir + "/user.dat");
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    pf::sendMessage(window, pf::WM_COMMAND, IDM_LOAD, 0);
    EXPECT_EQ(getGameState(), STATE_PLAY) << "a failed load changes nothing";
}

TEST_F(CommandsTest, PadEditThatSolvesTheBoardEndsTheStage) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    ASSERT_NO_FATAL_FAILURE(allButOneFilled());
    padFill();
    EXPECT_EQ(getGameState(), STATE_STAGE_CLEAR);
}

// A box lets ticks run, and a joystick button still edits under it: the board can be completed
// and the stage move on before the player answers. Such a late Yes changes nothing.
TEST_F(CommandsTest, AnswersAfterTheStageMovedOnChangeNothing) {
    struct Case { unsigned command; bool nextStage; };
    const Case cases[] = {
        {IDM_HINT, false}, {IDM_HINT, true}, {IDM_LOAD, false}, {IDM_LOAD, true},
        {IDM_CLEARALL, false}, {IDM_CLEARALL, true}, {IDM_SAVE, false}, {IDM_SAVE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << (c.nextStage ? " next stage" : " clear scene"));
        ASSERT_NO_FATAL_FAILURE(enterPlay(0));
        // The save is made before the board is filled. If the late Yes did load it, the game would
        // go back to the intro with a blank board, and the snapshots would differ.
        if (c.command == IDM_LOAD) {
            pf::testQueueMessageBoxAnswer(pf::IDYES);
            pf::sendMessage(window, pf::WM_COMMAND, IDM_SAVE, 0);
            ASSERT_TRUE(std::filesystem::exists(dir + "/user.dat"));
            // Drops the box of the preparing save, so that the count below covers the tested
            // command alone.
            pf::testTakeMessageBoxLog();
        }
        ASSERT_NO_FATAL_FAILURE(allButOneFilled());
        Snapshot whenAnswered{};
        // The callback runs while the box is still open, and the Yes reaches the command after it
        // returns. All the progress made in here therefore falls between the question and its
        // answer.
        pf::testQueueMessageBoxAnswer(pf::IDYES, [&] {
            padFill();
            ASSERT_EQ(getGameState(), STATE_STAGE_CLEAR);
            tick(3);
            if (c.nextStage) {
                pf::testQueueMessageBoxAnswer(pf::IDOK);   // "次のステージに移ります"
                ASSERT_TRUE(tickUntil(STATE_PLAY));
                ASSERT_EQ(getStage(), 1);
                setCursor(0, 0);
                padFill();   // something on the new board that a late Clear all would take
            }
            // Taken last, just before the answer is given, and no tick follows, so any later
            // difference is the work of the command.
            whenAnswered = snapshot();
        });
        pf::sendMessage(window, pf::WM_COMMAND, c.command, 0);
        // With nextStage there are two boxes: the command's own and the notice of the next stage,
        // which opens while the first is still up.
        EXPECT_EQ(pf::testTakeMessageBoxLog().size(), c.nextStage ? 2u : 1u);
        EXPECT_TRUE(snapshot() == whenAnswered);
        EXPECT_EQ(getHintCount(), 0u);
        std::filesystem::remove(dir + "/user.dat");
        restart();
    }
}

TEST_F(CommandsTest, CloseOfferAnsweredAfterTheStageMovedOnSavesTheNextStageBlank) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    ASSERT_NO_FATAL_FAILURE(allButOneFilled());
    padFill();
    ASSERT_EQ(getGameState(), STATE_STAGE_CLEAR);
    // The offer is made in the clear scene of the first stage, but by the time Yes arrives the
    // game is setting up the second. The save must follow the state at the answer, not at the
    // question.
    pf::testQueueMessageBoxAnswer(pf::IDYES, [&] {
        pf::testQueueMessageBoxAnswer(pf::IDOK);   // "次のステージに移ります"
        ASSERT_TRUE(tickUntil(STATE_STAGE_SET_UP));
    });
    pf::sendMessage(window, pf::WM_SYSCOMMAND, pf::SC_CLOSE, 0);
    EXPECT_FALSE(pf::isWindow(window));
    auto saved = readBytes(dir + "/user.dat");
    int w = 0, h = 0;
    getPictureSize(&w, &h);
    ASSERT_EQ(saved.size(), 4u + static_cast<std::size_t>(w * h));
    EXPECT_EQ(core::readLe16(saved.data()), 1) << "stage 2 is saved";
    for (std::size_t i = 4; i < saved.size(); ++i) ASSERT_EQ(saved[i], CELL_BLANK) << i;
}

TEST_F(CommandsTest, MouseEditsPressAndDrag) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    // A filled cell holds fillIndex and a marked one fillIndex + 1.
    const std::uint8_t fill = currentPicture().fillIndex;
    EXPECT_EQ(mouse(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(0, 1)), 0);
    EXPECT_EQ(cell(0, 1), fill);
    // Moving inside the same cell edits nothing more; each new cell toggles by itself, once a stroke.
    auto p = cellPoint(0, 1);
    // x is the low word of the point, so adding 1 moves the mouse one pixel to the right.
    mouse(pf::WM_MOUSEMOVE, pf::MK_LBUTTON, p + 1);
    EXPECT_EQ(cell(0, 1), fill);
    mouse(pf::WM_MOUSEMOVE, pf::MK_LBUTTON, cellPoint(1, 1));
    EXPECT_EQ(cell(1, 1), fill);
    mouse(pf::WM_MOUSEMOVE, pf::MK_LBUTTON, cellPoint(0, 1));
    EXPECT_EQ(cell(0, 1), fill) << "a stroke edits each cell once: dragging back leaves it";
    // Right button marks.
    mouse(pf::WM_RBUTTONDOWN, pf::MK_RBUTTON, cellPoint(2, 1));
    EXPECT_EQ(cell(2, 1), fill + 1);
    mouse(pf::WM_MOUSEMOVE, pf::MK_RBUTTON, cellPoint(3, 1));
    EXPECT_EQ(cell(3, 1), fill + 1);
    // Both buttons, or a modifier, move the cursor and edit nothing.
    for (pf::WPARAM keys : {pf::MK_LBUTTON | pf::MK_RBUTTON, pf::MK_LBUTTON | pf::MK_SHIFT,
                            pf::MK_RBUTTON | pf::MK_CONTROL, pf::WPARAM{0}}) {
        // The cursor alternates between columns 4 and 5, so each move enters a new cell, which is
        // what would edit in a real drag.
        for (int col : {4, 5}) {
            mouse(pf::WM_MOUSEMOVE, keys, cellPoint(col, 2));
            // -2 is no cursor position, not even the -1 of a hidden cursor, so values left unset
            // would be noticed.
            int cc = -2, cr = -2;
            getCursor(&cc, &cr);
            EXPECT_EQ(cc, col);
            EXPECT_EQ(cr, 2);
            EXPECT_EQ(cell(col, 2), CELL_BLANK) << keys;
        }
    }
    // Releases are left to the default handling.
    EXPECT_EQ(handleMouse(pf::WM_LBUTTONUP, 0, cellPoint(5, 2)), 0);
    EXPECT_EQ(handleMouse(pf::WM_RBUTTONUP, 0, cellPoint(5, 2)), 0);
    // While the pop-up menu is tracked nothing reaches the board.
    setPopupOpen(1);
    EXPECT_EQ(handleMouse(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(6, 2)), 0);
    EXPECT_EQ(cell(6, 2), CELL_BLANK);
    // Must be reset before the next check, or the open menu would block that press and hide
    // whether the state does.
    setPopupOpen(0);
    // Outside play the board is not touched.
    setGameState(STATE_HINT);
    EXPECT_EQ(handleMouse(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(6, 2)), 0);
    EXPECT_EQ(cell(6, 2), CELL_BLANK);
}

TEST_F(CommandsTest, CornerPressOpensTheMenuAndNeverEdits) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    int a = 0, b = 0;
    getClueDepth(&a, &b);
    struct Case { int x, y; bool corner; };
    // The corner above the row clues and left of the column clues is a * 16 by b * 16 pixels. With
    // 5 slots and 4 rows, (79, 63) is its last pixel, while x = 80 or y = 64 is already outside.
    const Case cases[] = {{0, 0, true}, {a * 16 - 1, b * 16 - 1, true}, {a * 16, 0, false}, {0, b * 16, false}};
    for (const Case& c : cases) {
        for (unsigned msg : {pf::WM_LBUTTONDOWN, pf::WM_RBUTTONDOWN}) {
            std::vector<std::uint8_t> before(currentBoard().cells,
                                             currentBoard().cells + currentPicture().width * currentPicture().height);
            pf::testQueueMenuChoice(IDM_HINT);
            // The chosen hint command opens its box when the queue is pumped. No keeps the game in
            // play for the next press.
            pf::testQueueMessageBoxAnswer(pf::IDNO);
            pf::Point point{c.x, c.y};
            EXPECT_EQ(showPopupMenu(&point), c.corner ? 1 : 0) << c.x << "," << c.y;
            pf::pumpMessages();
            auto log = pf::testTakeMessageBoxLog();
            if (c.corner) {
                ASSERT_EQ(log.size(), 1u) << "the chosen item arrives as a command";
                EXPECT_EQ(log[0].caption, "ヒント");
                // The same press through the window procedure.
                pf::testQueueMenuChoice(0);
                mouse(msg, msg == pf::WM_LBUTTONDOWN ? pf::MK_LBUTTON : pf::MK_RBUTTON, pf::makeLParam(c.x, c.y));
                std::vector<std::uint8_t> after(currentBoard().cells, currentBoard().cells + before.size());
                EXPECT_EQ(after, before) << "a corner press never edits";
            } else {
                EXPECT_TRUE(log.empty());
            }
            EXPECT_EQ(isPopupOpen(), 0);
            pf::testClearModalHooks();
        }
    }
}

// A board scrolled to its end in a window taller than the rest of it: a click on the partly shown
// view row just past its last row, or right of its last column, edits nothing.
TEST_F(CommandsTest, ClickJustPastTheLastRowOrColumnOfAScrolledBoardEditsNothing) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(19));   // 35 x 35 with 13 clue slots and 10 clue rows
    pf::Rect client, frame;
    pf::getClientRect(window, &client);
    pf::getWindowRect(window, &frame);
    // moveWindow takes the outer size, so the borders are added to the wanted client size. A frame
    // 800 wide around a client of 784 has 16 of border, and 800 + 760 - 784 = 776 leaves a client
    // of 760.
    pf::moveWindow(window, frame.left, frame.top, frame.right - frame.left + 760 - client.right,
                   frame.bottom - frame.top + 600 - client.bottom, false);
    pf::getClientRect(window, &client);
    ASSERT_EQ(client.right, 760);
    ASSERT_EQ(client.bottom, 600);   // 47.5 view columns, 37.5 view rows
    ASSERT_EQ(onHScroll(pf::SB_THUMBPOSITION, 1), 1);
    ASSERT_EQ(onVScroll(pf::SB_THUMBPOSITION, 8), 1);
    int ox = 0, oy = 0;
    getBoardOrigin(&ox, &oy);
    // With this origin, board column 34 is shown at view column 13 + 34 - 1 = 46 and board row 34
    // at view row 10 + 34 - 8 = 36.
    ASSERT_EQ(ox, 1);
    ASSERT_EQ(oy, 8);
    // The last row is view row 36, the last column view column 46.
    const std::vector<std::uint8_t> before(currentBoard().cells, currentBoard().cells + 35 * 35);
    // The first point is in view row 37, which would be board row 37 + 8 - 10 = 35, one past the
    // last. The second is in view column 47, board column 35. Cells are stored row by row, so an
    // unchecked column 35 would land on the first cell of the next row.
    for (pf::LPARAM point : {pf::makeLParam(20 * 16 + 8, 37 * 16 + 4), pf::makeLParam(47 * 16 + 4, 20 * 16 + 8)}) {
        EXPECT_EQ(editCellAt(pf::loWord(point), pf::hiWord(point), 0), 0);
        mouse(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, point);
        mouse(pf::WM_MOUSEMOVE, pf::MK_RBUTTON, point);
        EXPECT_EQ(std::vector<std::uint8_t>(currentBoard().cells, currentBoard().cells + 35 * 35), before);
    }
    // The cells just inside still edit.
    mouse(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, pf::makeLParam(46 * 16 + 8, 36 * 16 + 8));
    EXPECT_NE(cell(34, 34), before[34 * 35 + 34]);
}

TEST_F(CommandsTest, MouseEditThatSolvesTheBoardEndsTheStage) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    const Picture& pic = currentPicture();
    for (int row = 0; row < pic.height; ++row)
        for (int col = 0; col < pic.width; ++col)
            if (inPicture(col, row)) {
                // The stage may not end before the last picture cell is filled, so play is checked
                // ahead of each press.
                ASSERT_EQ(getGameState(), STATE_PLAY);
                mouse(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(col, row));
            }
    EXPECT_EQ(getGameState(), STATE_STAGE_CLEAR);
}

TEST_F(CommandsTest, PlayStateReadsTheKeyboardOncePerTick) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    const std::uint8_t fill = currentPicture().fillIndex;
    setCursor(5, 5);
    // Left before Right, Up before Down: both set step only the first; a held direction repeats.
    gmlSetInput(PAD_LEFT | PAD_RIGHT | PAD_UP | PAD_DOWN);
    tick();
    int col, row;
    getCursor(&col, &row);
    EXPECT_EQ(col, 4);
    EXPECT_EQ(row, 4);
    // No new input is set: the same bits move the cursor again, from 4 to 3.
    tick();
    getCursor(&col, &row);
    EXPECT_EQ(col, 3) << "direction bits are not cleared";
    EXPECT_EQ(row, 3);
    // A fill edits once and clears the keyboard bits.
    gmlSetInput(PAD_BUTTON1 | PAD_RIGHT);
    tick();
    // The fill lands on the cell the cursor was on before the tick's move, (3, 3), not on (4, 3).
    EXPECT_EQ(cell(3, 3), fill);
    EXPECT_EQ(gmlGetInput(), 0);
    getCursor(&col, &row);
    EXPECT_EQ(col, 4) << "the direction read before the clear still moves";
    // Button 1 with button 2 marks; button 3 alone fills.
    gmlSetInput(PAD_BUTTON1 | PAD_BUTTON2);
    // The earlier fill cleared the Right bit as well, so the cursor is still on (4, 3) and the
    // mark goes there.
    tick();
    EXPECT_EQ(cell(4, 3), fill + 1);
    setCursor(6, 6);
    gmlSetInput(PAD_BUTTON3);
    tick();
    EXPECT_EQ(cell(6, 6), fill);
    // Without a cursor a button does nothing and stays set.
    setCursor(-1, -1);
    gmlSetInput(PAD_BUTTON1);
    tick();
    // The bits are cleared by an edit, and without a cursor there was none.
    EXPECT_EQ(gmlGetInput(), PAD_BUTTON1);
}
