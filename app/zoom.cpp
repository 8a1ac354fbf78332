// The zoom choice. The platform does the zoom itself; the game only picks z and, when the window
// follows the board, fits it again as a stage set-up does.
#include "app/zoom.h"

#include <algorithm>
#include "app/settings.h"
#include "puzzle/stage.h"

namespace {

constexpr int OPENING_WIDTH = 512;
constexpr int OPENING_HEIGHT = 384;
constexpr int WHOLE_SCREEN_PERCENT = 100;

int choice = ZOOM_AUTO;
void (*listener)(int) = nullptr;

// The largest z at which the opening window still fits the screen at all.
int largestZoom() { return pf::zoomToFit(OPENING_WIDTH, OPENING_HEIGHT, WHOLE_SCREEN_PERCENT); }

void zoomTo(pf::HWND window, int z) {
    if (!pf::setZoom(window, z)) return;
    // A board window that follows the board is fitted to it again, at the new screen size.
    const auto style = static_cast<std::uint32_t>(pf::getWindowLong(window, pf::GWL_STYLE));
    if ((style & pf::WS_THICKFRAME) && isAutoResizeOn()) fitWindowToBoard(0);
}

}  // namespace

int zoomChoice() { return choice; }

void setZoomChoice(int c) { choice = (c >= 1 && c <= pf::MAX_ZOOM) ? c : ZOOM_AUTO; }

int zoomForChoice(int c) {
    if (c == ZOOM_AUTO) return pf::zoomToFit(OPENING_WIDTH, OPENING_HEIGHT, ZOOM_AUTO_PERCENT);
    return std::clamp(c, 1, largestZoom());
}

void applyZoomChoice(pf::HWND window) {
    pf::setZoomKeyHandler([](pf::HWND w, int step) { stepZoom(w, step); });
    zoomTo(window, zoomForChoice(choice));
}

void stepZoom(pf::HWND window, int step) {
    const int z = std::clamp(pf::getZoom(window) + step, 1, std::max(largestZoom(), pf::getZoom(window)));
    if (z == pf::getZoom(window)) return;
    choice = z;
    zoomTo(window, z);
    if (listener) listener(choice);
}

void setZoomChoiceListener(void (*onChange)(int)) { listener = onChange; }

void resetZoom() {
    choice = ZOOM_AUTO;
    listener = nullptr;
    pf::setZoomKeyHandler(nullptr);
}
