// The zoom of the main window: the player's choice (auto or a fixed z), applied through the
// platform, the + and − keys that step it, and its controls in the Extras dialog.
#pragma once
#include "platform/win.h"

// Auto: the largest z at which the opening window fits 3/4 of the screen; for a board window that
// follows the board, the largest z at which the fitted window, frame included, fits the screen.
constexpr int ZOOM_AUTO = 0;
constexpr int ZOOM_AUTO_PERCENT = 75;
// The Extras dialog's zoom controls: "自動", "-", the z shown ("2 倍"), "+".
constexpr int IDC_ZOOM_AUTO = 1102, IDC_ZOOM_OUT = 1103, IDC_ZOOM_TEXT = 1104, IDC_ZOOM_IN = 1105;

int zoomChoice();                             // ZOOM_AUTO or 1 to pf::MAX_ZOOM
void setZoomChoice(int choice);               // out-of-range values mean auto
int zoomForChoice(int choice);                // the z a choice gives on this screen
int largestZoom();                            // the largest z at which 512 x 384 fits the screen
// Zooms the main window to the choice (a board window that follows the board is fitted to it
// again, as a stage set-up does) and takes the + and − keys.
void applyZoomChoice(pf::HWND window);
// A stage's board is loaded: with auto, the zoom for it, before the window is fitted to it.
void zoomForNewBoard();
// The keys' step: a fixed z from then on, stored with the extras; + goes as far as the window fits.
void stepZoom(pf::HWND window, int step);
void resetZoom();                             // auto (tests)

// The dialog's controls: shown at WM_INITDIALOG, changed by their WM_COMMAND (1 when the id was
// one of them), and taken as the choice at OK.
void showZoomControls(pf::HWND dialog);
int zoomControlCommand(pf::HWND dialog, pf::WPARAM id);
void takeZoomControls(pf::HWND dialog);
