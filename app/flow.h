// The timer-driven game-flow state machine and the stage counter.
#pragma once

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

enum MusicTrack : int { TRACK_OPENING = 0, TRACK_THINKING = 1, TRACK_CLEAR = 2, TRACK_ENDING = 3 };

int stepGame(unsigned timerId);
int setStage(int n);
int getStage();
int advanceStage();
int getScenePhase();
void setScenePhase(int phase);
bool tickCannotChangeAnything();   // the game timer's idle check
void resetFlow();          // back to the start state (tests)
