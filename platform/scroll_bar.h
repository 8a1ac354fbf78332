// Private to platform/: the two scroll bars of a top-level window. They report the user's actions
// to the procedure as WM_HSCROLL / WM_VSCROLL and move only when the program sets their position.
#pragma once
#include <QSize>
#include "platform/pf_internal.h"

class QWheelEvent;

namespace pf {

// Thickness of our scroll bars, in logical pixels.
constexpr int scrollBarThickness = 16;

// Makes the window's bars, children of its host widget.
void createScrollBars(Window* w, QWidget* host);
// The window is being destroyed: its bars report nothing more (the widgets go with the host).
void detachScrollBars(Window* w);
// Places the bars along the right and bottom of a client area of size `client`, each shown
// when the applied style has its bit.
void layoutScrollBars(Window* w, QSize client, QPoint at);   // at: where the client lies in the host
// The room the bars the applied style shows take beside (width) and below (height) the client.
QSize scrollBarsSize(const Window* w);
// The mouse wheel over the client area or a bar.
void wheelScroll(Window* w, QWheelEvent* e);

}  // namespace pf
