// The rules of play: edits, the cursor, the solved test, clear-all, the hint flash and the
// stage-clear operations on the loaded board.
#include "puzzle/board.h"

#include <algorithm>

#include "app/extras.h"
#include "app/settings.h"
#include "gml/gml.h"
#include "puzzle/clue_lines.h"
#include "puzzle/history.h"
#include "puzzle/picture.h"
#include "puzzle/stage.h"
#include "puzzle/view.h"

namespace {

int cursorCol = -1, cursorRow = -1;
std::uint8_t flashSaved = CELL_BLANK;

// Positions in the "SE" sound list.
constexpr int SOUND_PUT = 0, SOUND_MARK = 1, SOUND_TAKE = 2;

// Everything the view-cell arithmetic needs, read fresh for each call.
struct Frame { int a, b, w, h, ox, oy, cw, ch; };

bool readFrame(Frame* f) {
    if (!isPuzzleLoaded()) return false;
    const Picture& pic = currentPicture();
    const Clues& clues = currentClues();
    f->a = clues.maxRowRuns;
    f->b = clues.maxColRuns;
    f->w = pic.width;
    f->h = pic.height;
    getBoardOrigin(&f->ox, &f->oy);
    getViewCellSize(&f->cw, &f->ch);
    return true;
}

bool onBoard(const Frame& f, int x, int y, int* col, int* row) {
    const int c = f.ox + x - f.a, r = f.oy + y - f.b;
    if (x < f.a || x >= f.a + f.w || y < f.b || y >= f.b + f.h) return false;
    if (c < 0 || r < 0 || c >= f.w || r >= f.h) return false;
    *col = c;
    *row = r;
    return true;
}

void redrawCells(int left, int top, int right, int bottom) {
    const GmlRect r{left, top, right, bottom};
    redrawBoard(&r);
}

// The clue column, the clue row and the cell of view cell (x, y): what a cursor change touches.
void redrawCursorCells(const Frame& f, int x, int y) {
    redrawCells(x, 0, x + 1, f.b);
    redrawCells(0, y, f.a, y + 1);
    redrawCells(x, y, x + 1, y + 1);
}

// With dimmed clues on, a cell change redraws the clue cells of its row and its column when that
// line's satisfied state flips. Taken before the change, applied after it.
struct LineStates { bool watched; bool rowWas, colWas; };

LineStates noteLines(int col, int row) {
    if (!isDimSatisfiedCluesOn()) return {false, false, false};
    return {true, isRowSatisfied(row) != 0, isColSatisfied(col) != 0};
}

void redrawFlippedLines(const Frame& f, const LineStates& was, int col, int row, int x, int y) {
    if (!was.watched) return;
    if (y >= f.b && (isRowSatisfied(row) != 0) != was.rowWas) redrawCells(0, y, f.a, y + 1);
    if (x >= f.a && (isColSatisfied(col) != 0) != was.colWas) redrawCells(x, 0, x + 1, f.b);
}

void removeCursor(const Frame& f) {
    const int sx = cursorCol - f.ox + f.a, sy = cursorRow - f.oy + f.b;
    cursorCol = cursorRow = -1;
    redrawCursorCells(f, sx, sy);
}

// Puts the cursor at the middle of the visible board area. When the view is larger than the
// board, that middle may lie beyond it: the cursor then goes to the nearest visible board cell.
bool centreCursor(int vc, int vr) {
    Frame f{};
    if (!readFrame(&f)) return false;
    int x = f.a + (vc - f.a) / 2, y = f.b + (vr - f.b) / 2;
    int col = 0, row = 0;
    if (!onBoard(f, x, y, &col, &row)) {
        x = std::clamp(x, f.a, std::max(f.a, f.a + f.w - 1 - f.ox));
        y = std::clamp(y, f.b, std::max(f.b, f.b + f.h - 1 - f.oy));
    }
    moveCursor(x, y);
    return cursorCol >= 0;
}

}  // namespace

void getCursor(int* col, int* row) {
    if (col) *col = cursorCol;
    if (row) *row = cursorRow;
}

void setCursor(int col, int row) {
    cursorCol = col;
    cursorRow = row;
}

int editCell(int x, int y, int mode) { return editCellToward(x, y, mode, -1); }

int editCellToward(int x, int y, int mode, int target) {
    Frame f{};
    int col = 0, row = 0;
    if (!readFrame(&f) || !onBoard(f, x, y, &col, &row)) return 0;
    const std::uint8_t fill = currentPicture().fillIndex;
    std::uint8_t& v = currentBoard().cells[row * f.w + col];
    // Every edit toggles: blank to filled or marked by the mode, anything else back to blank.
    const std::uint8_t result = v == CELL_BLANK ? (mode == 0 ? fill : std::uint8_t(fill + 1)) : CELL_BLANK;
    if (target >= 0 && result != target) return 0;
    historyRecord(row * f.w + col, v, result);
    const LineStates was = noteLines(col, row);
    v = result;
    playCellSound(result);
    redrawCells(x, y, x + 1, y + 1);
    redrawFlippedLines(f, was, col, row, x, y);
    return 1;
}

int cellValueAt(int x, int y) {
    Frame f{};
    int col = 0, row = 0;
    if (!readFrame(&f) || !onBoard(f, x, y, &col, &row)) return -1;
    return currentBoard().cells[row * f.w + col];
}

int setBoardCell(int index, std::uint8_t value) {
    Frame f{};
    if (!readFrame(&f) || index < 0 || index >= f.w * f.h) return 0;
    const int col = index % f.w, row = index / f.w;
    const LineStates was = noteLines(col, row);
    currentBoard().cells[index] = value;
    const int x = col - f.ox + f.a, y = row - f.oy + f.b;
    // A cell scrolled out of sight to the left or above has no view cell on the board.
    if (x >= f.a && y >= f.b) redrawCells(x, y, x + 1, y + 1);
    redrawFlippedLines(f, was, col, row, x, y);
    return 1;
}

void playCellSound(std::uint8_t value) {
    if (!isPuzzleLoaded() || !isSoundOn()) return;
    const std::uint8_t fill = currentPicture().fillIndex;
    const int sound = value == fill ? SOUND_PUT : value == std::uint8_t(fill + 1) ? SOUND_MARK : SOUND_TAKE;
    gmlPlaySound(sound, 2);
}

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
    int cw = 16, ch = 16;
    getViewCellSize(&cw, &ch);
    return editCell(px / cw, py / ch, mode);
}

int moveCursor(int x, int y) {
    Frame f{};
    if (!readFrame(&f)) return 0;
    if (f.ox + x - f.a == cursorCol && f.oy + y - f.b == cursorRow) return 0;
    int result = 0;
    if (cursorCol >= 0 && cursorRow >= 0) {
        removeCursor(f);
        result = 1;
    }
    int col = 0, row = 0;
    if (onBoard(f, x, y, &col, &row)) {
        cursorCol = col;
        cursorRow = row;
        redrawCursorCells(f, x, y);
        return 1;
    }
    return result;
}

int moveCursorAt(int px, int py) {
    int cw = 16, ch = 16;
    getViewCellSize(&cw, &ch);
    return moveCursor(px / cw, py / ch);
}

int getCursorCell(int* x, int* y) {
    Frame f{};
    if (cursorCol < 0 || cursorRow < 0 || !readFrame(&f)) return 0;
    if (x) *x = cursorCol + f.a - f.ox;
    if (y) *y = cursorRow + f.b - f.oy;
    return 1;
}

int stepCursor(int direction) {
    Frame f{};
    if (!readFrame(&f)) return 0;
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    const int vc = sw / f.cw, vr = sh / f.ch;
    const int e = (sw - f.cw + 1) / f.cw, fr = (sh - f.ch + 1) / f.ch;

    int cx = -1, cy = -1;
    if (getCursorCell(&cx, &cy) && (cx < f.a || cx > vc || cy < f.b || cy > vr)) removeCursor(f);

    // The edge tests look at the cursor as it was; a step with no cursor first centres it.
    const int col = cursorCol, row = cursorRow;
    const bool hadCursor = col >= 0;
    auto centre = [&]() {
        if (hadCursor) return true;
        if (!centreCursor(vc, vr)) return false;
        getCursorCell(&cx, &cy);
        return true;
    };

    switch (direction) {
    case 1:
        if (row == 0) return 0;
        if (!centre()) return 0;
        if (cursorRow == 0) return 1;   // centred onto the first row of a small board
        if (cursorRow - 1 >= f.oy) {
            moveCursor(cx, cy - 1);
        } else {
            onVScroll(4, cursorRow - 1);
            moveCursor(cx, cy);
        }
        return 1;
    case 2:
        if (row >= f.h - 1) return 0;
        if (!centre()) return 0;
        if (cursorRow >= f.h - 1) return 1;
        if (cursorRow + 1 <= f.oy - f.b + fr) {
            moveCursor(cx, cy + 1);
        } else {
            onVScroll(4, cursorRow + f.b - fr + 1);
            moveCursor(cx, cy);
        }
        return 1;
    case 4:
        if (col >= f.w - 1) return 0;
        if (!centre()) return 0;
        if (cursorCol >= f.w - 1) return 1;
        if (cursorCol + 1 <= f.ox - f.a + e) {
            moveCursor(cx + 1, cy);
        } else {
            onHScroll(4, cursorCol + f.a - e + 1);
            moveCursor(cx, cy);
        }
        return 1;
    case 8:
        if (col == 0) return 0;
        if (!centre()) return 0;
        if (cursorCol == 0) return 1;
        if (cursorCol - 1 >= f.ox) {
            moveCursor(cx - 1, cy);
        } else {
            onHScroll(4, cursorCol - 1);
            moveCursor(cx, cy);
        }
        return 1;
    default:
        return 0;
    }
}

int findWrongCell(BoardCell* out) {
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    const std::uint8_t* cells = currentBoard().cells;
    const int count = pic.width * pic.height;
    int k = 0;
    for (; k < count; ++k)
        if ((pic.solution[k] == pic.fillIndex) != (cells[k] == pic.fillIndex)) break;
    if (out) {
        out->col = k % pic.width;
        out->row = k / pic.width;
    }
    return k == count ? 1 : 0;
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
    std::uint8_t& v = currentBoard().cells[row * pic.width + col];
    if (on) {
        flashSaved = v;
        v = v == pic.fillIndex ? std::uint8_t(pic.fillIndex + 1) : pic.fillIndex;
    } else {
        v = flashSaved;
    }
    return 1;
}

int revealPicture(const BoardRect* rect) {
    Frame f{};
    if (!readFrame(&f) || !rect) return 0;
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    const int viewCols = (sw + f.cw - 1) / f.cw, viewRows = (sh + f.ch - 1) / f.ch;
    // Also kept inside the board, so that a careless rectangle never writes past the cells.
    const int top = std::max(rect->top, 0), bottom = std::min({rect->bottom, viewRows, f.h});
    const int left = std::max(rect->left, 0), right = std::min({rect->right, viewCols, f.w});
    const Picture& pic = currentPicture();
    std::uint8_t* cells = currentBoard().cells;
    for (int r = top; r < bottom; ++r)
        for (int c = left; c < right; ++c) cells[r * f.w + c] = pic.solution[r * f.w + c];
    return 1;
}

int setBoardToSolution() {
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    std::uint8_t* cells = currentBoard().cells;
    for (int k = 0; k < pic.width * pic.height; ++k)
        cells[k] = pic.solution[k] == pic.fillIndex ? pic.fillIndex : CELL_BLANK;
    return 1;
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
