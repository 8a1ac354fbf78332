// The rules of play over the board's data alone: what an edit makes of a cell, which sound it
// earns, whether the board is solved, the hint's flash, and where a cursor step goes. Nothing here
// draws, plays or reads the window; board.cpp does that around these. The cell rules are core's
// (core/rules.h); these give them the game's names.
#pragma once
#include <cstdint>

#include "core/rules.h"
#include "puzzle/board_layout.h"

// An edit's mode: 0 fills, anything else marks.
constexpr int EDIT_FILL = core::EDIT_FILL;

// Positions of the cell sounds in the "SE" sound list.
enum CellSound : int { SOUND_PUT = 0, SOUND_MARK = 1, SOUND_TAKE = 2 };

// Every edit toggles: a blank cell becomes filled or marked by the mode, anything else blank.
inline std::uint8_t editedCellValue(std::uint8_t value, std::uint8_t fill, int mode) {
    return core::editedCellValue(value, fill, mode);
}
// The sound of an edit that leaves a cell at `value`: put, mark, or take away.
CellSound cellSoundFor(std::uint8_t value, std::uint8_t fill);
// The first cell, row-major, that is filled where the solution is not or the other way round;
// `count` when there is none, which is the solved test. Marks count as not filled.
inline int firstWrongCell(const std::uint8_t* solution, const std::uint8_t* cells, int count, std::uint8_t fill) {
    return core::firstWrongCell(solution, cells, count, fill);
}
// The hint's flash shows the cell's other state: filled shows marked, anything else filled.
inline std::uint8_t flashedCellValue(std::uint8_t value, std::uint8_t fill) { return core::flashedCellValue(value, fill); }

// How many view cells the surface shows, as the cursor's stepping counts them.
struct CursorView {
    int wholeCols, wholeRows;   // cells shown whole
    int stepCols, stepRows;     // the last view column / row a step may reach before scrolling
};
CursorView cursorViewFor(const BoardLayout& layout, int surfaceW, int surfaceH);

// Whether a cursor at view cell (x, y) has left the part of the view where it may stay.
bool cursorOutOfView(const BoardLayout& layout, const CursorView& view, int x, int y);
// The view cell a step with no cursor puts it in first: the middle of the visible board area,
// or, when the view is larger than the board, the nearest visible board cell to that middle.
void centredCursorCell(const BoardLayout& layout, const CursorView& view, int* x, int* y);

// Whether `direction` is one of the four pad directions alone.
bool isStepDirection(int direction);
// One cursor step in a pad direction from board cell (col, row); any other direction is an edge.
struct CursorStep {
    bool atEdge;        // the cursor is at the board's edge that way: the step does nothing
    int col, row;       // the cursor's board cell after the step
    bool scrolls;       // the board scrolls first, to bring that cell into view
    bool vertical;      // ...along the vertical bar (else the horizontal one)
    int scrollTo;       // ...to this origin
};
CursorStep planCursorStep(const BoardLayout& layout, const CursorView& view, int col, int row, int direction);
