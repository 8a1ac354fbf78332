// The one road of an edit: every input that changes cells (a click or a drag, a key or the
// joystick, undo, redo, clear-all) makes a move, and applyMove puts it on the board with all that
// follows it. What the road needs from the app is read once per input, into an EditContext.
#pragma once
#include <cstdint>

#include "core/moves.h"
#include "puzzle/board_layout.h"
#include "puzzle/view.h"

// The input's layout (computed once), its look (the extras that change the drawing) and whether
// sound effects play.
struct EditContext {
    BoardLayout layout;
    BoardLook look;
    bool soundOn = false;
};
// False (and `out` untouched) when no puzzle is loaded.
bool readEditContext(EditContext* out);

// A new edit is kept in the history's open step and sounds per changed cell; an undo writes the
// changes' `before` values last change first, a redo their `after` values first change first, and
// either sounds once, as its first written cell. A silent move makes no sound.
enum MoveWay : int { MOVE_EDIT = 0, MOVE_UNDO = 1, MOVE_REDO = 2 };

// The cells of the move written and redrawn, with their clue lines where the dimmed clues flip,
// and its sound; no flush. 1 when the move held a change.
int writeMove(const EditContext& c, const core::Move& move, MoveWay way);
// writeMove, then the flush that shows it, then the solved test, which starts the stage clear.
int applyMove(const EditContext& c, const core::Move& move, MoveWay way);

// One board cell (index row * width + col) written and redrawn, with its flipped clue lines.
void writeBoardCell(const EditContext& c, int index, std::uint8_t value);
// View cells [left, right) x [top, bottom) redrawn with the input's layout and look.
void redrawViewCells(const EditContext& c, int left, int top, int right, int bottom);
