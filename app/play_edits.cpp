// Strokes, pad edits and undo/redo on top of the board's edit rules and its history.
#include "app/play_edits.h"

#include "app/extras.h"
#include "app/flow.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "puzzle/board.h"
#include "puzzle/history.h"
#include "puzzle/view.h"

namespace {

struct PlayEditsState {
    // The value the stroke's first edited cell took; -1 until a cell of the stroke has changed.
    int strokeTarget = -1;
};
PlayEditsState edits;

void viewCellOf(int px, int py, int* x, int* y) {
    int cw = 16, ch = 16;
    getViewCellSize(&cw, &ch);
    *x = px / cw;
    *y = py / ch;
}

// The cell's value after a successful edit becomes the stroke's target.
int editAndLearn(int x, int y, int mode) {
    if (!editCell(x, y, mode)) return 0;
    if (edits.strokeTarget < 0) edits.strokeTarget = cellValueAt(x, y);
    return 1;
}

int afterHistoryMove(int moved) {
    if (!moved) return 0;
    gmlFlush();
    if (isBoardSolved()) setGameState(STATE_STAGE_CLEAR);
    return 1;
}

}  // namespace

int strokeStart(int px, int py, int mode) {
    historyBeginStep();
    edits.strokeTarget = -1;
    int x = 0, y = 0;
    viewCellOf(px, py, &x, &y);
    return editAndLearn(x, y, mode);
}

int strokeEnter(int px, int py, int mode) {
    // A drag that began without a press here (or went on after an undo) opens its own step.
    if (!historyStepOpen()) {
        historyBeginStep();
        edits.strokeTarget = -1;
    }
    int x = 0, y = 0;
    viewCellOf(px, py, &x, &y);
    if (isOneStateDragsOn() && edits.strokeTarget >= 0) return editCellToward(x, y, mode, edits.strokeTarget);
    return editAndLearn(x, y, mode);
}

void strokeEnd() {
    historyEndStep();
    edits.strokeTarget = -1;
}

int padEdit(int x, int y, int mode) {
    historyBeginStep();
    const int changed = editCell(x, y, mode);
    historyEndStep();
    return changed;
}

int undoEdit() {
    edits.strokeTarget = -1;
    return afterHistoryMove(historyUndo());
}

int redoEdit() {
    edits.strokeTarget = -1;
    return afterHistoryMove(historyRedo());
}

void resetPlayEdits() { edits = PlayEditsState{}; }
