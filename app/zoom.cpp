// The zoom choice. The platform does the zoom itself; the game only picks z and, when the window
// follows the board, fits it again as a stage set-up does.
#include "app/zoom.h"

#include <algorithm>
#include <string>
#include "app/extras.h"
#include "app/settings.h"
#include "puzzle/board_window.h"

namespace {

constexpr int OPENING_WIDTH = 512;
constexpr int OPENING_HEIGHT = 384;
constexpr int WHOLE_SCREEN_PERCENT = 100;

struct ZoomState {
    int choice = ZOOM_AUTO;
    int shown = 1;   // the z the dialog's controls show
    bool touched = false;   // the player used the dialog's zoom controls
};
ZoomState zoom;

void zoomTo(pf::HWND window, int z) {
    const int before = pf::getZoom(window);
    if (!pf::setZoom(window, z) || pf::getZoom(window) == before) return;
    // A board window that follows the board is fitted to it again, at the new screen size.
    const auto style = static_cast<std::uint32_t>(pf::getWindowLong(window, pf::GWL_STYLE));
    if ((style & pf::WS_THICKFRAME) && isAutoResizeOn()) fitWindowToBoard(0);
}

void showZoomText(pf::HWND dialog) {
    const std::string text = std::to_string(zoom.shown) + " 倍";
    pf::setDlgItemText(dialog, IDC_ZOOM_TEXT, text.c_str());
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
    zoomTo(window, zoomForChoice(zoom.choice));
}

void stepZoom(pf::HWND window, int step) {
    const int now = pf::getZoom(window);
    // A maximised board may be zoomed beyond the limit; stepping down from there still works.
    const int z = std::clamp(now + step, 1, std::max(largestZoom(), now));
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
