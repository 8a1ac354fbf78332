// The rules of play as plain functions of the board's data.
#include "puzzle/play_rules.h"

#include <algorithm>

#include "gml/gml.h"

CellSound cellSoundFor(std::uint8_t value, std::uint8_t fill) {
    switch (core::editKindOf(value, fill)) {
        case core::EditKind::Put: return SOUND_PUT;
        case core::EditKind::Mark: return SOUND_MARK;
        case core::EditKind::Take: break;
    }
    return SOUND_TAKE;
}

CursorView cursorViewFor(const BoardLayout& l, int sw, int sh) {
    // A step reaches a partly shown last cell only when at most one pixel of it is hidden.
    return {sw / l.cellW, sh / l.cellH, (sw - l.cellW + 1) / l.cellW, (sh - l.cellH + 1) / l.cellH};
}

bool cursorOutOfView(const BoardLayout& l, const CursorView& v, int x, int y) {
    return x < l.clueCols || x > v.wholeCols || y < l.clueRows || y > v.wholeRows;
}

void centredCursorCell(const BoardLayout& l, const CursorView& v, int* x, int* y) {
    int cx = l.clueCols + (v.wholeCols - l.clueCols) / 2, cy = l.clueRows + (v.wholeRows - l.clueRows) / 2;
    int col = 0, row = 0;
    if (!l.toBoard(cx, cy, &col, &row)) {
        cx = std::clamp(cx, l.clueCols, std::max(l.clueCols, l.clueCols + l.width - 1 - l.originCol));
        cy = std::clamp(cy, l.clueRows, std::max(l.clueRows, l.clueRows + l.height - 1 - l.originRow));
    }
    *x = cx;
    *y = cy;
}

namespace {

// The step along one axis: `pos` the cursor's board line, `size` the board's lines, `origin` the
// first line in view, `clue` the clue cells before the board and `reach` the last view cell a step
// may reach. Backwards, the board scrolls to put the new line first in view; forwards, to put it
// at `reach`.
struct AxisStep { bool atEdge; int pos; bool scrolls; int scrollTo; };

AxisStep stepAxis(int pos, int delta, int size, int origin, int clue, int reach) {
    const bool atEdge = delta < 0 ? pos == 0 : pos >= size - 1;
    if (atEdge) return {true, pos, false, origin};
    const int next = pos + delta;
    const bool inView = delta < 0 ? next >= origin : next <= origin - clue + reach;
    if (inView) return {false, next, false, origin};
    return {false, next, true, delta < 0 ? next : next + clue - reach};
}

}  // namespace

bool isStepDirection(int direction) {
    return direction == PAD_UP || direction == PAD_DOWN || direction == PAD_LEFT || direction == PAD_RIGHT;
}

CursorStep planCursorStep(const BoardLayout& l, const CursorView& v, int col, int row, int direction) {
    if (!isStepDirection(direction)) return {true, col, row, false, false, 0};
    const bool vertical = direction == PAD_UP || direction == PAD_DOWN;
    const int delta = direction == PAD_UP || direction == PAD_LEFT ? -1 : 1;
    const AxisStep s = vertical ? stepAxis(row, delta, l.height, l.originRow, l.clueRows, v.stepRows)
                                : stepAxis(col, delta, l.width, l.originCol, l.clueCols, v.stepCols);
    return {s.atEdge, vertical ? col : s.pos, vertical ? s.pos : row, s.scrolls, vertical, s.scrollTo};
}
