// The loaded puzzle's layout, read fresh from the clues, the picture and the view each time.
#include "puzzle/board_layout.h"

#include "puzzle/picture.h"
#include "puzzle/view.h"

namespace {

// One axis: view position v past `clue` clue cells shows board line origin + v - clue, if any.
bool lineAt(int v, int clue, int size, int origin, int* line) {
    const int n = origin + v - clue;
    if (v < clue || v >= clue + size || n < 0 || n >= size) return false;
    *line = n;
    return true;
}

}  // namespace

bool BoardLayout::columnAt(int x, int* col) const { return lineAt(x, clueCols, width, originCol, col); }
bool BoardLayout::rowAt(int y, int* row) const { return lineAt(y, clueRows, height, originRow, row); }

bool BoardLayout::toBoard(int x, int y, int* col, int* row) const {
    int c = 0, r = 0;
    if (!columnAt(x, &c) || !rowAt(y, &r)) return false;
    *col = c;
    *row = r;
    return true;
}

BoardLayout currentBoardLayout() {
    BoardLayout l;
    l.clueCols = currentClues().maxRowRuns;
    l.clueRows = currentClues().maxColRuns;
    l.width = currentPicture().width;
    l.height = currentPicture().height;
    getViewCellSize(&l.cellW, &l.cellH);
    getBoardOrigin(&l.originCol, &l.originRow);
    return l;
}

bool readBoardLayout(BoardLayout* out) {
    if (!isPuzzleLoaded()) return false;
    *out = currentBoardLayout();
    return true;
}
