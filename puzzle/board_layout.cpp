// The loaded puzzle's layout, read fresh from the clues, the picture and the view each time.
#include "puzzle/board_layout.h"

#include "puzzle/picture.h"
#include "puzzle/view.h"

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
