// The zoom of the main window: the player's choice (auto or a fixed z), applied through the
// platform, and the + and − keys that step it.
#pragma once
#include "platform/win.h"

constexpr int ZOOM_AUTO = 0;                 // the largest z at which the opening window fits 3/4 of the screen
constexpr int ZOOM_AUTO_PERCENT = 75;

int zoomChoice();                             // ZOOM_AUTO or 1 to pf::MAX_ZOOM
void setZoomChoice(int choice);               // out-of-range values mean auto
int zoomForChoice(int choice);                // the z a choice gives on this screen
// Zooms the main window to the choice (refitting it as a stage set-up would) and takes the keys.
void applyZoomChoice(pf::HWND window);
// The keys' step: a fixed z from then on. `onChange` (if set) hears of each choice the keys make.
void stepZoom(pf::HWND window, int step);
void setZoomChoiceListener(void (*onChange)(int choice));
void resetZoom();                             // auto, no listener (tests)
