#include "core/board_layout.h"

namespace core {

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

}  // namespace core
