// The zoom choice. The platform does the zoom itself; the game only picks z and, when the window
// follows the board, fits it again as a stage set-up does.
#include "app/zoom.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include "app/extras.h"
#include "app/settings.h"
#include "app/shell.h"
#include "puzzle/board_layout.h"
#include "puzzle/board_window.h"
#include "platform/texts.h"

namespace {

constexpr int OPENING_WIDTH = 512;
constexpr int OPENING_HEIGHT = 384;
constexpr int WHOLE_SCREEN_PERCENT = 100;

struct ZoomState {
    int choice = ZOOM_AUTO;
    int shown = 1;   // the z the dialog's controls show
    bool applied = false;   // the game has started the zoom (the board's zoom follows from then)
    bool touched = false;   // the player used the dialog's zoom controls
};
ZoomState zoom;

// A board window whose size follows the board (the automatic fit of Options).
bool followsBoard(pf::HWND window) {
    const auto style = static_cast<std::uint32_t>(pf::getWindowLong(window, pf::GWL_STYLE));
    return (style & pf::WS_THICKFRAME) && isAutoResizeOn();
}

// The largest z at which the window fitted to the loaded board fits the screen; 0 without a board.
int boardZoom(pf::HWND window) {
    BoardLayout l;
    if (!readBoardLayout(&l)) return 0;
    return pf::zoomToFitWindow(window, l.fullWidth(), l.fullHeight());
}

// The largest z the window may take: what its board (or, not following one, its client) allows,
// and never less than the opening window's limit.
int windowZoomLimit(pf::HWND window) {
    int fit = followsBoard(window) ? boardZoom(window) : 0;
    if (fit == 0) {
        pf::Rect c;
        pf::getClientRect(window, &c);
        fit = pf::zoomToFitWindow(window, std::max(1, c.right - c.left), std::max(1, c.bottom - c.top));
    }
    return std::max(largestZoom(), fit);
}

// Auto: the opening window's zoom, or for a board window that follows the board the board's.
int zoomForWindow(pf::HWND window, int c) {
    if (c == ZOOM_AUTO && followsBoard(window)) {
        if (const int z = boardZoom(window)) return z;
    }
    return zoomForChoice(c);
}

void zoomTo(pf::HWND window, int z) {
    const int before = pf::getZoom(window);
    if (!pf::setZoom(window, z) || pf::getZoom(window) == before) return;
    // A board window that follows the board is fitted to it again, at the new screen size.
    if (followsBoard(window)) fitWindowToBoard(0);
}

// Back from full screen: the window is fitted again as the zoom choice and the board now ask
// (a stage may have changed meanwhile).
void afterFullScreen(pf::HWND window, bool on) {
    if (on) return;
    pf::setZoom(window, zoomForWindow(window, zoom.choice));
    if (followsBoard(window)) fitWindowToBoard(0);
}

void showZoomText(pf::HWND dialog) {
    char text[32];
    std::snprintf(text, sizeof text, pf::tr("%d 倍"), zoom.shown);
    pf::setDlgItemText(dialog, IDC_ZOOM_TEXT, text);
}

}  // namespace

int zoomChoice() { return zoom.choice; }

void setZoomChoice(int c) { zoom.choice = (c >= 1 && c <= pf::MAX_ZOOM) ? c : ZOOM_AUTO; }

int largestZoom() { return pf::zoomToFit(OPENING_WIDTH, OPENING_HEIGHT, WHOLE_SCREEN_PERCENT); }

int zoomForChoice(int c) {
    if (c == ZOOM_AUTO) return pf::zoomToFit(OPENING_WIDTH, OPENING_HEIGHT, ZOOM_AUTO_PERCENT);
    return std::clamp(c, 1, largestZoom());
}

void applyZoomChoice(pf::HWND window) {
    pf::setZoomKeyHandler([](pf::HWND w, int step) { stepZoom(w, step); });
    pf::setFullScreenHandler(afterFullScreen);
    zoom.applied = true;
    zoomTo(window, zoomForWindow(window, zoom.choice));
}

void zoomForNewBoard() {
    const pf::HWND window = getMainWindow();
    if (!zoom.applied || zoom.choice != ZOOM_AUTO || !followsBoard(window)) return;
    // Only the zoom: the stage set-up fits the window to the board next.
    if (const int z = boardZoom(window)) pf::setZoom(window, z);
}

void stepZoom(pf::HWND window, int step) {
    const int now = pf::getZoom(window);
    // A maximised board may be zoomed beyond the limit; stepping down from there still works.
    const int z = std::clamp(now + step, 1, std::max(windowZoomLimit(window), now));
    if (z == now) return;
    zoom.choice = z;
    zoomTo(window, z);
    saveExtras();
}

void resetZoom() { zoom = ZoomState{}; }

void showZoomControls(pf::HWND dialog) {
    zoom.shown = zoomForChoice(zoom.choice);
    zoom.touched = false;
    pf::checkDlgButton(dialog, IDC_ZOOM_AUTO, zoom.choice == ZOOM_AUTO ? 1 : 0);
    showZoomText(dialog);
}

int zoomControlCommand(pf::HWND dialog, pf::WPARAM id) {
    switch (id) {
        case IDC_ZOOM_AUTO:
            if (pf::isDlgButtonChecked(dialog, IDC_ZOOM_AUTO)) zoom.shown = zoomForChoice(ZOOM_AUTO);
            break;
        case IDC_ZOOM_OUT:
        case IDC_ZOOM_IN:
            zoom.shown = std::clamp(zoom.shown + (id == IDC_ZOOM_IN ? 1 : -1), 1, largestZoom());
            pf::checkDlgButton(dialog, IDC_ZOOM_AUTO, 0);
            break;
        default:
            return 0;
    }
    zoom.touched = true;
    showZoomText(dialog);
    return 1;
}

void takeZoomControls(pf::HWND dialog) {
    // Untouched, the choice stays what it was: on a small screen the dialog shows the zoom that
    // fits, but the player's larger zoom is kept for a larger screen.
    if (!zoom.touched) return;
    setZoomChoice(pf::isDlgButtonChecked(dialog, IDC_ZOOM_AUTO) ? ZOOM_AUTO : zoom.shown);
}
