// Private to platform/: the zoom of a top-level window's client area. The game keeps seeing its
// own pixels; these convert between them and the desktop's pixels at the Qt boundary.
#pragma once
#include <QKeyEvent>
#include <QPoint>
#include <QRect>
#include <QSize>
#include "platform/pf_internal.h"

namespace pf {

int zoomOf(const Window* w);
// The size and the desktop position of the window rectangle the game sees: the host widget's,
// or in full screen the centred content's.
QSize contentSize(const Window* w);
QPoint contentTopLeft(const Window* w);
// Makes `w` the zoomed window at z, without moving it (full screen places it itself).
void zoomTake(Window* w, int z);
int zoomDiv(int v, int z);                         // rounds towards minus infinity
// Game pixels of the client area and of the window rectangle.
QSize zoomGameClient(const Window* w);
Rect zoomGameWindowRect(const Window* w);
// The desktop rectangle for a game rectangle given to moveWindow (the frame keeps its size).
QRect zoomActualGeometry(const Window* w, int x, int y, int width, int height);
// Game tracking limits (as the procedure filled them) into desktop pixels.
void zoomLimitsToActual(const Window* w, MinMaxInfo* mmi);
// A game screen point (from clientToScreen) back to the desktop.
QPoint zoomScreenToActual(const Window* w, QPoint game);
// The zoom that getSystemMetrics divides the screen by: that of the zoomed main window.
int zoomForMetrics();
// The + and − keys; true when the key was one of them.
bool zoomKey(Window* w, const QKeyEvent* e);
// The maximise box: zoom to the board instead of filling the screen; restore undoes it.
bool zoomMaximize(Window* w);
bool zoomRestore(Window* w);
// The window manager maximised the window itself (its own title-bar box): true when taken over.
bool zoomTakeWindowManagerMaximize(Window* w, bool maximized);

}  // namespace pf
