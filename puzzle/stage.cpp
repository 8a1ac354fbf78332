// Preparing the window for a board, setting up a stage, fitting the window to the board, the
// scroll bars and the limits of the sizing frame.
#include "puzzle/stage.h"

#include <algorithm>
#include <cstdio>

#include "app/flow.h"
#include "app/settings.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "puzzle/history.h"
#include "puzzle/picture.h"
#include "puzzle/view.h"

namespace {

// Sizes of the loaded board: clue depths, board size, view cell size and the pixels it all needs.
struct Need { int a, b, w, h, cw, ch, needW, needH; };

bool readNeed(Need* n) {
    if (!isPuzzleLoaded()) return false;
    n->a = currentClues().maxRowRuns;
    n->b = currentClues().maxColRuns;
    n->w = currentPicture().width;
    n->h = currentPicture().height;
    getViewCellSize(&n->cw, &n->ch);
    n->needW = (n->a + n->w) * n->cw;
    n->needH = (n->b + n->h) * n->ch;
    return true;
}

// One axis of the fit: the new outer length and position. Growing moves the window back by
// the whole growth when it would leave the screen, but never past the screen's start.
void fitAxis(int client, int need, int outer, int pos, int screen, int* newOuter, int* newPos) {
    *newOuter = outer - client + need;
    *newPos = pos;
    if (client < need) {
        *newOuter = std::min(*newOuter, screen);
        if (pos + *newOuter > screen) {
            const int moved = pos - (need - client);
            *newPos = moved > 0 ? moved : 0;
        }
    }
}

int scroll(int bar, int code, int pos) {
    if (!isPuzzleLoaded()) return 0;
    const pf::HWND window = getMainWindow();
    int minPos = 0, maxPos = 0;
    pf::getScrollRange(window, bar, &minPos, &maxPos);
    int ox = 0, oy = 0;
    getBoardOrigin(&ox, &oy);
    const int origin = bar == pf::SB_HORZ ? ox : oy;
    int n = origin;
    switch (code) {
    case pf::SB_LINEUP: n = std::max(origin - 1, minPos); break;
    case pf::SB_LINEDOWN: n = std::min(origin + 1, maxPos); break;
    case pf::SB_PAGEUP: n = std::max(origin - 10, minPos); break;
    case pf::SB_PAGEDOWN: n = std::min(origin + 10, maxPos); break;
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

}  // namespace

int prepareBoardWindow() {
    for (const char* name : {"BOARD", "NUMERIC", "SELCUR", "STAGE", "STAGENUM"}) gmlLoadCharacter(name);
    const pf::HWND window = getMainWindow();
    const std::uint32_t style = std::uint32_t(pf::getWindowLong(window, pf::GWL_STYLE));
    pf::setWindowLong(window, pf::GWL_STYLE,
                      std::int32_t(style | pf::WS_OVERLAPPEDWINDOW | pf::WS_HSCROLL | pf::WS_VSCROLL));
    pf::enableScrollBar(window, pf::SB_BOTH, pf::ESB_DISABLE_BOTH);
    // Two moves, the first one pixel larger, so that the new frame takes effect and the window
    // gets a size change while its outer size ends where it was.
    pf::Rect r;
    pf::getWindowRect(window, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    pf::moveWindow(window, r.left, r.top, width + 1, height + 1, false);
    pf::moveWindow(window, r.left, r.top, width, height, true);
    return 1;
}

int setUpStage() {
    historyReset();   // undo belongs to the stage on the board
    setBoardOrigin(0, 0);
    char name[32];
    std::snprintf(name, sizeof name, "PICT%d", getStage());
    if (!loadPicture(name)) return 0;
    if (isAutoResizeOn()) fitWindowToBoard(0);
    updateScrollBars();
    if (!redrawBoard(nullptr)) return 0;
    gmlFlush();
    char caption[64];
    std::snprintf(caption, sizeof caption, "%s - Stage %d", GAME_TITLE, getStage() + 1);
    pf::setWindowText(getMainWindow(), caption);
    return 1;
}

int fitWindowToBoard(int force) {
    Need n{};
    if (!readNeed(&n)) return 0;
    const pf::HWND window = getMainWindow();
    pf::Rect client, outer;
    pf::getClientRect(window, &client);
    pf::getWindowRect(window, &outer);
    const int screenW = pf::getSystemMetrics(pf::SM_CXSCREEN), screenH = pf::getSystemMetrics(pf::SM_CYSCREEN);
    int newW = 0, x = 0, newH = 0, y = 0;
    fitAxis(client.right - client.left, n.needW, outer.right - outer.left, outer.left, screenW, &newW, &x);
    fitAxis(client.bottom - client.top, n.needH, outer.bottom - outer.top, outer.top, screenH, &newH, &y);
    // One pixel short first, so that the final move is always a size change.
    if (force) pf::moveWindow(window, x, y, newW - 1, newH - 1, false);
    pf::moveWindow(window, x, y, newW, newH, true);
    return 1;
}

int fixWindowFrame() {
    const pf::HWND window = getMainWindow();
    const std::uint32_t style = std::uint32_t(pf::getWindowLong(window, pf::GWL_STYLE));
    pf::setWindowLong(window, pf::GWL_STYLE, std::int32_t((style & 0xFFCAFFFFu) | 0x00CA0000u));
    fitWindowToBoard(1);
    return 1;
}

void freeStage() {
    freePuzzle();
    gmlEndCharacters();
}

int updateScrollBars() {
    Need n{};
    if (!readNeed(&n)) return 0;
    const pf::HWND window = getMainWindow();
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    int ox = 0, oy = 0;
    getBoardOrigin(&ox, &oy);
    if (n.needW > sw) {
        pf::enableScrollBar(window, pf::SB_HORZ, pf::ESB_ENABLE_BOTH);
        pf::setScrollRange(window, pf::SB_HORZ, 0, n.a + n.w - sw / n.cw, false);
        pf::setScrollPos(window, pf::SB_HORZ, ox, true);
    } else {
        pf::enableScrollBar(window, pf::SB_HORZ, pf::ESB_DISABLE_BOTH);
        pf::setScrollPos(window, pf::SB_HORZ, 0, true);
        ox = 0;
    }
    if (n.needH > sh) {
        pf::enableScrollBar(window, pf::SB_VERT, pf::ESB_ENABLE_BOTH);
        pf::setScrollRange(window, pf::SB_VERT, 0, n.b + n.h - sh / n.ch, false);
        pf::setScrollPos(window, pf::SB_VERT, oy, true);
    } else {
        pf::enableScrollBar(window, pf::SB_VERT, pf::ESB_DISABLE_BOTH);
        pf::setScrollPos(window, pf::SB_VERT, 0, true);
        oy = 0;
    }
    setBoardOrigin(ox, oy);
    return 1;
}

int onHScroll(int code, int pos) { return scroll(pf::SB_HORZ, code, pos); }
int onVScroll(int code, int pos) { return scroll(pf::SB_VERT, code, pos); }

int onGetMinMaxInfo(pf::MinMaxInfo* info) {
    Need n{};
    if (!info || !readNeed(&n)) return 0;
    const int frameW = pf::getSystemMetrics(pf::SM_CXVSCROLL) + 2 * pf::getSystemMetrics(pf::SM_CXFRAME);
    const int frameH = pf::getSystemMetrics(pf::SM_CYCAPTION) + 2 * pf::getSystemMetrics(pf::SM_CYFRAME) +
                       pf::getSystemMetrics(pf::SM_CYHSCROLL);
    info->ptMinTrackSize.x = frameW + (n.a + 5) * n.cw;
    info->ptMinTrackSize.y = frameH + (n.b + 5) * n.ch;
    info->ptMaxTrackSize.x = frameW + (n.a + n.w) * n.cw;
    info->ptMaxTrackSize.y = frameH + (n.b + n.h) * n.ch;
    return 1;
}
