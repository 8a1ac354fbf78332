// Where a board lies in its view, and the three kinds of coordinates around it: pixels of the
// view's surface, view cells (the grid of clue and board cells the surface shows) and board
// cells. The view's row clues take the first clue-column cells of each board row, the column
// clues the first clue-row cells of each board column, and the board follows, scrolled so that
// board cell (originCol, originRow) is the first one shown.
#pragma once

namespace core {

struct PixelPoint { int x = 0, y = 0; };
struct ViewCell { int x = 0, y = 0; };
struct BoardCell { int col = 0, row = 0; };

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
    bool toBoard(ViewCell v, BoardCell* out) const { return toBoard(v.x, v.y, &out->col, &out->row); }
    // The view cell of board column `col` / row `row`, as the origin stands.
    int viewX(int col) const { return col - originCol + clueCols; }
    int viewY(int row) const { return row - originRow + clueRows; }
    ViewCell toView(BoardCell b) const { return {viewX(b.col), viewY(b.row)}; }
    // The view cell under a pixel, and a view cell's top-left pixel.
    ViewCell viewCellAt(PixelPoint p) const { return {p.x / cellW, p.y / cellH}; }
    PixelPoint pixelOf(ViewCell v) const { return {v.x * cellW, v.y * cellH}; }
    // The board cell's index in row-major cells.
    int indexOf(BoardCell b) const { return b.row * width + b.col; }
    // Pixels the clues and the whole board take, unscrolled.
    int fullWidth() const { return (clueCols + width) * cellW; }
    int fullHeight() const { return (clueRows + height) * cellH; }
    // View cells a surface of sw x sh pixels shows, counting a partly shown one.
    int visibleCols(int sw) const { return (sw + cellW - 1) / cellW; }
    int visibleRows(int sh) const { return (sh + cellH - 1) / cellH; }
};

}  // namespace core
