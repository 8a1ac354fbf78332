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
#include "platform/zoom_internal.h"

namespace pf {

namespace {
constexpr QRect noScreenArea(0, 0, 1024, 768);   // no screen at all: a desktop of the game's era
constexpr int maxTrackSize = 16384;
}  // namespace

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
