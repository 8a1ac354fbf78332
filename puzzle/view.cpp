// Drawing the clues, the board cells, the five-lines and the cursor into the library's surface.
#include "puzzle/view.h"

#include <algorithm>

#include "puzzle/board.h"
#include "puzzle/board_characters.h"
#include "puzzle/board_layout.h"
#include "puzzle/clue_lines.h"
#include "puzzle/dim_digits.h"
#include "puzzle/game_context.h"
#include "puzzle/picture.h"

namespace {

// Board cells, not pixels. setBoardOrigin stores what it is given unchecked, so keeping the origin
// on the board is the caller's job.
struct ViewState {
    int originX = 0, originY = 0;   // the first board column and row in view
};
ViewState state;

// Cells of "BOARD".
constexpr int CELL_BACKGROUND = 0, CELL_CLUE = 1, CELL_SUNKEN = 2, CELL_CROSS = 3, CELL_CLUE_KEYED = 4,
              CELL_SUNKEN_KEYED = 5, CELL_HLINE = 6, CELL_VLINE = 7;
constexpr std::uint8_t KEY = 6, HIGHLIGHT = 252;
// Dark fills: filled cells in black whatever the picture's colour, the mark's cross in red.
constexpr std::uint8_t DARK_FILL = 0, DARK_MARK = 249, CROSS_INK = 0;

// What one drawing pass needs: the layout and the cursor's board cell.
struct Geometry { BoardLayout layout; int cursorCol, cursorRow; };

void putDigit(int d, int x, int y, bool dimmed) {
    if (dimmed)
        putDimDigit(d, x, y);
    else
        gmlPutCharacter(CHR_NUMERIC, d, x, y);
}

// One clue number: the tens digit at the left, the units digit lined up for every clue. A zero
// is shown only where the caller wants the line's single "0".
void drawClueNumber(int n, int px, int py, bool showZero, int cw, bool dimmed) {
    // With 16-pixel cells, 12 puts its 1 at px + 1 and its 2 at px + 7, and a lone 7 also goes to
    // px + 7, so the units line up.
    if (n >= 10) {
        putDigit(n / 10, px + 1, py, dimmed);
        putDigit(n % 10, px + cw / 2 - 1, py, dimmed);
    } else if (n >= 1 || showZero) {
        putDigit(n, px + cw / 2 - 1, py, dimmed);
    }
}

void drawBoardCell(const Geometry& g, int col, int row, int px, int py, int mode) {
    const Picture& pic = currentPicture();
    const BoardLayout& l = g.layout;
    const int v = currentBoard().cells[row * l.width + col];
    const bool dark = mode == 0 && game().darkFillsOn();
    if (mode != 0 || v == pic.fillIndex) {
        gmlPutCharacterFill(CHR_BOARD, CELL_SUNKEN_KEYED, px, py, KEY, dark ? DARK_FILL : std::uint8_t(v));
    } else if (v == int(pic.fillIndex) + 1 && dark) {
        // The cross's ink (and the panel's dark edges with it) in red, then the panel's edges
        // again over it: its inside is the key, so the red cross stays.
        gmlPutCharacterFill(CHR_BOARD, CELL_CROSS, px, py, CROSS_INK, DARK_MARK);
        gmlPutCharacter(CHR_BOARD, CELL_SUNKEN_KEYED, px, py);
    } else if (v == int(pic.fillIndex) + 1) {
        gmlPutCharacter(CHR_BOARD, CELL_CROSS, px, py);
    } else {
        gmlPutCharacter(CHR_BOARD, CELL_SUNKEN, px, py);
    }
    if (col != 0 && col % 5 == 0) gmlPutCharacter(CHR_BOARD, CELL_VLINE, px - l.cellW / 2, py);
    if (row != 0 && row % 5 == 0) gmlPutCharacter(CHR_BOARD, CELL_HLINE, px, py - l.cellH / 2);
    if (col == g.cursorCol && row == g.cursorRow) gmlPutCharacter(CHR_SELCUR, 0, px, py);
}

void drawClueCell(const Geometry& g, bool highlighted, int n, bool lastSlot, int px, int py, bool dimmed) {
    if (highlighted)
        gmlPutCharacterFill(CHR_BOARD, CELL_CLUE_KEYED, px, py, KEY, HIGHLIGHT);
    else
        gmlPutCharacter(CHR_BOARD, CELL_CLUE, px, py);
    drawClueNumber(n, px, py, lastSlot, g.layout.cellW, dimmed);
}

// Sorts a view cell into one of four areas: the board, the column clues above it, the row clues to
// its left, or plain background for the corner and for what lies past the board.
void drawViewCell(const Geometry& g, int x, int y, int mode) {
    const Clues& clues = currentClues();
    const BoardLayout& l = g.layout;
    const int px = x * l.cellW, py = y * l.cellH;
    int col = 0, row = 0;
    const bool inCols = l.columnAt(x, &col);
    const bool inRows = l.rowAt(y, &row);

    if (inCols && inRows) {
        drawBoardCell(g, col, row, px, py, mode);
    } else if (inCols && y >= 0 && y < l.clueRows) {
        const bool dimmed = game().dimSatisfiedCluesOn() && isColSatisfied(col);
        // Column clues are stored as one board-wide row per clue line, row clues as clueCols
        // entries per board row. Only the slot next to the board may show a zero, so a line
        // without runs reads as a single 0.
        drawClueCell(g, col == g.cursorCol, clues.colClues[y * l.width + col], y == l.clueRows - 1, px, py, dimmed);
        if (col != 0 && col % 5 == 0) gmlPutCharacter(CHR_BOARD, CELL_VLINE, px - l.cellW / 2, py);
    } else if (inRows && x >= 0 && x < l.clueCols) {
        const bool dimmed = game().dimSatisfiedCluesOn() && isRowSatisfied(row);
        drawClueCell(g, row == g.cursorRow, clues.rowClues[row * l.clueCols + x], x == l.clueCols - 1, px, py, dimmed);
        if (row != 0 && row % 5 == 0) gmlPutCharacter(CHR_BOARD, CELL_HLINE, px, py - l.cellH / 2);
    } else {
        gmlPutCharacter(CHR_BOARD, CELL_BACKGROUND, px, py);
    }
}

}  // namespace

void getViewCellSize(int* cw, int* ch) {
    int w = 0, h = 0;
    // Falls back to 16 both for a failed lookup and for a size of zero or less, so callers can
    // divide by the result.
    if (gmlGetCharacterSize(CHR_BOARD, &w, &h) != GML_OK || w <= 0 || h <= 0) w = h = 16;
    if (cw) *cw = w;
    if (ch) *ch = h;
}

void setBoardOrigin(int x, int y) {
    state.originX = x;
    state.originY = y;
}

void getBoardOrigin(int* x, int* y) {
    if (x) *x = state.originX;
    if (y) *y = state.originY;
}

void resetView() { state = ViewState{}; }

// Returns 0 without drawing while the cells or clues are missing, otherwise 1, even if the clipped
// area is empty.
int drawBoard(const GmlRect* rect, int mode) {
    const Clues& clues = currentClues();
    if (!currentBoard().cells || !clues.colClues || !clues.rowClues) return 0;
    Geometry g{currentBoardLayout(), -1, -1};
    getCursor(&g.cursorCol, &g.cursorRow);

    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    const int viewCols = g.layout.visibleCols(sw), viewRows = g.layout.visibleRows(sh);
    int left = 0, top = 0, right = viewCols, bottom = viewRows;
    if (rect) {
        left = std::max(rect->left, 0);
        top = std::max(rect->top, 0);
        right = std::min(rect->right, viewCols);
        bottom = std::min(rect->bottom, viewRows);
    }
    // The order matters: a five-line reaches back over the cell to the left or above, which must
    // already be drawn or it would cover the line.
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) drawViewCell(g, x, y, mode);
    return 1;
}

int redrawBoard(const GmlRect* rect) { return drawBoard(rect, MODE_PLAY); }
