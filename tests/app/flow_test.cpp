// The game flow's states, its end-of-stage decisions and its music cues.
#include "tests/app/game_fixture.h"
#include "tests/support/mci_recorder.h"

using testgame::GameTest;

namespace {

// Fixture for tests that put the flow into a state and phase directly, then send ticks and look at
// where it went. The music recorder is hooked in by install(), which a test calls after start()
// when it wants to see the commands.
class FlowTest : public GameTest {
protected:
    testsupport::MciRecorder mci{testsupport::MciRecorder::LATER};
};

}  // namespace

// Entering a state takes a tick of its own: the first tick leaves boot and sets the logo with
// PHASE_ENTER, and the second runs the logo's entry, after which the phase is SCENE_CONTINUE.
TEST_F(FlowTest, BootEntersTheLogoOnTheSecondTick) {
    start();
    tick();
    EXPECT_EQ(getGameState(), STATE_COMPANY_LOGO);
    EXPECT_EQ(getScenePhase(), PHASE_ENTER);
    tick();
    EXPECT_EQ(getGameState(), STATE_COMPANY_LOGO);
    EXPECT_EQ(getScenePhase(), SCENE_CONTINUE);
}

TEST_F(FlowTest, OpeningRunsToTheTitleMenuAndStartsTheOpeningMusic) {
    start();
    mci.install();
    tick(1 + 1 + 104);   // boot, logo entered, its 104 ticks
    EXPECT_EQ(getGameState(), STATE_TITLE_SCROLL);
    EXPECT_EQ(getScenePhase(), PHASE_ENTER);
    // Without a music device no play command is expected, so the count depends on the machine the
    // test runs on.
    EXPECT_EQ(mci.plays("GML_MIDIOUT0"), gmlHasMusicDevice() ? 1 : 0);
    // 21 ticks in all: the last one finds the scroll done and moves on to the menu.
    tick(1 + 19 + 1);    // entered, 19 moving ticks, the end
    EXPECT_EQ(getGameState(), STATE_TITLE_MENU);
    tick(3);
    EXPECT_EQ(getGameState(), STATE_TITLE_MENU) << "the menu waits for a choice";
}

// The flow's calls with music on and a music device: the stage intro stops what plays, OK in the
// title menu's Options restarts the title music, the ending first fixes the window's frame.
TEST_F(FlowTest, StageIntroOptionsAndEndingMakeTheirCalls) {
    start();
    setOptions(1, 0, 0);
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    mci.install();
    // Gives the stage intro something to stop. The log is cleared afterwards, so that this track's
    // own commands are not counted.
    gmlPlayMusic(TRACK_THINKING, PLAY_LOOPED);
    mci.commands.clear();
    setGameState(STATE_STAGE_INTRO);
    setScenePhase(PHASE_ENTER);
    tick();
    // Comparing the whole list also shows that the intro starts no track of its own.
    EXPECT_EQ(mci.commands, (std::vector<std::string>{"stop GML_MIDIOUT1"}));

    mci.commands.clear();
    setGameState(STATE_TITLE_OPTIONS);
    setScenePhase(SCENE_CONTINUE);
    pf::testSetDialogDriver([](pf::HWND dlg, const char*) {
        pf::checkDlgButton(dlg, IDC_MUSIC, 1);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
    });
    tick();
    EXPECT_EQ(mci.plays("GML_MIDIOUT0"), 1) << "the title music, track 0";
    // The restart is a single play command, with no stop before it.
    EXPECT_EQ(mci.commands.size(), 1u);
    // Removes the driver, so that the ending part runs without it.
    pf::testSetDialogDriver(nullptr);

    // Reads the style afresh on each call, as the same window is looked at before and after the
    // ending is prepared.
    const auto style = [&] { return std::uint32_t(pf::getWindowLong(window, pf::GWL_STYLE)); };
    const std::uint32_t sizing = pf::WS_VSCROLL | pf::WS_HSCROLL | pf::WS_THICKFRAME | pf::WS_MAXIMIZEBOX;
    // Without a sizing bit set at this point, the zero expected at the end would prove nothing.
    ASSERT_NE(style() & sizing, 0u) << "the board window has a sizing frame and bars";
    setStage(STAGE_COUNT);
    setGameState(STATE_ENDING_PREP);
    tick();
    EXPECT_EQ(getGameState(), STATE_ENDING);
    EXPECT_EQ(style() & sizing, 0u) << "fixed before the ending is entered";
}

TEST_F(FlowTest, NoMusicCueWhenMusicIsOff) {
    start();
    // The first argument is music; the others stay on to show that they do not bring a cue.
    setOptions(0, 1, 1);
    mci.install();
    // The same 106 ticks after which the opening test expects the title music.
    tick(1 + 1 + 104);
    EXPECT_EQ(getGameState(), STATE_TITLE_SCROLL);
    EXPECT_TRUE(mci.commands.empty());
}

TEST_F(FlowTest, EndOfStageDecidesBetweenTheNextStageAndTheEnding) {
    start();
    struct Case { int stageBefore; const char* text; int next; };
    // Stages count from 0. Leaving 18 gives 19, which is still a stage to set up; leaving 19 gives
    // 20, and the flow turns to the ending.
    const Case cases[] = {
        {0, "次のステージに移ります", STATE_STAGE_SET_UP},
        {18, "次のステージに移ります", STATE_STAGE_SET_UP},
        {19, "エンディングに移ります", STATE_ENDING_PREP},   // the twentieth stage
    };
    for (const Case& c : cases) {
        setStage(c.stageBefore);
        setGameState(STATE_STAGE_CLEAR);
        setScenePhase(PHASE_ENTER);
        // The answer has to be queued before the ticks, because the box is modal and is answered
        // within the tick that opens it.
        pf::testQueueMessageBoxAnswer(pf::IDOK);
        ASSERT_TRUE(tickUntil(c.next, 200)) << c.stageBefore;
        EXPECT_EQ(getStage(), c.stageBefore + 1);
        EXPECT_EQ(getScenePhase(), PHASE_ENTER);
        // Taking the log also empties it, so each case finds just its own box.
        auto log = pf::testTakeMessageBoxLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].text, c.text);
        EXPECT_EQ(log[0].caption, "Moxbel");
        EXPECT_EQ(log[0].type, pf::MB_OK);
        EXPECT_EQ(log[0].owner, window);
    }
}

TEST_F(FlowTest, IdleStatesDoNothing) {
    start();
    // The casts give the braced list one element type, int, together with the bare 55.
    for (int state : {int(STATE_OPTIONS_OPEN), int(STATE_STAGE_END), int(STATE_FINISHED), 55}) {
        setGameState(state);
        tick(5);
        EXPECT_EQ(getGameState(), state);
    }
    EXPECT_TRUE(pf::isWindow(window));
}

// A key pressed and released between two ticks acts on the next tick, once.
TEST_F(FlowTest, KeyTapsShorterThanATickAct) {
    start();
    enterPlay(0);
    // Both messages go in with no tick between them, so the key is already up when the flow next
    // reads the input.
    auto tap = [&](unsigned vk) {
        pf::sendMessage(window, pf::WM_KEYDOWN, vk, 0);
        pf::sendMessage(window, pf::WM_KEYUP, vk, 0);
    };
    // Counts filled cells; a marked cell holds another value and is left out.
    auto filled = [&] {
        const Picture& p = currentPicture();
        const std::uint8_t* cells = currentBoard().cells;
        return std::count(cells, cells + p.width * p.height, p.fillIndex);
    };
    int x0 = 0, y0 = 0, x = 0, y = 0;
    getClueDepth(&x0, &y0);
    // Cursor coordinates include the clue area, so the clue depth is added to reach the picture.
    ASSERT_EQ(moveCursor(x0 + 1, y0 + 1), 1);
    // From here x0 and y0 no longer hold the clue depth but the cursor's cell, the base for the
    // check after the Right key.
    ASSERT_EQ(getCursorCell(&x0, &y0), 1);
    tap(pf::VK_SPACE);
    tick();
    EXPECT_EQ(filled(), 1) << "the tapped Space filled the cell";
    tap(pf::VK_RIGHT);
    // Three ticks and still one step: a tap is used up by the tick that reads it and does not
    // repeat.
    tick(3);
    ASSERT_EQ(getCursorCell(&x, &y), 1);
    EXPECT_EQ(x, x0 + 1) << "the tapped Right moved the cursor once";
    EXPECT_EQ(y, y0);
}

// Where a tick cannot change anything the game timer may rest: the idle states whatever the
// input, the entered title menu and play only with no key down or tapped and no joystick.
TEST_F(FlowTest, TicksThatCannotChangeAnything) {
    start();
    enum Input { NONE, HELD, TAPPED };
    struct Case { int state; int phase; Input input; int joystick; bool idle; };
    // Phases matter for the title menu, whose entry still has to run in PHASE_ENTER. Play counts
    // as idle in PHASE_ENTER, the phase in which enterPlay() leaves it. The idle states are given
    // held or tapped keys and a joystick to show that input makes no difference there.
    const Case cases[] = {
        {STATE_TITLE_MENU, SCENE_CONTINUE, NONE, 0, true},  {STATE_TITLE_MENU, PHASE_ENTER, NONE, 0, false},
        {STATE_TITLE_MENU, SCENE_CONTINUE, HELD, 0, false}, {STATE_TITLE_MENU, SCENE_CONTINUE, TAPPED, 0, false},
        {STATE_TITLE_MENU, SCENE_CONTINUE, NONE, 1, false}, {STATE_PLAY, PHASE_ENTER, NONE, 0, true},
        {STATE_PLAY, PHASE_ENTER, HELD, 0, false},          {STATE_PLAY, PHASE_ENTER, TAPPED, 0, false},
        {STATE_PLAY, PHASE_ENTER, NONE, 1, false},          {STATE_OPTIONS_OPEN, PHASE_ENTER, HELD, 1, true},
        {STATE_STAGE_END, PHASE_ENTER, TAPPED, 1, true},    {STATE_FINISHED, PHASE_ENTER, HELD, 1, true},
        {STATE_BOOT, PHASE_ENTER, NONE, 0, false},          {STATE_COMPANY_LOGO, SCENE_CONTINUE, NONE, 0, false},
        {STATE_TITLE_SCROLL, SCENE_CONTINUE, NONE, 0, false}, {STATE_STAGE_INTRO, SCENE_CONTINUE, NONE, 0, false},
        {STATE_HINT, SCENE_CONTINUE, NONE, 0, false},       {STATE_STAGE_CLEAR, SCENE_CONTINUE, NONE, 0, false},
        {STATE_ENDING, SCENE_CONTINUE, NONE, 0, false},     {STATE_TITLE_OPTIONS, SCENE_CONTINUE, NONE, 0, false},
    };
    for (const Case& c : cases) {
        setGameState(c.state);
        setScenePhase(c.phase);
        setJoystickUse(c.joystick);
        // Drops the key that the previous row left held or tapped.
        gmlSetInput(0);
        // A tap begins as a press too, so both kinds of input send the key down; TAPPED adds the
        // release, with no read between.
        if (c.input != NONE) gmlKeyEvent(pf::WM_KEYDOWN, pf::VK_LEFT);
        if (c.input == TAPPED) gmlKeyEvent(pf::WM_KEYUP, pf::VK_LEFT);
        // Only the question is asked and no tick is sent, so a row cannot move the flow for the
        // next one.
        EXPECT_EQ(tickCannotChangeAnything(), c.idle) << c.state << " phase " << c.phase << " input " << c.input << " joystick " << c.joystick;
    }
    setJoystickUse(0);
    gmlSetInput(0);
}

TEST_F(FlowTest, NewGameAndContinueWithoutSaveBothSetUpStageOne) {
    start();
    // A count other than 0, so that the 0 below shows that a new game clears it.
    setHintCount(7);
    setGameState(STATE_NEW_GAME);
    tick();
    EXPECT_EQ(getGameState(), STATE_STAGE_SET_UP);
    EXPECT_EQ(getHintCount(), 0);
    setGameState(STATE_CONTINUE_GAME);   // no user.dat in the data directory
    tick();
    EXPECT_EQ(getGameState(), STATE_STAGE_SET_UP);
    EXPECT_EQ(getStage(), 0);
    // Setting up the stage takes a tick of its own, which leads on to the intro.
    tick();
    EXPECT_EQ(getGameState(), STATE_STAGE_INTRO);
}

TEST_F(FlowTest, ContinueKeepsTheSavedBoardThroughTheStageIntro) {
    start();
    ASSERT_NO_FATAL_FAILURE(enterPlay(2));
    int slots = 0, clueRows = 0;
    getClueDepth(&slots, &clueRows);
    // Two different edits, so that the saved board holds more than blank cells.
    ASSERT_EQ(editCell(slots + 3, clueRows + 4, 0), 1);
    ASSERT_EQ(editCell(slots + 5, clueRows + 1, 1), 1);
    // A copy, because freePuzzle() ends the loaded puzzle before the comparison.
    const std::vector<std::uint8_t> saved(currentBoard().cells, currentBoard().cells + 20 * 20);
    setHintCount(4);
    ASSERT_EQ(saveProgress(), 1);
    // A fresh run: the title menu's Continue.
    freePuzzle();
    // Clears the stage and the hint count, so that the 2 and the 4 found later must come from the
    // save.
    setStage(0);
    setHintCount(0);
    setGameState(STATE_CONTINUE_GAME);
    tick();
    // With a save, Continue goes straight to the intro; without one it passes through
    // STATE_STAGE_SET_UP.
    ASSERT_EQ(getGameState(), STATE_STAGE_INTRO);
    ASSERT_TRUE(tickUntil(STATE_PLAY, 100));
    EXPECT_EQ(getStage(), 2);
    EXPECT_EQ(getHintCount(), 4);
    int w = 0, h = 0;
    getPictureSize(&w, &h);
    // Stops the test before the comparison if the size differs, since w * h cells are read from
    // the board there.
    ASSERT_EQ(w * h, 20 * 20);
    EXPECT_EQ(std::vector<std::uint8_t>(currentBoard().cells, currentBoard().cells + w * h), saved);
}

TEST_F(FlowTest, TitleOptionsIdlesWhileTheDialogIsOpenAndReturnsToTheMenu) {
    start();
    setGameState(STATE_TITLE_OPTIONS);
    setScenePhase(SCENE_CONTINUE);
    int stateInside = -1;
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
        stateInside = getGameState();
        // The state is already STATE_OPTIONS_OPEN, which idles, so these nested ticks do not run
        // the title options again.
        tick(3);   // ticks that arrive while the dialog is open
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDCANCEL, 0);
    });
    tick();
    EXPECT_EQ(stateInside, STATE_OPTIONS_OPEN);
    EXPECT_EQ(getGameState(), STATE_TITLE_MENU);
    EXPECT_EQ(getScenePhase(), SCENE_CONTINUE) << "the menu goes on without being entered again";
}

TEST_F(FlowTest, QuitStateDestroysTheWindow) {
    start();
    setGameState(STATE_QUIT_GAME);
    tick();
    EXPECT_FALSE(pf::isWindow(window));
    // The quit request is looked at after the queue has been pumped, not straight after the window
    // is destroyed.
    pf::pumpMessages();
    EXPECT_TRUE(pf::quitRequested());
}

// Both setters return the stage as it was before the call: setStage(5) gives 0, then
// advanceStage() gives 5 and leaves 6. No started game is needed.
TEST_F(FlowTest, StageCounter) {
    EXPECT_EQ(getStage(), 0);
    EXPECT_EQ(setStage(5), 0);
    EXPECT_EQ(advanceStage(), 5);
    EXPECT_EQ(getStage(), 6);
}

// Shift marks at the next read; Space pressed while Shift is held fills, and on the marked cell
// that blanks it. Both pressed before one read mark once.
TEST_F(FlowTest, ShiftWithSpaceOnTheKeyboard) {
    start();
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    // A marked cell holds the index just after the fill colour's.
    const std::uint8_t marked = static_cast<std::uint8_t>(currentPicture().fillIndex + 1);
    // The keys pressed before one tick, and what the cell must hold after that tick.
    struct Step { std::vector<unsigned> down; std::uint8_t after; };
    // Each case has its own column in the top row, so it begins on a blank cell.
    struct Case { const char* name; int col; std::vector<Step> steps; };
    const Case cases[] = {
        {"Shift, then Space", 0, {{{pf::VK_SHIFT}, marked}, {{pf::VK_SPACE}, CELL_BLANK}}},
        {"Shift and Space in one tick", 1, {{{pf::VK_SHIFT, pf::VK_SPACE}, marked}}},
        {"Space and Shift in one tick", 2, {{{pf::VK_SPACE, pf::VK_SHIFT}, marked}}},
    };
    for (const Case& c : cases) {
        // A move without a button puts the cursor on the case's cell and edits nothing, as the
        // next check confirms.
        pf::sendMessage(window, pf::WM_MOUSEMOVE, 0, cellPoint(c.col, 0));
        ASSERT_EQ(cell(c.col, 0), CELL_BLANK) << c.name;
        for (const Step& s : c.steps) {
            // Keys stay down from step to step. In the first case Shift marks the cell, and Space
            // then arrives with Shift still held: it acts as a fill on a marked cell and blanks
            // it.
            for (unsigned key : s.down) pf::sendMessage(window, pf::WM_KEYDOWN, key, 0);
            tick();
            EXPECT_EQ(cell(c.col, 0), s.after) << c.name;
        }
        // Both keys are released and a tick reads that, so the next case does not begin with a key
        // held.
        pf::sendMessage(window, pf::WM_KEYUP, pf::VK_SHIFT, 0);
        pf::sendMessage(window, pf::WM_KEYUP, pf::VK_SPACE, 0);
        tick();
    }
}
