// The undo history of the stage on the board: core's history of moves, written back through the
// board so that every change is redrawn.
#include "puzzle/history.h"

#include "puzzle/board.h"
#include "puzzle/picture.h"
#include "puzzle/stage_state.h"

namespace {

core::History& history() { return stageState().history; }

bool boardHolds(int index) {
    if (!isPuzzleLoaded()) return false;
    const Picture& pic = currentPicture();
    return index >= 0 && index < pic.width * pic.height;
}

// Writes one side of a move. The sound is the one the edit to the first cell's new value makes.
int apply(const core::Move* move, bool forward) {
    if (!move) return 0;
    const int n = static_cast<int>(move->changes.size());
    for (int k = 0; k < n; ++k) {
        const core::CellChange& c = move->changes[forward ? k : n - 1 - k];
        if (boardHolds(c.index)) setBoardCell(c.index, forward ? c.after : c.before);
    }
    if (!move->silent && n > 0) {
        const core::CellChange& first = move->changes[forward ? 0 : n - 1];
        playCellSound(forward ? first.after : first.before);
    }
    return 1;
}

}  // namespace

void historyReset() { history() = core::History{}; }
void historyBeginStep(int silent) { history().begin(silent != 0); }
void historyEndStep() { history().end(); }
int historyStepOpen() { return history().open() ? 1 : 0; }
void historyRecord(int index, std::uint8_t before, std::uint8_t after) { history().record(index, before, after); }
int historyCanUndo() { return history().canUndo() ? 1 : 0; }
int historyCanRedo() { return history().canRedo() ? 1 : 0; }
int historyUndo() { return apply(history().undo(), false); }
int historyRedo() { return apply(history().redo(), true); }
