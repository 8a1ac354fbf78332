// Whole-number zoom of a top-level window's client area. The window record keeps the desktop
// geometry; everything the procedure is told or asks for is in game pixels: the client is the
// desktop client divided by z, the frame (our scroll bars) keeps its size in both.
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <map>
#include <set>
#include "platform/scroll_bar.h"
#include "platform/window_frame.h"
#include "platform/zoom_internal.h"

namespace pf {
namespace {

// The zoomed main window, for the screen size getSystemMetrics reports.
Window* zoomed = nullptr;
std::uint64_t zoomedSerial = 0;
std::function<void(HWND, int)> keyHandler;

// What a zoomed maximise replaced, per window serial.
struct Restore {
    int zoom = 1;
    QRect geom;
};
std::map<std::uint64_t, Restore> restores;
// A maximise the window manager reports is handled once: reports of it that come while it is
// being handled, or soon after (the platform may deliver a report late, after our own un-maximise),
// are not a second press. A player's second press comes later than that.
constexpr int MAXIMIZE_SETTLE_MS = 300;
std::set<std::uint64_t> takingOver;
std::map<std::uint64_t, QElapsedTimer> lastTakeover;

bool settling(std::uint64_t serial) {
    if (takingOver.count(serial)) return true;
    const auto it = lastTakeover.find(serial);
    return it != lastTakeover.end() && !it->second.hasExpired(MAXIMIZE_SETTLE_MS);
}

int toActual(int gameLength, int frame, int z) { return std::max(0, gameLength - frame) * z + frame; }

}  // namespace

int zoomOf(const Window* w) { return w && w->kind == WindowKind::Top ? std::max(1, w->zoom) : 1; }

QSize contentSize(const Window* w) { return w->fullScreen ? w->content.size() : w->geom.size(); }

QPoint contentTopLeft(const Window* w) {
    return w->fullScreen ? w->geom.topLeft() + w->content.topLeft() : w->geom.topLeft();
}

void zoomTake(Window* w, int z) {
    zoomed = w;
    zoomedSerial = w->serial;
    w->zoom = std::clamp(z, 1, MAX_ZOOM);
}

int zoomDiv(int v, int z) { return v >= 0 ? v / z : -((-v + z - 1) / z); }

QSize zoomGameClient(const Window* w) {
    const QSize f = scrollBarsSize(w), size = contentSize(w);
    const int z = zoomOf(w);
    return {std::max(0, size.width() - f.width()) / z, std::max(0, size.height() - f.height()) / z};
}

Rect zoomGameWindowRect(const Window* w) {
    const QRect g(contentTopLeft(w), contentSize(w));
    const int z = zoomOf(w);
    if (z == 1) return {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    const QSize c = zoomGameClient(w), f = scrollBarsSize(w);
    const int x = zoomDiv(g.left(), z), y = zoomDiv(g.top(), z);
    return {x, y, x + c.width() + f.width(), y + c.height() + f.height()};
}

QRect zoomActualGeometry(const Window* w, int x, int y, int width, int height) {
    const int z = zoomOf(w);
    if (z == 1) return {x, y, width, height};
    const QSize f = scrollBarsSize(w);
    // A position the game did not change stays exact: the division above rounded it.
    const int ax = x == zoomDiv(w->geom.left(), z) ? w->geom.left() : x * z;
    const int ay = y == zoomDiv(w->geom.top(), z) ? w->geom.top() : y * z;
    return {ax, ay, toActual(width, f.width(), z), toActual(height, f.height(), z)};
}

void zoomLimitsToActual(const Window* w, MinMaxInfo* mmi) {
    const int z = zoomOf(w);
    if (z == 1) return;
    const QSize f = scrollBarsSize(w);
    for (Point* p : {&mmi->ptMinTrackSize, &mmi->ptMaxTrackSize}) {
        p->x = std::min(QWIDGETSIZE_MAX, toActual(p->x, f.width(), z));
        p->y = std::min(QWIDGETSIZE_MAX, toActual(p->y, f.height(), z));
    }
}

QPoint zoomScreenToActual(const Window* w, QPoint game) {
    const int z = zoomOf(w);
    if (z == 1) return game;
    const QPoint o = contentTopLeft(w);
    return {o.x() + (game.x() - zoomDiv(o.x(), z)) * z, o.y() + (game.y() - zoomDiv(o.y(), z)) * z};
}

int zoomForMetrics() {
    return isLive(zoomed) && zoomed->serial == zoomedSerial ? zoomOf(zoomed) : 1;
}

int zoomToFit(int width, int height, int percent) {
    ensureApplication();
    const QRect a = screenArea();
    const long long availW = static_cast<long long>(a.width()) * percent, availH = static_cast<long long>(a.height()) * percent;
    int z = 1;
    while (z < MAX_ZOOM && static_cast<long long>(width) * (z + 1) * 100 <= availW &&
           static_cast<long long>(height) * (z + 1) * 100 <= availH)
        ++z;
    return z;
}

int zoomToFitWindow(HWND w, int width, int height) {
    ensureApplication();
    if (!isLive(w) || w->kind != WindowKind::Top) return 1;
    const QRect a = screenArea();
    const QMargins m = frameMargins(w);
    const QSize f = scrollBarsSize(w);
    // The game fits its window, bars included, to the screen it sees (the screen divided by z),
    // so the bars count z times here; the window manager's frame keeps its desktop size.
    const long long room[2] = {a.width() - m.left() - m.right(), a.height() - m.top() - m.bottom()};
    const long long outer[2] = {static_cast<long long>(width) + f.width(), static_cast<long long>(height) + f.height()};
    int z = 1;
    while (z < MAX_ZOOM && outer[0] * (z + 1) <= room[0] && outer[1] * (z + 1) <= room[1]) ++z;
    return z;
}

int getZoom(HWND w) { return isLive(w) ? zoomOf(w) : 0; }

bool setZoom(HWND w, int z) {
    if (!isLive(w) || w->kind != WindowKind::Top) return false;
    z = std::clamp(z, 1, MAX_ZOOM);
    if (w->fullScreen) return true;   // full screen keeps the zoom it chose for the board
    zoomed = w;
    zoomedSerial = w->serial;
    if (z == w->zoom) return true;
    const Rect g = zoomGameWindowRect(w);
    w->zoom = z;
    // The game's window size is kept, but no larger than the screen the game now sees; that may
    // take scroll bars, as a stage set-up on a small screen does.
    const QRect a = screenArea();
    const QSize f = scrollBarsSize(w);
    const int gw = std::min(g.right - g.left, a.width() / z), gh = std::min(g.bottom - g.top, a.height() / z);
    const int aw = toActual(gw, f.width(), z), ah = toActual(gh, f.height(), z);
    int x = w->geom.left(), y = w->geom.top();
    if (!w->widget || !w->widget->isVisible()) {
        x = a.x() + std::max(0, (a.width() - aw) / 2);
        y = a.y() + std::max(0, (a.height() - ah) / 2);
    } else {
        if (x + aw > a.x() + a.width()) x = std::max(a.x(), a.x() + a.width() - aw);
        if (y + ah > a.y() + a.height()) y = std::max(a.y(), a.y() + a.height() - ah);
        const QRect kept = keepFrameOnScreen(w, QRect(x, y, aw, ah));
        x = kept.x();
        y = kept.y();
    }
    return moveWindowActual(w, QRect(x, y, aw, ah), true, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
}

void setZoomKeyHandler(std::function<void(HWND, int)> handler) { keyHandler = std::move(handler); }

bool zoomKey(Window* w, const QKeyEvent* e) {
    if (w->fullScreen && (e->key() == Qt::Key_Plus || e->key() == Qt::Key_Equal || e->key() == Qt::Key_Minus))
        return true;   // full screen has its own zoom
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    int step = 0;
    switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: step = 1; break;
    case Qt::Key_Minus: step = -1; break;
    default: return false;
    }
    if (!e->isAutoRepeat() && keyHandler) keyHandler(w, step);
    return true;
}

bool zoomMaximize(Window* w) {
    if (!isLive(w) || w->kind != WindowKind::Top) return false;
    if (w->fullScreen) return true;
    if (restores.count(w->serial)) return true;
    // The tracking limits say how large the board with its clues is.
    const QRect a = screenArea();
    MinMaxInfo mmi;
    const int z0 = zoomOf(w);
    mmi.ptMaxSize = {a.width() / z0, a.height() / z0};
    mmi.ptMinTrackSize = {1, 1};
    mmi.ptMaxTrackSize = {16384, 16384};
    sendMessage(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!isLive(w)) return true;
    if (mmi.ptMaxTrackSize.x >= 16384 || mmi.ptMaxTrackSize.y >= 16384) return false;   // nothing to fit
    const QSize f = scrollBarsSize(w);
    const int needW = std::max(1, mmi.ptMaxTrackSize.x - f.width()), needH = std::max(1, mmi.ptMaxTrackSize.y - f.height());
    int z = 1;
    while (z < MAX_ZOOM && needW * (z + 1) + f.width() <= a.width() && needH * (z + 1) + f.height() <= a.height()) ++z;
    restores[w->serial] = {zoomOf(w), w->geom};
    zoomed = w;
    zoomedSerial = w->serial;
    w->zoom = z;
    w->maximized = true;
    const int aw = std::min(needW * z + f.width(), a.width()), ah = std::min(needH * z + f.height(), a.height());
    moveWindowActual(w, QRect(a.x() + (a.width() - aw) / 2, a.y() + (a.height() - ah) / 2, aw, ah), true, SIZE_MAXIMIZED);
    return true;
}

bool zoomRestore(Window* w) {
    if (!isLive(w)) return false;
    auto it = restores.find(w->serial);
    if (it == restores.end()) return false;
    const Restore r = it->second;
    restores.erase(it);
    w->zoom = r.zoom;
    w->maximized = false;
    moveWindowActual(w, r.geom, true, SIZE_RESTORED);
    return true;
}

bool zoomTakeWindowManagerMaximize(Window* w, bool maximized) {
    if (!isLive(w) || w->kind != WindowKind::Top) return false;
    // Our own maximise is a normal window to the window manager: its "restored" news is ours,
    // and a maximise it reports is undone and made ours.
    if (!maximized) return restores.count(w->serial) != 0;
    if (!(w->appliedStyle & WS_MAXIMIZEBOX)) return false;
    const std::uint64_t serial = w->serial;
    if (settling(serial)) return true;   // the same maximise, reported again
    takingOver.insert(serial);
    // The window manager keeps a normal window, so its maximise box stays a toggle: pressed on a
    // window already maximised by us, it restores, as Restore in the system menu does.
    const bool restoring = restores.count(serial) != 0;
    QTimer::singleShot(0, w->widget.data(), [w, serial, restoring] {
        takingOver.erase(serial);
        lastTakeover[serial].start();
        if (!isLive(w) || w->serial != serial) return;
        if (w->widget) w->widget->showNormal();
        if (restoring) sendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);
        else zoomMaximize(w);
    });
    return true;
}

}  // namespace pf
