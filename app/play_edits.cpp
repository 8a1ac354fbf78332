// Strokes, pad edits and undo/redo on top of the board's edit rules and its history.
#include "app/play_edits.h"

#include <cstdlib>
#include <vector>

#include "app/extras.h"
#include "app/flow.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "puzzle/board.h"
#include "puzzle/board_layout.h"
#include "puzzle/history.h"
#include "puzzle/view.h"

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

// The board cell (possibly off the board) under client pixel (px, py).
bool boardCellOf(int px, int py, BoardLayout* l, int* col, int* row) {
    if (!readBoardLayout(l)) return false;
    int x = 0, y = 0;
    viewCellOf(px, py, &x, &y);
    *col = x - l->clueCols + l->originCol;
    *row = y - l->clueRows + l->originRow;
    return true;
}

void beginTracking(const BoardLayout& l, int col, int row) {
    edits.tracking = true;
    edits.lastCol = col;
    edits.lastRow = row;
    edits.visited.assign(static_cast<std::size_t>(l.width) * static_cast<std::size_t>(l.height), false);
}

// One cell the pointer crossed: edited unless it lies off the board or the stroke edited it already.
int crossCell(const BoardLayout& l, int col, int row, int mode) {
    if (col < 0 || row < 0 || col >= l.width || row >= l.height) return 0;
    const std::size_t k = static_cast<std::size_t>(row) * static_cast<std::size_t>(l.width) + static_cast<std::size_t>(col);
    if (k >= edits.visited.size() || edits.visited[k]) return 0;
    edits.visited[k] = true;
    const int x = l.viewX(col), y = l.viewY(row);
    if (isOneStateDragsOn() && edits.strokeTarget >= 0) return editCellToward(x, y, mode, edits.strokeTarget);
    return editAndLearn(x, y, mode);
}

// Every cell on the line from the last seen cell to (col, row), the first left out, in order: a
// fast drag whose pointer jumps still edits the cells between.
int crossLine(const BoardLayout& l, int col, int row, int mode) {
    const int dx = std::abs(col - edits.lastCol), dy = -std::abs(row - edits.lastRow);
    const int sx = col > edits.lastCol ? 1 : -1, sy = row > edits.lastRow ? 1 : -1;
    int x = edits.lastCol, y = edits.lastRow, err = dx + dy, changed = 0;
    while (x != col || y != row) {
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
        changed |= crossCell(l, x, y, mode);
    }
    edits.lastCol = col;
    edits.lastRow = row;
    return changed;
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
    edits.tracking = false;
    BoardLayout l;
    int col = 0, row = 0;
    if (!boardCellOf(px, py, &l, &col, &row)) return 0;
    beginTracking(l, col, row);
    return crossCell(l, col, row, mode);
}

int strokeEnter(int px, int py, int mode) {
    // A drag that began without a press here (or went on after an undo) opens its own step.
    if (!historyStepOpen()) {
        historyBeginStep();
        edits.strokeTarget = -1;
        edits.tracking = false;
    }
    BoardLayout l;
    int col = 0, row = 0;
    if (!boardCellOf(px, py, &l, &col, &row)) return 0;
    if (!edits.tracking) {
        beginTracking(l, col, row);
        return crossCell(l, col, row, mode);
    }
    return crossLine(l, col, row, mode);
}

void strokeEnd() {
    historyEndStep();
    edits.strokeTarget = -1;
    edits.tracking = false;
}

int padEdit(int x, int y, int mode) {
    historyBeginStep();
    const int changed = editCell(x, y, mode);
    historyEndStep();
    return changed;
}

int undoEdit() {
    edits.strokeTarget = -1;
    edits.tracking = false;
    return afterHistoryMove(historyUndo());
}

int redoEdit() {
    edits.strokeTarget = -1;
    edits.tracking = false;
    return afterHistoryMove(historyRedo());
}

void resetPlayEdits() { edits = PlayEditsState{}; }
