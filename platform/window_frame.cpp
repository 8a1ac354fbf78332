// The frame of a top-level window: flags, size limits and the client size it leaves.
//
// The window rectangle is the top-level widget's geometry without the window manager's decoration
// (the title bar belongs to the window manager on Linux): only our scroll bars lie between it
// and the client area.
#include "platform/window_frame.h"
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include "platform/scroll_bar.h"
#include "platform/x11_desktop.h"
#include "platform/zoom_internal.h"

namespace pf {

namespace {
constexpr QRect noScreenArea(0, 0, 1024, 768);   // no screen at all: a desktop of the game's era
constexpr int maxTrackSize = 16384;
}  // namespace

QMargins frameMargins(const Window* w) {
    static QMargins lastReported;
    const QWidget* h = w ? w->widget.data() : nullptr;
    if (h && h->isVisible() && h->isWindow()) {
        const QRect inner = h->geometry(), outer = h->frameGeometry();
        const QMargins m(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
        QMargins m2 = m;
        // Qt may leave out part of it (openbox's bottom handle): the window manager's own report wins.
        QMargins extents;
        if (x11FrameExtents(static_cast<unsigned long>(h->winId()), &extents))
            m2 = QMargins(std::max(m.left(), extents.left()), std::max(m.top(), extents.top()),
                          std::max(m.right(), extents.right()), std::max(m.bottom(), extents.bottom()));
        if (m2.left() >= 0 && m2.top() >= 0 && m2.right() >= 0 && m2.bottom() >= 0 && !m2.isNull()) lastReported = m2;
    }
    return lastReported;
}

QRect keepFrameOnScreen(const Window* w, QRect r) {
    const QRect a = screenArea();
    const QMargins m = frameMargins(w);
    r.setWidth(std::min(r.width(), std::max(1, a.width() - m.left() - m.right())));
    r.setHeight(std::min(r.height(), std::max(1, a.height() - m.top() - m.bottom())));
    if (r.right() + m.right() > a.right()) r.moveRight(a.right() - m.right());
    if (r.bottom() + m.bottom() > a.bottom()) r.moveBottom(a.bottom() - m.bottom());
    if (r.left() - m.left() < a.left()) r.moveLeft(a.left() + m.left());
    if (r.top() - m.top() < a.top()) r.moveTop(a.top() + m.top());
    return r;
}

QRect screenArea() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : noScreenArea;
}

Qt::WindowFlags flagsForStyle(std::uint32_t style) {
    Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
    return f;
}

QSize clientSizeFor(const Window* w, QSize outer) {
    const QSize bars = scrollBarsSize(w);
    return {std::max(0, outer.width() - bars.width()), std::max(0, outer.height() - bars.height())};
}

void reportClientSize(Window* w, WPARAM kind, bool always) {
    QSize c = zoomGameClient(w);
    if (!always && c.width() == w->clientW && c.height() == w->clientH) return;
    w->clientW = c.width();
    w->clientH = c.height();
    sendMessage(w, WM_SIZE, kind, makeLParam(c.width(), c.height()));
}

MinMaxInfo defaultTrackingLimits() {
    MinMaxInfo mmi;
    mmi.ptMinTrackSize = {1, 1};
    mmi.ptMaxTrackSize = {maxTrackSize, maxTrackSize};
    return mmi;
}

MinMaxInfo queryTrackingLimits(Window* w) {
    QRect s = screenArea();
    MinMaxInfo mmi = defaultTrackingLimits();
    mmi.ptMaxSize = {s.width() / zoomOf(w), s.height() / zoomOf(w)};
    mmi.ptMaxPosition = {0, 0};
    sendMessage(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    zoomLimitsToActual(w, &mmi);
    return mmi;
}

// The maximise box comes and goes with its bit: new flags need the widget shown again.
void applyFrame(Window* w, const MinMaxInfo& mmi) {
    if (w->fullScreen) return;   // the host fills the screen whatever the board
    QWidget* h = w->widget;
    Qt::WindowFlags wanted = flagsForStyle(w->appliedStyle);
    if (h->windowFlags() != wanted) {
        bool visible = h->isVisible();
        h->setWindowFlags(wanted);
        h->setGeometry(w->geom);
        if (visible) h->show();
    }
    if (w->appliedStyle & WS_THICKFRAME) {
        h->setMinimumSize(std::max(0, mmi.ptMinTrackSize.x), std::max(0, mmi.ptMinTrackSize.y));
        h->setMaximumSize(std::min(QWIDGETSIZE_MAX, std::max(1, mmi.ptMaxTrackSize.x)),
                          std::min(QWIDGETSIZE_MAX, std::max(1, mmi.ptMaxTrackSize.y)));
    } else {
        h->setFixedSize(w->geom.size());
    }
}

void applyLimits(Window* w, const MinMaxInfo& mmi, bool clamp) {
    if (w->fullScreen) return;
    QWidget* h = w->widget;
    const int minW = std::max(0, mmi.ptMinTrackSize.x), minH = std::max(0, mmi.ptMinTrackSize.y);
    const int maxW = std::min(QWIDGETSIZE_MAX, std::max(minW, mmi.ptMaxTrackSize.x));
    const int maxH = std::min(QWIDGETSIZE_MAX, std::max(minH, mmi.ptMaxTrackSize.y));
    w->inMove = true;
    if (clamp) {
        QSize s(std::clamp(w->geom.width(), minW, maxW), std::clamp(w->geom.height(), minH, maxH));
        if (s != w->geom.size()) {
            w->geom.setSize(s);
            h->resize(s);
        }
    }
    h->setMinimumSize(std::min(minW, w->geom.width()), std::min(minH, w->geom.height()));
    h->setMaximumSize(std::max(maxW, w->geom.width()), std::max(maxH, w->geom.height()));
    w->inMove = false;
}

}  // namespace pf
