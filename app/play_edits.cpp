// Strokes, pad edits and undo/redo: each input's move, made from the board's edit rules and put on
// the board through the one road.
#include "app/play_edits.h"

#include <cstdlib>
#include <vector>

#include "app/extras.h"
#include "puzzle/apply_move.h"
#include "puzzle/board.h"
#include "puzzle/board_layout.h"
#include "puzzle/history.h"

namespace {

struct PlayEditsState {
    // The value the stroke's first edited cell took; -1 until a cell of the stroke has changed.
    int strokeTarget = -1;
    // Where the pointer was last seen in the stroke, in board cells (possibly off the board), and
    // the board cells the stroke has already edited: each once, however often it passes.
    bool tracking = false;
    int lastCol = 0, lastRow = 0;
    std::vector<bool> visited;   // row-major over the board
};
PlayEditsState edits;

// The move one input makes: the cells it changes, in order, and the extra read once for it.
struct InputMove {
    const EditContext& context;
    bool oneState;
    core::Move move;
};

void beginTracking(const BoardLayout& l, int col, int row) {
    edits.tracking = true;
    edits.lastCol = col;
    edits.lastRow = row;
    edits.visited.assign(static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height), false);
}

// One cell the pointer crossed: edited unless it lies off the board or the stroke edited it already.
void crossCell(InputMove& in, int col, int row, int mode) {
    const BoardLayout& l = in.context.layout;
    if (col < 0 || row < 0 || col >= l.width || row >= l.height) return;
    const std::size_t k = static_cast<std::size_t>(row) * static_cast<std::size_t>(l.width) + static_cast<std::size_t>(col);
    if (k >= edits.visited.size() || edits.visited[k]) return;
    edits.visited[k] = true;
    const int target = in.oneState ? edits.strokeTarget : -1;
    core::CellChange change{};
    if (!planCellEdit(l, l.toView({col, row}), mode, target, &change)) return;
    // The value the stroke's first changed cell takes becomes the stroke's target.
    if (edits.strokeTarget < 0) edits.strokeTarget = change.after;
    in.move.changes.push_back(change);
}

// Every cell on the line from the last seen cell to (col, row), the first left out, in order: a
// fast drag whose pointer jumps still edits the cells between.
void crossLine(InputMove& in, int col, int row, int mode) {
    const int dx = std::abs(col - edits.lastCol), dy = -std::abs(row - edits.lastRow);
    const int sx = col > edits.lastCol ? 1 : -1, sy = row > edits.lastRow ? 1 : -1;
    int x = edits.lastCol, y = edits.lastRow, err = dx + dy;
    while (x != col || y != row) {
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
        crossCell(in, x, y, mode);
    }
    edits.lastCol = col;
    edits.lastRow = row;
}

// The board cell (possibly off the board) under view cell v.
core::BoardCell boardCellOf(const BoardLayout& l, core::ViewCell v) {
    return {v.x - l.clueCols + l.originCol, v.y - l.clueRows + l.originRow};
}

}  // namespace

int strokeStart(const EditContext& c, core::ViewCell v, int mode) {
    historyBeginStep();
    edits.strokeTarget = -1;
    const core::BoardCell b = boardCellOf(c.layout, v);
    beginTracking(c.layout, b.col, b.row);
    InputMove in{c, isOneStateDragsOn() != 0, {}};
    crossCell(in, b.col, b.row, mode);
    return applyMove(c, in.move, MOVE_EDIT);
}

int strokeEnter(const EditContext& c, core::ViewCell v, int mode) {
    // A drag that began without a press here (or went on after an undo) opens its own step.
    if (!historyStepOpen()) {
        historyBeginStep();
        edits.strokeTarget = -1;
        edits.tracking = false;
    }
    const core::BoardCell b = boardCellOf(c.layout, v);
    InputMove in{c, isOneStateDragsOn() != 0, {}};
    if (!edits.tracking) {
        beginTracking(c.layout, b.col, b.row);
        crossCell(in, b.col, b.row, mode);
    } else {
        crossLine(in, b.col, b.row, mode);
    }
    return applyMove(c, in.move, MOVE_EDIT);
}

void strokeEnd() {
    historyEndStep();
    edits.strokeTarget = -1;
    edits.tracking = false;
}

int padEdit(int mode) {
    EditContext c;
    int col = -1, row = -1;
    getCursor(&col, &row);
    if (!readEditContext(&c) || col < 0 || row < 0) return 0;
    historyBeginStep();
    core::CellChange change{};
    core::Move move;
    if (planCellEdit(c.layout, c.layout.toView({col, row}), mode, -1, &change)) move.changes.push_back(change);
    const int changed = applyMove(c, move, MOVE_EDIT);
    historyEndStep();
    return changed;
}

int undoEdit() {
    edits.strokeTarget = -1;
    edits.tracking = false;
    return undoMove();
}

int redoEdit() {
    edits.strokeTarget = -1;
    edits.tracking = false;
    return redoMove();
}

void resetPlayEdits() { edits = PlayEditsState{}; }
