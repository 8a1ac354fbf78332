// The game flow: one step of the state machine per 100 ms tick, the play state and the stage
// counter.
#include "app/flow.h"

#include <string>

#include "app/play_clock.h"
#include "app/library_dialog.h"
#include "app/library_play.h"
#include "app/play_edits.h"
#include "app/settings.h"
#include "app/settings_dialogs.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "puzzle/board.h"
#include "puzzle/progress.h"
#include "puzzle/board_window.h"
#include "puzzle/stage.h"
#include "scenes/opening.h"
#include "scenes/stage_scenes.h"
#include "platform/texts.h"

namespace {

struct FlowState {
    int gameState = STATE_BOOT;
    int stage = 0;
    int scenePhase = PHASE_ENTER;
    bool skipIntro = false;   // the player asked to skip the logo or the slide
};
FlowState state;

void startTrack(int track) {
    if (isMusicOn()) gmlPlayMusic(track, PLAY_LOOPED);
}

void stopMusic() {
    if (isMusicOn()) gmlPlayMusic(0, PLAY_STOP);
}

// Runs one step of a scene; true when the scene reported done (the phase is then back to enter).
bool runScene(int (*scene)(int)) {
    state.scenePhase = scene(state.scenePhase);
    if (state.scenePhase != SCENE_DONE) return false;
    state.scenePhase = PHASE_ENTER;
    return true;
}

// The box's text, with the stage's time under it when the clock is shown.
std::string stageEndText(const char* text) {
    const std::string clockLine = stageEndClockLine();
    return clockLine.empty() ? std::string(text) : std::string(text) + "\n" + clockLine;
}

// Leaves an opening scene that has been entered and goes to the title menu.
void skipToTitleMenu(int (*scene)(int)) {
    state.skipIntro = false;
    if (state.scenePhase != PHASE_ENTER) scene(PHASE_LEAVE);
    state.scenePhase = PHASE_ENTER;
    setGameState(STATE_TITLE_MENU);
}

void endOfStage() {
    setGameState(STATE_STAGE_END);
    advanceStage();
    if (getStage() >= STAGE_COUNT) {
        pf::messageBox(getMainWindow(), stageEndText(pf::tr("エンディングに移ります")).c_str(), "Moxbel", pf::MB_OK);
        state.scenePhase = PHASE_ENTER;
        setGameState(STATE_ENDING_PREP);
    } else {
        pf::messageBox(getMainWindow(), stageEndText(pf::tr("次のステージに移ります")).c_str(), "Moxbel", pf::MB_OK);
        state.scenePhase = PHASE_ENTER;
        setGameState(STATE_STAGE_SET_UP);
    }
}

void playTick() {
    std::uint16_t bits = gmlGetInput();
    if (bits == 0 && isJoystickUsed()) bits = gmlReadJoystick(nullptr, 0, 1);

    bool edited = false;
    int cx = 0, cy = 0;
    if ((bits & PAD_BUTTONS) && getCursorCell(&cx, &cy)) {
        edited = padEdit(cx, cy, (bits & PAD_BUTTON2) ? 1 : 0) != 0;
        gmlForgetReadInput();
    }

    bool moved = false;
    if (bits & PAD_DIRECTIONS) {
        if (bits & PAD_LEFT) moved |= stepCursor(PAD_LEFT) != 0;
        else if (bits & PAD_RIGHT) moved |= stepCursor(PAD_RIGHT) != 0;
        if (bits & PAD_UP) moved |= stepCursor(PAD_UP) != 0;
        else if (bits & PAD_DOWN) moved |= stepCursor(PAD_DOWN) != 0;
    }

    if (edited || moved) gmlFlush();
    if (edited && isBoardSolved()) setGameState(STATE_STAGE_CLEAR);
}

}  // namespace

int stepGame(unsigned timerId) {
    if ((timerId & 0xFFFF) != GAME_TIMER_ID) return 0;
    switch (getGameState()) {
        case STATE_BOOT:
            state.scenePhase = PHASE_ENTER;
            setGameState(STATE_COMPANY_LOGO);
            // A puzzle file named on the command line is played at once; after it, the title menu.
            if (const std::string path = takeStartupPuzzleFile(); !path.empty()) playPuzzleFileNow(path);
            break;
        case STATE_COMPANY_LOGO:
            if (state.skipIntro) {
                skipToTitleMenu(sceneCompany);
                startTrack(TRACK_OPENING);
            } else if (runScene(sceneCompany)) {
                startTrack(TRACK_OPENING);
                setGameState(STATE_TITLE_SCROLL);
            }
            break;
        case STATE_TITLE_SCROLL:
            if (state.skipIntro) skipToTitleMenu(sceneTitle);
            else if (runScene(sceneTitle)) setGameState(STATE_TITLE_MENU);
            break;
        case STATE_TITLE_MENU:
            runScene(sceneTitleMenu);   // the scene writes its successor itself
            break;
        case STATE_NEW_GAME:
            prepareBoardWindow();
            setHintCount(0);
            setGameState(STATE_STAGE_SET_UP);
            break;
        case STATE_CONTINUE_GAME:
            prepareBoardWindow();
            if (loadProgressAndTime()) {
                stopMusic();
                setGameState(STATE_STAGE_INTRO);
            } else {
                setGameState(STATE_STAGE_SET_UP);
            }
            break;
        case STATE_TITLE_OPTIONS:
            setGameState(STATE_OPTIONS_OPEN);
            if (runOptionsDialog()) applyMusicRule(TRACK_OPENING);
            setGameState(STATE_TITLE_MENU);
            break;
        case STATE_QUIT_GAME:
            pf::destroyWindow(getMainWindow());
            break;
        case STATE_STAGE_SET_UP:
            setUpStage();
            startStageClock();
            setGameState(STATE_STAGE_INTRO);
            break;
        case STATE_STAGE_INTRO:
            if (state.scenePhase == PHASE_ENTER) stopMusic();
            if (runScene(sceneStageIntro)) {
                startTrack(TRACK_THINKING);
                setGameState(STATE_PLAY);
            }
            break;
        case STATE_PLAY:
            playTick();
            break;
        case STATE_HINT:
            if (runScene(sceneHint)) setGameState(STATE_PLAY);
            break;
        case STATE_STAGE_CLEAR:
            if (state.scenePhase == PHASE_ENTER) {
                if (!isLibraryPlay()) recordStageClear();   // kept whether the clock is shown or not
                startTrack(TRACK_CLEAR);
            }
            if (runScene(sceneClear)) {
                if (isLibraryPlay()) finishLibraryClear();
                else endOfStage();
            }
            break;
        case STATE_ENDING_PREP:
            fixWindowFrame();
            state.scenePhase = PHASE_ENTER;
            setGameState(STATE_ENDING);
            break;
        case STATE_ENDING:
            if (state.scenePhase == PHASE_ENTER) startTrack(TRACK_ENDING);
            if (runScene(sceneFinal)) setGameState(STATE_FINISHED);
            break;
        default:   // the dialog, stage-end and finished states, and values without an action: idle
            break;
    }
    return 1;
}

// Whether the next tick, with the input as it stands, could change nothing at all. True only where
// that is plain from the tick's code above: the idle states ignore the input; the entered title
// menu and the play state read the keyboard (a tap not yet read counts) and the joystick when it
// is in use, and do nothing when both are silent.
bool tickCannotChangeAnything() {
    switch (getGameState()) {
        case STATE_OPTIONS_OPEN:
        case STATE_STAGE_END:
        case STATE_FINISHED:
            return true;
        case STATE_TITLE_MENU:
            if (state.scenePhase == PHASE_ENTER) return false;   // the menu has still to be drawn
            return gmlPeekInput() == 0 && !isJoystickUsed();
        case STATE_PLAY:
            return gmlPeekInput() == 0 && !isJoystickUsed();
        default:
            return false;
    }
}

int requestIntroSkip() {
    if (state.gameState != STATE_COMPANY_LOGO && state.gameState != STATE_TITLE_SCROLL) return 0;
    state.skipIntro = true;
    pf::wakeTimers(getMainWindow());
    return 1;
}

int getGameState() { return state.gameState; }

void setGameState(int next) {
    state.gameState = next;
    pf::wakeTimers(getMainWindow());   // the next tick may do something now
    noteClockEvent();                  // play starts or stops the clock
}

int setStage(int n) {
    int previous = state.stage;
    state.stage = n;
    return previous;
}

int getStage() { return state.stage; }

int advanceStage() { return state.stage++; }

int getScenePhase() { return state.scenePhase; }

void setScenePhase(int phase) {
    state.scenePhase = phase;
    pf::wakeTimers(getMainWindow());
}

void resetFlow() { state = FlowState{}; }
