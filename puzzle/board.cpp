// The rules of play: edits, the cursor, the solved test, clear-all, the hint flash and the
// stage-clear operations on the loaded board.
#include "puzzle/board.h"

#include <algorithm>

#include "gml/gml.h"
#include "puzzle/apply_move.h"
#include "puzzle/board_layout.h"
#include "puzzle/clue_lines.h"
#include "puzzle/game_context.h"
#include "puzzle/history.h"
#include "puzzle/picture.h"
#include "puzzle/play_rules.h"
#include "puzzle/stage.h"
#include "puzzle/stage_state.h"
#include "puzzle/view.h"

namespace {

// The clue column, the clue row and the cell of view cell (x, y): what a cursor change touches.
void redrawCursorCells(const EditContext& c, int x, int y) {
    redrawViewCells(c, x, 0, x + 1, c.layout.clueRows);
    redrawViewCells(c, 0, y, c.layout.clueCols, y + 1);
    redrawViewCells(c, x, y, x + 1, y + 1);
}

void removeCursor(const EditContext& c) {
    const int x = c.layout.viewX(stageState().cursorCol), y = c.layout.viewY(stageState().cursorRow);
    stageState().cursorCol = stageState().cursorRow = -1;
    redrawCursorCells(c, x, y);
}

}  // namespace

void resetBoardState() {
    StageState& s = stageState();
    s.cursorCol = s.cursorRow = -1;
    s.flashIndex = -1;
    s.flashSaved = CELL_BLANK;
}

void getCursor(int* col, int* row) {
    if (col) *col = stageState().cursorCol;
    if (row) *row = stageState().cursorRow;
}

void setCursor(int col, int row) {
    stageState().cursorCol = col;
    stageState().cursorRow = row;
}

int editCell(int x, int y, int mode) { return editCellToward(x, y, mode, -1); }

int editCellToward(int x, int y, int mode, int target) {
    EditContext c;
    core::CellChange change{};
    if (!readEditContext(&c) || !planCellEdit(c.layout, {x, y}, mode, target, &change)) return 0;
    return writeMove(c, core::Move{{change}}, MOVE_EDIT);
}

bool planCellEdit(const BoardLayout& l, core::ViewCell v, int mode, int target, core::CellChange* out) {
    core::BoardCell b;
    if (!isPuzzleLoaded() || !l.toBoard(v, &b)) return false;
    const int index = l.indexOf(b);
    const std::uint8_t value = currentBoard().cells[index];
    const std::uint8_t fill = currentPicture().fillIndex;
    if (!core::editActs(value, fill, mode, target)) return false;
    *out = {index, value, editedCellValue(value, fill, mode)};
    return true;
}

int cellValueAt(int x, int y) {
    BoardLayout l;
    int col = 0, row = 0;
    if (!readBoardLayout(&l) || !l.toBoard(x, y, &col, &row)) return -1;
    return currentBoard().cells[row * l.width + col];
}

int setBoardCell(int index, std::uint8_t value) {
    EditContext c;
    if (!readEditContext(&c) || index < 0 || index >= c.layout.width * c.layout.height) return 0;
    writeBoardCell(c, index, value);
    return 1;
}

int clearAllCells() {
    EditContext c;
    if (!readEditContext(&c)) return 0;
    const std::uint8_t* cells = currentBoard().cells;
    core::Move move{{}, true};   // clear-all makes no sound
    for (int k = 0; k < c.layout.width * c.layout.height; ++k)
        if (cells[k] != CELL_BLANK) move.changes.push_back({k, cells[k], CELL_BLANK});
    historyBeginStep(1);
    applyMove(c, move, MOVE_EDIT);
    historyEndStep();
    return 1;
}

int editCellAt(int px, int py, int mode) {
    EditContext c;
    if (!readEditContext(&c)) return 0;
    core::CellChange change{};
    if (!planCellEdit(c.layout, c.layout.viewCellAt({px, py}), mode, -1, &change)) return 0;
    return writeMove(c, core::Move{{change}}, MOVE_EDIT);
}

int moveCursor(int x, int y) {
    EditContext c;
    return readEditContext(&c) ? moveCursorIn(c, {x, y}) : 0;
}

int moveCursorIn(const EditContext& c, core::ViewCell v) {
    const BoardLayout& l = c.layout;
    int col = 0, row = 0;
    const bool onBoard = l.toBoard(v.x, v.y, &col, &row);
    if (l.originCol + v.x - l.clueCols == stageState().cursorCol && l.originRow + v.y - l.clueRows == stageState().cursorRow) return 0;
    int result = 0;
    if (stageState().cursorCol >= 0 && stageState().cursorRow >= 0) {
        removeCursor(c);
        result = 1;
    }
    if (!onBoard) return result;
    stageState().cursorCol = col;
    stageState().cursorRow = row;
    redrawCursorCells(c, v.x, v.y);
    return 1;
}

int moveCursorAt(int px, int py) {
    EditContext c;
    return readEditContext(&c) ? moveCursorIn(c, c.layout.viewCellAt({px, py})) : 0;
}

int getCursorCell(int* x, int* y) {
    BoardLayout l;
    if (stageState().cursorCol < 0 || stageState().cursorRow < 0 || !readBoardLayout(&l)) return 0;
    if (x) *x = l.viewX(stageState().cursorCol);
    if (y) *y = l.viewY(stageState().cursorRow);
    return 1;
}

int stepCursor(int direction) {
    EditContext c;
    if (!readEditContext(&c)) return 0;
    const BoardLayout& l = c.layout;
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    const CursorView view = cursorViewFor(l, sw, sh);
    int x = -1, y = -1;
    if (getCursorCell(&x, &y) && cursorOutOfView(l, view, x, y)) removeCursor(c);
    if (!isStepDirection(direction)) return 0;

    // A step with no cursor first centres it; a centring that lands on the edge it was heading
    // for (the first row of a small board) is the whole step.
    const bool hadCursor = stageState().cursorCol >= 0;
    if (!hadCursor) {
        centredCursorCell(l, view, &x, &y);
        moveCursorIn(c, {x, y});
        if (stageState().cursorCol < 0) return 0;
    }
    const CursorStep step = planCursorStep(l, view, stageState().cursorCol, stageState().cursorRow, direction);
    if (step.atEdge) return hadCursor ? 0 : 1;
    if (step.scrolls) (step.vertical ? onVScroll : onHScroll)(pf::SB_THUMBPOSITION, step.scrollTo);
    getBoardOrigin(&c.layout.originCol, &c.layout.originRow);   // the origin as the scroll left it
    moveCursorIn(c, {l.viewX(step.col), l.viewY(step.row)});
    return 1;
}

int findWrongCell(BoardCell* out) {
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    const std::uint8_t* cells = currentBoard().cells;
    const int count = pic.width * pic.height;
    const int k = firstWrongCell(pic.solution, cells, count, pic.fillIndex);
    if (out) {
        out->col = k % pic.width;
        out->row = k / pic.width;
    }
    return k == count ? 1 : 0;
}

int isBoardSolved() {
    if (findWrongCell(nullptr)) return 1;
    if (!isPuzzleLoaded() || !isSolvedByLines()) return 0;
    const Picture& pic = currentPicture();
    for (int r = 0; r < pic.height; ++r)
        if (!isRowSatisfied(r)) return 0;
    for (int c = 0; c < pic.width; ++c)
        if (!isColSatisfied(c)) return 0;
    // Another solution than the loaded one: it becomes the picture, so the reveal shows it.
    StageState& s = stageState();
    const int count = pic.width * pic.height;
    std::uint8_t blank = core::CELL_BLANK;
    for (int k = 0; k < count; ++k)
        if (pic.solution[k] != pic.fillIndex) blank = pic.solution[k];
    for (int k = 0; k < count; ++k) s.solution.cells[std::size_t(k)] = s.cells[std::size_t(k)] == pic.fillIndex ? pic.fillIndex : blank;
    return 1;
}

int clearBoard() {
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    std::fill_n(currentBoard().cells, pic.width * pic.height, CELL_BLANK);
    return 1;
}

int flashCell(int col, int row, int on) {
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    if (col < 0 || row < 0 || col >= pic.width || row >= pic.height) return 0;
    StageState& s = stageState();
    std::uint8_t& v = currentBoard().cells[row * pic.width + col];
    if (on) {
        s.flashSaved = v;
        s.flashIndex = row * pic.width + col;
        v = flashedCellValue(v, pic.fillIndex);
    } else {
        v = s.flashSaved;
        s.flashIndex = -1;
    }
    return 1;
}

int revealPicture(const BoardRect* rect) {
    BoardLayout l;
    if (!readBoardLayout(&l) || !rect) return 0;
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    // Also kept inside the board, so that a careless rectangle never writes past the cells.
    const int top = std::max(rect->top, 0), bottom = std::min({rect->bottom, l.visibleRows(sh), l.height});
    const int left = std::max(rect->left, 0), right = std::min({rect->right, l.visibleCols(sw), l.width});
    const Picture& pic = currentPicture();
    std::uint8_t* cells = currentBoard().cells;
    for (int r = top; r < bottom; ++r)
        for (int c = left; c < right; ++c) cells[r * l.width + c] = pic.solution[r * l.width + c];
    return 1;
}

int setBoardToSolution() {
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    std::uint8_t* cells = currentBoard().cells;
    for (int k = 0; k < pic.width * pic.height; ++k) cells[k] = core::solvedCellValue(pic.solution[k], pic.fillIndex);
    return 1;
}

std::vector<std::uint8_t> playedCells() {
    const StageState& s = stageState();
    std::vector<std::uint8_t> cells = s.cells;
    if (s.flashIndex >= 0 && static_cast<std::size_t>(s.flashIndex) < cells.size()) cells[s.flashIndex] = s.flashSaved;
    return cells;
}

int getPictureSize(int* width, int* height) {
    if (!isPuzzleLoaded()) return 0;
    if (width) *width = currentPicture().width;
    if (height) *height = currentPicture().height;
    return 1;
}

int getClueDepth(int* rowSlots, int* colRows) {
    if (!isPuzzleLoaded()) return 0;
    if (rowSlots) *rowSlots = currentClues().maxRowRuns;
    if (colRows) *colRows = currentClues().maxColRuns;
    return 1;
}
