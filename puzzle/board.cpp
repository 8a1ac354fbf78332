// The rules of play: edits, the cursor, the solved test, clear-all, the hint flash and the
// stage-clear operations on the loaded board.
#include "puzzle/board.h"

#include <algorithm>

#include "gml/gml.h"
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

// Right and bottom are exclusive, so (x, y, x + 1, y + 1) redraws exactly one view cell.
void redrawCells(int left, int top, int right, int bottom) {
    const GmlRect r{left, top, right, bottom};
    redrawBoard(&r);
}

// The clue column, the clue row and the cell of view cell (x, y): what a cursor change touches.
void redrawCursorCells(const BoardLayout& l, int x, int y) {
    redrawCells(x, 0, x + 1, l.clueRows);
    redrawCells(0, y, l.clueCols, y + 1);
    redrawCells(x, y, x + 1, y + 1);
}

// With dimmed clues on, a cell change redraws the clue cells of its row and its column when that
// line's satisfied state flips. Taken before the change, applied after it.
struct LineStates { bool watched; bool rowWas, colWas; };

// Call it before the cell is written: both states are read from the board as it stands, and
// redrawFlippedLines compares them with the states after the write. With dimming off no line is
// tested, and `watched` false makes the later call return at once.
LineStates noteLines(int col, int row) {
    if (!game().dimSatisfiedCluesOn()) return {false, false, false};
    return {true, isRowSatisfied(row) != 0, isColSatisfied(col) != 0};
}

// A row scrolled out above gets a view row inside the column clues, so y is checked before its
// clues are redrawn, and x likewise for a column. With 5 clue rows and originRow 3, board row 1
// maps to y = 3, which is below 5 and skipped.
void redrawFlippedLines(const BoardLayout& l, const LineStates& was, int col, int row, int x, int y) {
    if (!was.watched) return;
    if (y >= l.clueRows && (isRowSatisfied(row) != 0) != was.rowWas) redrawCells(0, y, l.clueCols, y + 1);
    if (x >= l.clueCols && (isColSatisfied(col) != 0) != was.colWas) redrawCells(x, 0, x + 1, l.clueRows);
}

// Needs a cursor to be set. The view cell is worked out first, while the position is still known,
// and the state is cleared before the redraw so that the cells are drawn without the cursor.
void removeCursor(const BoardLayout& l) {
    const int x = l.viewX(stageState().cursorCol), y = l.viewY(stageState().cursorRow);
    stageState().cursorCol = stageState().cursorRow = -1;
    redrawCursorCells(l, x, y);
}

void viewCellFromPixel(int px, int py, int* x, int* y) {
    BoardLayout l;   // only the cell size counts, which holds with no puzzle loaded too
    getViewCellSize(&l.cellW, &l.cellH);
    const core::ViewCell v = l.viewCellAt({px, py});
    *x = v.x;
    *y = v.y;
}

}  // namespace

// -1 stands for no cursor and for no flash; playedCells relies on the latter to leave the cells as
// they are.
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

// Stores the position as given, with no range check and no redraw; moveCursor is the one that does
// both.
void setCursor(int col, int row) {
    stageState().cursorCol = col;
    stageState().cursorRow = row;
}

int editCell(int x, int y, int mode) { return editCellToward(x, y, mode, -1); }

// Returns 1 only when the cell was edited; a view cell off the board or an edit that
// core::editActs turns down gives 0 and changes nothing. It opens no history step, flushes nothing
// and does not test for a solved board.
int editCellToward(int x, int y, int mode, int target) {
    BoardLayout l;
    int col = 0, row = 0;
    if (!readBoardLayout(&l) || !l.toBoard(x, y, &col, &row)) return 0;
    std::uint8_t& v = currentBoard().cells[row * l.width + col];
    const std::uint8_t fill = currentPicture().fillIndex;
    if (!core::editActs(v, fill, mode, target)) return 0;
    const std::uint8_t result = editedCellValue(v, fill, mode);
    // `v` refers to the board cell itself, so the history entry and the line states must both be
    // taken before it is overwritten.
    historyRecord(row * l.width + col, v, result);
    const LineStates was = noteLines(col, row);
    v = result;
    playCellSound(result);
    redrawCells(x, y, x + 1, y + 1);
    redrawFlippedLines(l, was, col, row, x, y);
    return 1;
}

int cellValueAt(int x, int y) {
    BoardLayout l;
    int col = 0, row = 0;
    if (!readBoardLayout(&l) || !l.toBoard(x, y, &col, &row)) return -1;
    return currentBoard().cells[row * l.width + col];
}

// Unlike editCellToward it records no history and plays no sound. The index runs row by row: on a
// board 10 wide, 23 is column 3, row 2.
int setBoardCell(int index, std::uint8_t value) {
    BoardLayout l;
    if (!readBoardLayout(&l) || index < 0 || index >= l.width * l.height) return 0;
    const int col = index % l.width, row = index / l.width;
    const LineStates was = noteLines(col, row);
    currentBoard().cells[index] = value;
    const int x = l.viewX(col), y = l.viewY(row);
    // A cell scrolled out of sight to the left or above has no view cell on the board.
    if (x >= l.clueCols && y >= l.clueRows) redrawCells(x, y, x + 1, y + 1);
    redrawFlippedLines(l, was, col, row, x, y);
    return 1;
}

void playCellSound(std::uint8_t value) {
    if (!isPuzzleLoaded() || !game().soundOn()) return;
    gmlPlaySound(cellSoundFor(value, currentPicture().fillIndex), PLAY_NOTIFY);
}

// The old values are read from the live board, so they are recorded before clearBoard wipes it.
// One step holds the whole board, and nothing is redrawn here.
int clearAllCells() {
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    const std::uint8_t* cells = currentBoard().cells;
    historyBeginStep(1);
    for (int k = 0; k < pic.width * pic.height; ++k) historyRecord(k, cells[k], CELL_BLANK);
    historyEndStep();
    return clearBoard();
}

int editCellAt(int px, int py, int mode) {
    int x = 0, y = 0;
    viewCellFromPixel(px, py, &x, &y);
    return editCell(x, y, mode);
}

// Returns 1 when the cursor appeared, moved or vanished, and 0 when nothing changed. A view cell
// off the board takes an existing cursor away.
int moveCursor(int x, int y) {
    BoardLayout l;
    if (!readBoardLayout(&l)) return 0;
    int col = 0, row = 0;
    const bool onBoard = l.toBoard(x, y, &col, &row);
    // Compared in board coordinates, so the test holds at any scroll position.
    if (l.originCol + x - l.clueCols == stageState().cursorCol && l.originRow + y - l.clueRows == stageState().cursorRow) return 0;
    int result = 0;
    if (stageState().cursorCol >= 0 && stageState().cursorRow >= 0) {
        removeCursor(l);
        result = 1;
    }
    if (!onBoard) return result;
    stageState().cursorCol = col;
    stageState().cursorRow = row;
    redrawCursorCells(l, x, y);
    return 1;
}

int moveCursorAt(int px, int py) {
    int x = 0, y = 0;
    viewCellFromPixel(px, py, &x, &y);
    return moveCursor(x, y);
}

// The cell may lie outside the visible part after a scroll; stepCursor tests for that itself. On 0
// the outputs are left as they were.
int getCursorCell(int* x, int* y) {
    BoardLayout l;
    if (stageState().cursorCol < 0 || stageState().cursorRow < 0 || !readBoardLayout(&l)) return 0;
    if (x) *x = l.viewX(stageState().cursorCol);
    if (y) *y = l.viewY(stageState().cursorRow);
    return 1;
}

int stepCursor(int direction) {
    BoardLayout l;
    if (!readBoardLayout(&l)) return 0;
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    const CursorView view = cursorViewFor(l, sw, sh);
    int x = -1, y = -1;
    // Done before the direction is checked, so an out-of-view cursor is removed even when the
    // direction is not valid.
    if (getCursorCell(&x, &y) && cursorOutOfView(l, view, x, y)) removeCursor(l);
    if (!isStepDirection(direction)) return 0;

    // A step with no cursor first centres it; a centring that lands on the edge it was heading
    // for (the first row of a small board) is the whole step.
    const bool hadCursor = stageState().cursorCol >= 0;
    if (!hadCursor) {
        centredCursorCell(l, view, &x, &y);
        moveCursor(x, y);
        if (stageState().cursorCol < 0) return 0;
    }
    const CursorStep step = planCursorStep(l, view, stageState().cursorCol, stageState().cursorRow, direction);
    if (step.atEdge) return hadCursor ? 0 : 1;
    if (step.scrolls) (step.vertical ? onVScroll : onHScroll)(pf::SB_THUMBPOSITION, step.scrollTo);
    readBoardLayout(&l);   // the origin as the scroll left it
    // View cells depend on the origin. With 5 clue columns, column 9 is view cell 14 at origin 0
    // but 13 at origin 1; the old 14 would put the cursor on column 10.
    moveCursor(l.viewX(step.col), l.viewY(step.row));
    return 1;
}

// Returns 1 when no cell is wrong, not when one is found. In that case `out` gets a position just
// past the board: for 10 x 10, k is 100, giving column 0, row 10.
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

// Has a side effect: when the board is solved by its lines but differs from the loaded solution,
// the stored solution is replaced. The cheap comparison with the loaded one comes first.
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
    // The non-fill value has to be picked up before the next loop overwrites the solution. A
    // picture filled everywhere has none, and CELL_BLANK stays.
    std::uint8_t blank = core::CELL_BLANK;
    for (int k = 0; k < count; ++k)
        if (pic.solution[k] != pic.fillIndex) blank = pic.solution[k];
    // Only filled cells count; whatever else the player left in a cell becomes the one blank
    // value.
    for (int k = 0; k < count; ++k) s.solution.cells[std::size_t(k)] = s.cells[std::size_t(k)] == pic.fillIndex ? pic.fillIndex : blank;
    return 1;
}

// Neither recorded nor redrawn; clearAllCells is the way to clear with undo.
int clearBoard() {
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    std::fill_n(currentBoard().cells, pic.width * pic.height, CELL_BLANK);
    return 1;
}

// There is one saved value, so each switch-on needs its switch-off, for the same cell, before
// another begins: switching off writes the saved value to the cell passed in, not to flashIndex.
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
    // The smallest limit wins: a right edge of 14 with 8 visible columns on a board 10 wide stops
    // at 8. A rectangle left empty by this writes nothing and still returns 1.
    const int left = std::max(rect->left, 0), right = std::min({rect->right, l.visibleCols(sw), l.width});
    const Picture& pic = currentPicture();
    std::uint8_t* cells = currentBoard().cells;
    for (int r = top; r < bottom; ++r)
        for (int c = left; c < right; ++c) cells[r * l.width + c] = pic.solution[r * l.width + c];
    return 1;
}

// Each value goes through core::solvedCellValue, whereas revealPicture copies the solution's
// values unchanged.
int setBoardToSolution() {
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    std::uint8_t* cells = currentBoard().cells;
    for (int k = 0; k < pic.width * pic.height; ++k) cells[k] = core::solvedCellValue(pic.solution[k], pic.fillIndex);
    return 1;
}

// Works on a copy, so a hint flash in progress stays on the board while the result holds the value
// from before it. The size check guards against an index beyond the current cells.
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

// Either pointer may be null; with no puzzle loaded the outputs are not written.
int getClueDepth(int* rowSlots, int* colRows) {
    if (!isPuzzleLoaded()) return 0;
    if (rowSlots) *rowSlots = currentClues().maxRowRuns;
    if (colRows) *colRows = currentClues().maxColRuns;
    return 1;
}
