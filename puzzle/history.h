// Undo and redo of the player's edits during play. A step is every cell one action changed
// (a click, a whole drag, a key or joystick edit, clear-all), each with its value before and
// after. The history belongs to the stage on the board and is never saved.
#pragma once
#include <cstdint>

#include "core/moves.h"

// Beyond this many steps the oldest ones are forgotten.
constexpr int HISTORY_MAX_STEPS = core::HISTORY_MAX_MOVES;

void historyReset();
// Closes a step that is still open and opens a new one. A silent step (clear-all) is undone and
// redone without a sound, as the command itself makes none.
void historyBeginStep(int silent = 0);
// Closes the open step; a step that changed nothing is dropped and leaves the redo steps alone.
void historyEndStep();
int historyStepOpen();
// One cell of the open step (a step is opened if none is). index is row * width + col.
void historyRecord(int index, std::uint8_t before, std::uint8_t after);
int historyCanUndo();
int historyCanRedo();
// Put the board back as it was before the last step, or redo the last undone step: the cells
// are written and redrawn and the step's sound plays. 1 if there was a step, else 0.
int historyUndo();
int historyRedo();
