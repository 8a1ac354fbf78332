// What the puzzle and the scenes need from the game above them: the main window, the stage
// counter, the player's settings, where the data files live, and the flow's states (the title
// menu chooses the next one). The app fills it in before main runs; until then every answer is
// the harmless one (no window, stage 0, every setting off, no data file).
#pragma once
#include <string>

#include "platform/win.h"

enum GameStateValue : int {
    STATE_BOOT = 0, STATE_COMPANY_LOGO = 1, STATE_TITLE_SCROLL = 2, STATE_TITLE_MENU = 3,
    STATE_NEW_GAME = 10, STATE_CONTINUE_GAME = 13, STATE_TITLE_OPTIONS = 17, STATE_OPTIONS_OPEN = 18,
    STATE_QUIT_GAME = 19, STATE_STAGE_SET_UP = 20, STATE_STAGE_INTRO = 30, STATE_PLAY = 31,
    STATE_HINT = 32, STATE_STAGE_CLEAR = 40, STATE_STAGE_END = 41, STATE_ENDING_PREP = 90,
    STATE_ENDING = 91, STATE_FINISHED = 100,
};
enum ScenePhase : int { PHASE_ENTER = 0, PHASE_TICK = 1, PHASE_LEAVE = 2 };
enum SceneResult : int { SCENE_CONTINUE = 1, SCENE_DONE = 2 };
constexpr int STAGE_COUNT = 20;

struct GameContext {
    const char* title;                                   // the main window's caption
    pf::HWND (*mainWindow)();
    int (*stage)();
    int (*setStage)(int n);                              // returns the previous stage
    void (*setGameState)(int state);
    int (*soundOn)();
    int (*autoResizeOn)();
    int (*joystickUsed)();
    int (*dimSatisfiedCluesOn)();                        // an extra: clues of lines already right dimmed
    std::string (*dataFilePath)(const char* fileName);   // "<dir>/<name>"
    int (*darkFillsOn)();                                // an extra: filled cells drawn black
    void (*zoomForBoard)();                              // a new board is loaded, before its fit
};

const GameContext& game();
void setGameContext(const GameContext& context);
