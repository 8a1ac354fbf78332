/*
 * Calls the resets of six modules in turn, since the puzzle's state is spread over them.
 */
#include "puzzle/puzzle_reset.h"

#include "puzzle/board.h"
#include "puzzle/dim_digits.h"
#include "puzzle/history.h"
#include "puzzle/picture.h"
#include "puzzle/progress.h"
#include "puzzle/view.h"

void resetPuzzle() {
    resetPicture();
    resetBoardState();
    resetView();
    historyReset();
    resetProgress();
    resetDimDigits();
}
