// The timer-driven game-flow state machine and the stage counter.
#pragma once
#include "puzzle/game_context.h"   // the states, scene phases and STAGE_COUNT

enum MusicTrack : int { TRACK_OPENING = 0, TRACK_THINKING = 1, TRACK_CLEAR = 2, TRACK_ENDING = 3 };

int stepGame(unsigned timerId);
int getGameState();
void setGameState(int state);
int setStage(int n);
int getStage();
int advanceStage();
int getScenePhase();
void setScenePhase(int phase);
// A click, Space or Return during the company logo or the title's slide: the next tick leaves the
// scene and goes straight to the title menu (the opening tune starts as after the logo). Returns
// 1 when the request was taken (in those two states), else 0.
int requestIntroSkip();
bool tickCannotChangeAnything();   // the game timer's idle check
void resetFlow();          // the boot state, stage 0 and a scene to enter, as at start (tests)
