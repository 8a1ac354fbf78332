// Private to platform/: a top-level window's frame. Its flags follow the style, its size the
// tracking limits the procedure gives with WM_GETMINMAXINFO, and the client is what the scroll
// bars leave of it.
#pragma once
#include <QMargins>
#include <QRect>
#include <QSize>
#include "platform/pf_internal.h"

namespace pf {

// The desktop a window may take (the primary screen less panels).
QRect screenArea();
// The window manager's frame around a top-level window (its title bar and borders), as the window
// system reports it for the shown window; before that, the last one it reported (none at first).
QMargins frameMargins(const Window* w);
// Where a window of desktop rectangle `r` goes so that its frame stays inside the available area:
// moved back left and up as far as needed, never past the area's left or top; a window larger
// than the area keeps its title bar on it and is made no larger than the area allows.
QRect keepFrameOnScreen(const Window* w, QRect r);

// The top-level widget's flags for a window style: title, system menu and the boxes it asks for.
Qt::WindowFlags flagsForStyle(std::uint32_t style);
// The client area left of a window of size `outer` once its shown scroll bars are placed.
QSize clientSizeFor(const Window* w, QSize outer);
// Sends WM_SIZE with the client size in game pixels (`kind` SIZE_RESTORED and so on), unless
// it is the size last reported and `always` is false.
void reportClientSize(Window* w, WPARAM kind, bool always);

// The limits before the procedure has had its say: any size from 1 x 1 up.
MinMaxInfo defaultTrackingLimits();
// Asks the procedure for the tracking limits, in desktop pixels.
MinMaxInfo queryTrackingLimits(Window* w);
// Sets the widget's flags for the applied style; a sizing frame may be dragged within `mmi`,
// any other keeps the window's size.
void applyFrame(Window* w, const MinMaxInfo& mmi);
// Holds the user's frame to the tracking limits; with `clamp` a size already outside them is
// brought back inside.
void applyLimits(Window* w, const MinMaxInfo& mmi, bool clamp);

}  // namespace pf
