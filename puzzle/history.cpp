// The undo history of the stage on the board: core's history of moves, put back through the
// edit's road.
#include "puzzle/history.h"

#include "puzzle/apply_move.h"
#include "puzzle/stage_state.h"

namespace {

core::History& history() { return stageState().history; }

// The move the history hands back, written (and redrawn and sounded) alone or on the whole road.
int apply(const core::Move* move, MoveWay way, bool wholeRoad) {
    if (!move) return 0;
    EditContext c;
    if (readEditContext(&c)) (wholeRoad ? applyMove : writeMove)(c, *move, way);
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
int historyUndo() { return apply(history().undo(), MOVE_UNDO, false); }
int historyRedo() { return apply(history().redo(), MOVE_REDO, false); }
int undoMove() { return apply(history().undo(), MOVE_UNDO, true); }
int redoMove() { return apply(history().redo(), MOVE_REDO, true); }
