// The player's edits during play, each kept as one undoable step: a press starts a stroke that
// the drag continues, a key or joystick edit is a step of its own. With one-state drags on, the
// first cell of a stroke decides what every further cell of it becomes. Each input makes one move
// and puts it on the board through applyMove (puzzle/apply_move.h).
#pragma once
#include "core/board_layout.h"

struct EditContext;

// The view cell under the pointer, with the input's context; mode 0 fills, 1 marks. Each returns
// 1 when a cell changed (and was flushed).
int strokeStart(const EditContext& c, core::ViewCell v, int mode);
int strokeEnter(const EditContext& c, core::ViewCell v, int mode);
void strokeEnd();
// The cell under the cursor.
int padEdit(int mode);
// Undo and redo during play: redraw, sound and the solved test, as an edit has them.
int undoEdit();
int redoEdit();
void resetPlayEdits();     // no stroke under way, as at start; the history is the puzzle's (tests)
