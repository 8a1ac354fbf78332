// Runs of filled cells compared with the clue, one line at a time, by core's line test.
#include "puzzle/clue_lines.h"

#include "core/clues.h"
#include "puzzle/stage_state.h"

int isRowSatisfied(int row) {
    if (!isPuzzleLoaded()) return 0;
    const StageState& s = stageState();
    if (row < 0 || row >= s.picture.height) return 0;
    return core::lineSatisfied(s.board.cells, row * s.picture.width, 1, s.picture.width, s.clues.rowRuns[row],
                               s.picture.fillIndex) ? 1 : 0;
}

int isColSatisfied(int col) {
    if (!isPuzzleLoaded()) return 0;
    const StageState& s = stageState();
    if (col < 0 || col >= s.picture.width) return 0;
    return core::lineSatisfied(s.board.cells, col, s.picture.width, s.picture.height, s.clues.colRuns[col],
                               s.picture.fillIndex) ? 1 : 0;
}
