// Setting up a stage, and the scroll bars over a board larger than the view.
#include "puzzle/stage.h"

#include <algorithm>
#include <cstdio>

#include "gml/gml.h"
#include "puzzle/board_layout.h"
#include "puzzle/board_window.h"
#include "puzzle/game_context.h"
#include "puzzle/history.h"
#include "puzzle/picture.h"
#include "puzzle/view.h"

namespace {

// A page of the scroll bar's track moves the board this many cells.
constexpr int PAGE_CELLS = 10;

int scroll(int bar, int code, int pos) {
    if (!isPuzzleLoaded()) return 0;
    const pf::HWND window = game().mainWindow();
    int minPos = 0, maxPos = 0;
    pf::getScrollRange(window, bar, &minPos, &maxPos);
    int ox = 0, oy = 0;
    getBoardOrigin(&ox, &oy);
    const int origin = bar == pf::SB_HORZ ? ox : oy;
    int n = origin;
    switch (code) {
    case pf::SB_LINEUP: n = std::max(origin - 1, minPos); break;
    case pf::SB_LINEDOWN: n = std::min(origin + 1, maxPos); break;
    case pf::SB_PAGEUP: n = std::max(origin - PAGE_CELLS, minPos); break;
    case pf::SB_PAGEDOWN: n = std::min(origin + PAGE_CELLS, maxPos); break;
    case pf::SB_THUMBPOSITION:
    case pf::SB_THUMBTRACK: n = pos; break;
    default: break;
    }
    if (n == origin) return 0;
    if (bar == pf::SB_HORZ)
        setBoardOrigin(n, oy);
    else
        setBoardOrigin(ox, n);
    pf::setScrollPos(window, bar, n, true);
    redrawBoard(nullptr);
    return 1;
}

// One bar: enabled over the range the board scrolls when it does not fit, else disabled and back
// at the start. Returns the origin along that bar.
int updateBar(int bar, bool scrolls, int maxPos, int origin) {
    const pf::HWND window = game().mainWindow();
    if (scrolls) {
        pf::enableScrollBar(window, bar, pf::ESB_ENABLE_BOTH);
        pf::setScrollRange(window, bar, 0, maxPos, false);
        pf::setScrollPos(window, bar, origin, true);
        return origin;
    }
    pf::enableScrollBar(window, bar, pf::ESB_DISABLE_BOTH);
    pf::setScrollPos(window, bar, 0, true);
    return 0;
}

// The board, the window and the caption around a loaded picture.
int showLoadedBoard(const char* caption) {
    if (game().autoResizeOn()) {
        game().zoomForBoard();
        fitWindowToBoard(0);
    }
    updateScrollBars();
    if (!redrawBoard(nullptr)) return 0;
    gmlFlush();
    pf::setWindowText(game().mainWindow(), caption);
    return 1;
}

}  // namespace

int setUpStage() {
    historyReset();   // undo belongs to the stage on the board
    setBoardOrigin(0, 0);
    char name[32];
    std::snprintf(name, sizeof name, STAGE_PICTURE_NAME, game().stage());
    if (!loadPicture(name)) return 0;
    char caption[64];
    std::snprintf(caption, sizeof caption, "%s - Stage %d", game().title, game().stage() + 1);
    return showLoadedBoard(caption);
}

int setUpPuzzle(core::Picture picture, bool solvedByLines, const std::string& caption) {
    historyReset();
    setBoardOrigin(0, 0);
    if (!loadPictureValue(std::move(picture))) return 0;
    setSolvedByLines(solvedByLines);
    return showLoadedBoard(caption.c_str());
}

void freeStage() {
    freePuzzle();
    gmlEndCharacters();
}

int updateScrollBars() {
    BoardLayout l;
    if (!readBoardLayout(&l)) return 0;
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    const int ox = updateBar(pf::SB_HORZ, l.fullWidth() > sw, l.clueCols + l.width - sw / l.cellW, l.originCol);
    const int oy = updateBar(pf::SB_VERT, l.fullHeight() > sh, l.clueRows + l.height - sh / l.cellH, l.originRow);
    setBoardOrigin(ox, oy);
    return 1;
}

int onHScroll(int code, int pos) { return scroll(pf::SB_HORZ, code, pos); }
int onVScroll(int code, int pos) { return scroll(pf::SB_VERT, code, pos); }
