// Moves put on the board: the cells, their redraw, the sound, the flush and the solved test.
#include "puzzle/apply_move.h"

#include "gml/gml.h"
#include "puzzle/board.h"
#include "puzzle/clue_lines.h"
#include "puzzle/game_context.h"
#include "puzzle/history.h"
#include "puzzle/picture.h"
#include "puzzle/play_rules.h"

namespace {

// With dimmed clues on, a cell change redraws the clue cells of its row and its column when that
// line's satisfied state flips. Taken before the change, applied after it.
struct LineStates { bool watched; bool rowWas, colWas; };

LineStates noteLines(const EditContext& c, int col, int row) {
    if (!c.look.dimClues) return {false, false, false};
    return {true, isRowSatisfied(row) != 0, isColSatisfied(col) != 0};
}

void redrawFlippedLines(const EditContext& c, const LineStates& was, int col, int row, int x, int y) {
    if (!was.watched) return;
    const BoardLayout& l = c.layout;
    if (y >= l.clueRows && (isRowSatisfied(row) != 0) != was.rowWas) redrawViewCells(c, 0, y, l.clueCols, y + 1);
    if (x >= l.clueCols && (isColSatisfied(col) != 0) != was.colWas) redrawViewCells(c, x, 0, x + 1, l.clueRows);
}

void sound(const EditContext& c, std::uint8_t value) {
    if (c.soundOn) gmlPlaySound(cellSoundFor(value, currentPicture().fillIndex), PLAY_NOTIFY);
}

}  // namespace

bool readEditContext(EditContext* out) {
    if (!readBoardLayout(&out->layout)) return false;
    out->look = readBoardLook();
    out->soundOn = game().soundOn() != 0;
    return true;
}

void redrawViewCells(const EditContext& c, int left, int top, int right, int bottom) {
    const GmlRect r{left, top, right, bottom};
    redrawBoardWith(c.layout, c.look, &r);
}

void writeBoardCell(const EditContext& c, int index, std::uint8_t value) {
    const BoardLayout& l = c.layout;
    if (index < 0 || index >= l.width * l.height) return;
    const int col = index % l.width, row = index / l.width;
    const LineStates was = noteLines(c, col, row);
    currentBoard().cells[index] = value;
    const int x = l.viewX(col), y = l.viewY(row);
    // A cell scrolled out of sight to the left or above has no view cell on the board.
    if (x >= l.clueCols && y >= l.clueRows) redrawViewCells(c, x, y, x + 1, y + 1);
    redrawFlippedLines(c, was, col, row, x, y);
}

int writeMove(const EditContext& c, const core::Move& move, MoveWay way) {
    const int n = static_cast<int>(move.changes.size());
    if (n == 0) return 0;
    const bool backward = way == MOVE_UNDO;
    for (int k = 0; k < n; ++k) {
        const core::CellChange& ch = move.changes[backward ? n - 1 - k : k];
        const std::uint8_t value = backward ? ch.before : ch.after;
        if (way == MOVE_EDIT) historyRecord(ch.index, ch.before, ch.after);
        writeBoardCell(c, ch.index, value);
        if (!move.silent && (way == MOVE_EDIT || k == 0)) sound(c, value);
    }
    return 1;
}

int applyMove(const EditContext& c, const core::Move& move, MoveWay way) {
    if (!writeMove(c, move, way)) return 0;
    gmlFlush();
    if (isBoardSolved()) game().setGameState(STATE_STAGE_CLEAR);
    return 1;
}
