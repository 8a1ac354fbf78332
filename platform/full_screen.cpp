// Full screen for a board window: the host widget takes the whole screen, painted black, and the
// client with any scroll bars it needs lies centred in it. The game keeps seeing a window of the
// board's size; whatever it asks of that window, full screen places the board itself.
#include "platform/full_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <functional>
#include <map>
#include "platform/scroll_bar.h"
#include "platform/window_frame.h"
#include "platform/zoom_internal.h"

namespace pf {

namespace {

constexpr int NO_LIMIT = 16384;   // a tracking limit the procedure left alone: no board to fit
constexpr std::uint32_t BAR_STYLES = WS_HSCROLL | WS_VSCROLL;
const QColor FULL_SCREEN_BACKGROUND(0, 0, 0);
const QColor WINDOW_BACKGROUND(0xC0, 0xC0, 0xC0);

struct Before {
    QRect geom;
    int zoom = 1;
};
std::map<std::uint64_t, Before> before;   // by window serial
std::function<void(HWND, bool)> handler;

QRect wholeScreen(const Window* w) {
    QScreen* s = w->widget && w->widget->screen() ? w->widget->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry() : screenArea();
}

// The board with its clues in game pixels, as the tracking limits tell it; false without one.
bool boardSize(Window* w, QSize* out) {
    MinMaxInfo mmi = defaultTrackingLimits();
    sendMessage(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    if (!isLive(w) || mmi.ptMaxTrackSize.x >= NO_LIMIT || mmi.ptMaxTrackSize.y >= NO_LIMIT) return false;
    const int barW = (w->style & WS_VSCROLL) ? scrollBarThickness : 0;
    const int barH = (w->style & WS_HSCROLL) ? scrollBarThickness : 0;
    *out = QSize(std::max(1, mmi.ptMaxTrackSize.x - barW), std::max(1, mmi.ptMaxTrackSize.y - barH));
    return true;
}

void setBackground(Window* w, const QColor& c) {
    QPalette pal = w->widget->palette();
    pal.setColor(QPalette::Window, c);
    w->widget->setPalette(pal);
}

bool enter(Window* w) {
    QSize need;
    if (w->fullScreen || !w->widget || !w->widget->isVisible() || !(w->appliedStyle & WS_THICKFRAME) ||
        !boardSize(w, &need))
        return false;
    sendMessage(w, WM_SYSCOMMAND, SC_RESTORE, 0);   // a zoomed maximise first goes back
    if (!isLive(w)) return false;
    before[w->serial] = {w->geom, zoomOf(w)};
    w->fullScreen = true;
    setBackground(w, FULL_SCREEN_BACKGROUND);
    w->inMove = true;
    w->geom = wholeScreen(w);
    w->widget->setMinimumSize(0, 0);
    w->widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w->widget->setGeometry(w->geom);
    w->widget->showFullScreen();
    w->inMove = false;
    fullScreenRelayout(w);
    if (isLive(w) && handler) handler(w, true);
    return true;
}

bool leave(Window* w) {
    if (!w->fullScreen) return false;
    const auto it = before.find(w->serial);
    const Before b = it != before.end() ? it->second : Before{w->geom, zoomOf(w)};
    if (it != before.end()) before.erase(it);
    w->fullScreen = false;
    w->content = QRect();
    setBackground(w, WINDOW_BACKGROUND);
    w->appliedStyle = w->style;
    zoomTake(w, b.zoom);
    w->widget->showNormal();
    moveWindowActual(w, b.geom, true, SIZE_RESTORED);
    if (isLive(w) && handler) handler(w, false);
    return true;
}

}  // namespace

void fullScreenRelayout(Window* w) {
    if (!w->fullScreen) return;
    QSize need;
    if (!boardSize(w, &need) || !isLive(w)) return;
    const QSize screen = w->geom.size();
    int z = 1;
    while (z < MAX_ZOOM && need.width() * (z + 1) <= screen.width() && need.height() * (z + 1) <= screen.height()) ++z;
    const bool fits = need.width() * z <= screen.width() && need.height() * z <= screen.height();
    // Scroll bars only for a board larger than the screen.
    w->appliedStyle = fits ? (w->style & ~BAR_STYLES) : w->style;
    zoomTake(w, z);
    const QSize bars = scrollBarsSize(w);
    const QSize size(std::min(screen.width(), need.width() * z + bars.width()),
                     std::min(screen.height(), need.height() * z + bars.height()));
    w->content = QRect(QPoint((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2), size);
    layoutWindow(w);
    reportClientSize(w, SIZE_MAXIMIZED, false);
    if (isLive(w)) invalidateRect(w, nullptr, false);
}

bool fullScreenKey(Window* w, const QKeyEvent* e) {
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier)) return false;
    if (e->key() == Qt::Key_F11) {
        if (!e->isAutoRepeat()) setFullScreen(w, !w->fullScreen);
        return true;
    }
    if (e->key() == Qt::Key_Escape && w->fullScreen) {
        if (!e->isAutoRepeat()) setFullScreen(w, false);
        return true;
    }
    return false;
}

bool setFullScreen(HWND w, bool on) {
    if (!isLive(w) || w->kind != WindowKind::Top) return false;
    return on ? enter(w) : leave(w);
}

bool isFullScreen(HWND w) { return isLive(w) && w->fullScreen; }

void setFullScreenHandler(std::function<void(HWND, bool)> h) { handler = std::move(h); }

}  // namespace pf
