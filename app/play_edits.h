// The player's edits during play, each kept as one undoable step: a press starts a stroke that
// the drag continues, a key or joystick edit is a step of its own. With one-state drags on, the
// first cell of a stroke decides what every further cell of it becomes.
#pragma once

// Client pixels; mode 0 fills, 1 marks. Each returns 1 when a cell changed.
int strokeStart(int px, int py, int mode);
int strokeEnter(int px, int py, int mode);
void strokeEnd();
// View cell of the cursor.
int padEdit(int x, int y, int mode);
// Undo and redo during play: redraw, sound and the solved test, as an edit has them.
int undoEdit();
int redoEdit();
void resetPlayEdits();     // no stroke under way, as at start; the history is the puzzle's (tests)
