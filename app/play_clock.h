// The stage clock: how long the puzzle on the board has been in play. It runs only while the
// player can play (the play state and the hint scene, the window shown and focused, no box, dialog
// or menu open) and reads the platform's monotonic clock. Its time is saved beside the save slot,
// the stage's record is updated on each clear, and when the player asks for it the time follows
// the stage number in the caption.
#pragma once
#include <string>

constexpr unsigned CLOCK_TIMER_ID = 2;   // the caption's once-a-second timer, only while it shows
// The time of the saved stage: beside user.dat, whose format stays as it is.
constexpr const char* STAGE_TIME_FILE_NAME = "usertime.ini";

// "0:07", "4:07", "1:02:03": whole seconds, hours only when needed.
std::string formatPlayTime(long long millis);

// A stage freshly set up: no time yet, and its hints are counted from the game's count now.
void startStageClock();
// Something that may start or stop the clock happened: the game state, the window's state, the
// focus (boxes, dialogs and menus take it), or the extra was switched.
void noteClockEvent();
void noteClockFocus(bool focused);
// The extra was switched: the caption with or without the time.
void clockShownChanged();
long long stageMillis();        // time in play on the stage on the board, up to now
int isStageTimeMeasured();      // 0 after continuing a save that had no time beside it
int stageHintsUsed();           // hints taken on this stage
// The caption timer's tick; 1 when the id was the clock's.
int onClockTimer(unsigned timerId);

// Save and load with the time of the stage; the results are those of user.dat.
int saveProgressAndTime();
int loadProgressAndTime();

// At the clear: the stage's record updated, its outcome kept for the stage-end box.
void recordStageClear();
// The line the stage-end box adds ("4:07 — 新記録"); empty while the clock is hidden.
std::string stageEndClockLine();

void resetPlayClock();
