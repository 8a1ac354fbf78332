// The main window's frame and size around the loaded board.
#include "puzzle/board_window.h"

#include <algorithm>
#include <cstdint>

#include "gml/gml.h"
#include "puzzle/board_characters.h"
#include "puzzle/board_layout.h"
#include "puzzle/game_context.h"

namespace {

// The frame of the opening and the ending is the main window's own style (caption, system menu,
// minimise box), without the scroll bars and the sizing frame that the board window adds.
constexpr std::uint32_t FIXED_FRAME_STYLE = pf::WS_CAPTION | pf::WS_SYSMENU | pf::WS_MINIMIZEBOX;
constexpr std::uint32_t BOARD_FRAME_EXTRAS = pf::WS_HSCROLL | pf::WS_VSCROLL | pf::WS_THICKFRAME | pf::WS_MAXIMIZEBOX;
// What a board adds to the window's style: the whole overlapped frame and both scroll bars.
constexpr std::uint32_t BOARD_FRAME_STYLE = pf::WS_OVERLAPPEDWINDOW | pf::WS_HSCROLL | pf::WS_VSCROLL;
// Fewer board cells than this a side cannot be shown by sizing the window down.
constexpr int MIN_TRACK_CELLS = 5;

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

}  // namespace

int prepareBoardWindow() {
    for (const char* name : BOARD_CHARACTERS) gmlLoadCharacter(name);
    const pf::HWND window = game().mainWindow();
    const std::uint32_t style = std::uint32_t(pf::getWindowLong(window, pf::GWL_STYLE));
    pf::setWindowLong(window, pf::GWL_STYLE, std::int32_t(style | BOARD_FRAME_STYLE));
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

int fitWindowToBoard(int force) {
    BoardLayout l;
    if (!readBoardLayout(&l)) return 0;
    const pf::HWND window = game().mainWindow();
    pf::Rect client, outer;
    pf::getClientRect(window, &client);
    pf::getWindowRect(window, &outer);
    const int screenW = pf::getSystemMetrics(pf::SM_CXSCREEN), screenH = pf::getSystemMetrics(pf::SM_CYSCREEN);
    int newW = 0, x = 0, newH = 0, y = 0;
    fitAxis(client.right - client.left, l.fullWidth(), outer.right - outer.left, outer.left, screenW, &newW, &x);
    fitAxis(client.bottom - client.top, l.fullHeight(), outer.bottom - outer.top, outer.top, screenH, &newH, &y);
    // One pixel short first, so that the final move is always a size change.
    if (force) pf::moveWindow(window, x, y, newW - 1, newH - 1, false);
    pf::moveWindow(window, x, y, newW, newH, true);
    return 1;
}

int fixWindowFrame() {
    const pf::HWND window = game().mainWindow();
    const std::uint32_t style = std::uint32_t(pf::getWindowLong(window, pf::GWL_STYLE));
    pf::setWindowLong(window, pf::GWL_STYLE, std::int32_t((style & ~BOARD_FRAME_EXTRAS) | FIXED_FRAME_STYLE));
    fitWindowToBoard(1);
    return 1;
}

int restoreOpeningFrame() {
    const pf::HWND window = game().mainWindow();
    const std::uint32_t style = std::uint32_t(pf::getWindowLong(window, pf::GWL_STYLE));
    pf::setWindowLong(window, pf::GWL_STYLE, std::int32_t((style & ~BOARD_FRAME_EXTRAS) | FIXED_FRAME_STYLE));
    pf::enableScrollBar(window, pf::SB_BOTH, pf::ESB_DISABLE_BOTH);
    return 1;
}

int onGetMinMaxInfo(pf::MinMaxInfo* info) {
    BoardLayout l;
    if (!info || !readBoardLayout(&l)) return 0;
    const int frameW = pf::getSystemMetrics(pf::SM_CXVSCROLL) + 2 * pf::getSystemMetrics(pf::SM_CXFRAME);
    const int frameH = pf::getSystemMetrics(pf::SM_CYCAPTION) + 2 * pf::getSystemMetrics(pf::SM_CYFRAME) +
                       pf::getSystemMetrics(pf::SM_CYHSCROLL);
    info->ptMinTrackSize.x = frameW + (l.clueCols + MIN_TRACK_CELLS) * l.cellW;
    info->ptMinTrackSize.y = frameH + (l.clueRows + MIN_TRACK_CELLS) * l.cellH;
    info->ptMaxTrackSize.x = frameW + l.fullWidth();
    info->ptMaxTrackSize.y = frameH + l.fullHeight();
    return 1;
}
