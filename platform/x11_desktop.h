// Private to platform/: what the X server tells of the desktop (x11_desktop.cpp).
#pragma once
#include <QMargins>

namespace pf {

// The frame the window manager reports around X window `window` (_NET_FRAME_EXTENTS); false
// where there is no X server or no such report.
bool x11FrameExtents(unsigned long window, QMargins* out);

}  // namespace pf
