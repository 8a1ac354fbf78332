// Where the loaded board lies in the view. The view is a grid of cells: the row clues take the
// first clue-column cells of each board row, the column clues the first clue-row cells of each
// board column, and the board follows, scrolled so that board cell (originCol, originRow) is the
// first one shown.
#pragma once

struct BoardLayout {
    int clueCols = 0, clueRows = 0;     // clue cells left of the board, and above it
    int width = 0, height = 0;          // the board, in cells
    int cellW = 16, cellH = 16;         // one view cell, in pixels
    int originCol = 0, originRow = 0;   // the first board column and row in view

    // The board column shown in view column x, and the board row in view row y; false where that
    // view column or row shows none.
    bool columnAt(int x, int* col) const;
    bool rowAt(int y, int* row) const;
    // The board cell shown in view cell (x, y); false where (x, y) shows no board cell.
    bool toBoard(int x, int y, int* col, int* row) const;
    // The view cell of board column `col` / row `row`, as the origin stands.
    int viewX(int col) const { return col - originCol + clueCols; }
    int viewY(int row) const { return row - originRow + clueRows; }
    // Pixels the clues and the whole board take, unscrolled.
    int fullWidth() const { return (clueCols + width) * cellW; }
    int fullHeight() const { return (clueRows + height) * cellH; }
    // View cells a surface of sw x sh pixels shows, counting a partly shown one.
    int visibleCols(int sw) const { return (sw + cellW - 1) / cellW; }
    int visibleRows(int sh) const { return (sh + cellH - 1) / cellH; }
};

// The layout of the loaded puzzle with the board origin and the view cell size as they stand;
// false (and `out` untouched) when no puzzle is loaded.
bool readBoardLayout(BoardLayout* out);
// The layout from the clues and the board alone, with the origin and cell size as they stand;
// for the view, which draws whatever buffers it is given.
BoardLayout currentBoardLayout();
