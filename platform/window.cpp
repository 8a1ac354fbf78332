// Windows: their widgets, input translation, the window calls and the default procedure. The
// frame and its limits are in window_frame.cpp, the scroll bars in scroll_bar.cpp, the key codes
// in key_map.cpp, the modal loops over a window in modal_scope.cpp.
//
// The title bar belongs to the window manager on Linux, outside our window rectangle, so the
// caption and frame metrics are 0.
//
// The system menu, which the window manager does not give us, opens with Alt+Space, with the Menu
// key and with a middle-button click in the client area.
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cctype>
#include <map>
#include "platform/full_screen.h"
#include "platform/key_map.h"
#include "platform/pf_internal.h"
#include "platform/scroll_bar.h"
#include "platform/window_frame.h"
#include "platform/zoom_internal.h"

namespace pf {

// ---- widgets ----

class HostWidget : public QWidget {
public:
    // The widget has no parent, so it is a top-level window of its own. The grey fill shows
    // wherever neither the client area nor a scroll bar covers it.
    explicit HostWidget(Window* w) : QWidget(nullptr, Qt::Window), win(w) {
        setFocusPolicy(Qt::StrongFocus);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        setPalette(pal);
    }
    // destroyWindow sets this to null while the widget itself lives on until a later event loop,
    // so the handlers test it before they touch the window.
    Window* win;

protected:
    bool focusNextPrevChild(bool) override { return false; }   // Tab is a key like any other
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Gaining focus is not reported while a modal loop runs over the window, but losing it is.
    // sendFocusMessage drops a report that repeats the last one.
    void focusInEvent(QFocusEvent*) override {
        if (win && win->modalDepth == 0) sendFocusMessage(win, true);
    }
    void focusOutEvent(QFocusEvent*) override {
        if (win) sendFocusMessage(win, false);
    }
};

class ClientArea : public QWidget {
public:
    ClientArea(Window* w, QWidget* parent) : QWidget(parent), win(w) {
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
        // Qt does not erase before paintEvent with this attribute, so the painting has to cover
        // the whole exposed rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    Window* win;

protected:
    void paintEvent(QPaintEvent* e) override {
        if (!win) return;
        // The invalid rectangle is in game pixels and the event's in widget pixels, hence the
        // scaling: at zoom 2, columns 10 to 20 become 20 to 40. inPaintEvent keeps a paint event
        // that arrives during the procedure's own WM_PAINT from sending another.
        if (win->hasInvalid && !win->inPaintEvent) {
            const int z = zoomOf(win);
            QRect inv(win->invalid.left * z, win->invalid.top * z, (win->invalid.right - win->invalid.left) * z,
                      (win->invalid.bottom - win->invalid.top) * z);
            if (inv.intersects(e->rect())) {
                // An area nobody has drawn yet: ask the procedure now, as Windows would.
                Window* self = win;
                self->inPaintEvent = true;
                sendMessage(self, WM_PAINT, 0, 0);
                if (isLive(self)) self->inPaintEvent = false;
                // The procedure may have destroyed the window. This widget still exists then,
                // because destroyWindow only schedules its deletion, but there is nothing left to
                // paint.
                if (!win) return;
            }
        }
        paintClient(win, this, e->rect());
    }
    void mousePressEvent(QMouseEvent* e) override { mouse(e, true); }
    // Class style 0: a double click is just a second press.
    void mouseDoubleClickEvent(QMouseEvent* e) override { mouse(e, true); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse(e, false); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!win || blockedByModal(win)) return;
        QPoint p = gamePoint(e);
        sendMessage(win, WM_MOUSEMOVE, mouseFlags(e->buttons(), e->modifiers()), makeLParam(p.x(), p.y()));
    }
    void wheelEvent(QWheelEvent* e) override { wheelScroll(win, e); }

private:
    // Turns widget pixels into game pixels. While a button is held Qt keeps sending moves from
    // outside the widget, so the result can be negative; makeLParam keeps the low 16 bits of each
    // half, and the receiver must sign-extend them.
    QPoint gamePoint(const QMouseEvent* e) const {
        const QPoint p = e->position().toPoint();
        const int z = zoomOf(win);
        return {zoomDiv(p.x(), z), zoomDiv(p.y(), z)};
    }
    static WPARAM mouseFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
        WPARAM f = 0;
        if (b & Qt::LeftButton) f |= MK_LBUTTON;
        if (b & Qt::RightButton) f |= MK_RBUTTON;
        if (b & Qt::MiddleButton) f |= MK_MBUTTON;
        if (m & Qt::ShiftModifier) f |= MK_SHIFT;
        if (m & Qt::ControlModifier) f |= MK_CONTROL;
        return f;
    }
    void mouse(QMouseEvent* e, bool down) {
        if (!win || blockedByModal(win)) return;
        unsigned msg = 0;
        switch (e->button()) {
        case Qt::LeftButton: msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case Qt::RightButton: msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        case Qt::MiddleButton: msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        default: return;
        }
        QPoint p = gamePoint(e);
        // The flags are the buttons held after this event: a released button is no longer in them.
        sendMessage(win, msg, mouseFlags(e->buttons(), e->modifiers()), makeLParam(p.x(), p.y()));
    }
};

// ---- classes ----

namespace {

// Holds its own copy of the icon name, so the caller's WindowClass need not outlive registerClass.
// An empty name means no icon.
struct ClassRecord {
    WNDPROC proc = nullptr;
    std::string iconResource;
};

// Keyed by the lower-case class name, so names that differ only in case are the same class.
std::map<std::string, ClassRecord> classes;

// A null pointer gives the empty string. The cast to unsigned char matters because tolower is
// undefined for the negative values a plain char can hold.
std::string lowerCase(const char* s) {
    std::string r = s ? s : "";
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// A missing name, a missing resource and bytes that do not decode as BMP each give a null icon,
// and createWindow then sets none.
QIcon iconFromResource(const std::string& name) {
    if (name.empty()) return {};
    Resource r = findResource("Icon", name.c_str());
    if (!r.data) return {};
    QImage img = QImage::fromData(r.data, static_cast<int>(r.size), "BMP");
    if (img.isNull()) return {};
    return QIcon(QPixmap::fromImage(img));
}

// Climbs from the widget to the nearest HostWidget. parentWidget also leads from a separate dialog
// to the widget that owns it, so focus inside a box parented to a window resolves to that window.
Window* windowFromWidget(QWidget* widget) {
    for (QWidget* p = widget; p; p = p->parentWidget()) {
        if (auto* h = dynamic_cast<HostWidget*>(p)) return h->win;
    }
    return nullptr;
}

unsigned virtualKey(const QKeyEvent* e) {
    return virtualKeyFor(e->key(), e->modifiers() & Qt::KeypadModifier);
}

QPoint clientOrigin(Window* w) {
    const int z = zoomOf(w);
    const QPoint o = contentTopLeft(w);
    return {zoomDiv(o.x(), z), zoomDiv(o.y(), z)};
}

}  // namespace

// A name already registered is refused, not replaced. The atom only signals success; createWindow
// finds the class by name.
unsigned registerClass(const WindowClass& wc) {
    if (!wc.className || !wc.proc) return 0;
    std::string key = lowerCase(wc.className);
    if (classes.count(key)) return 0;
    classes[key] = ClassRecord{wc.proc, wc.iconResource ? wc.iconResource : ""};
    static unsigned nextAtom = 0xC000;
    return nextAtom++;
}

// Windows that already exist keep working, since createWindow copied the procedure into each of
// them.
bool unregisterClass(const char* className) { return classes.erase(lowerCase(className)) != 0; }

// ---- HostWidget events ----

void HostWidget::keyPressEvent(QKeyEvent* e) {
    if (!win || blockedByModal(win)) return;
    const bool alt = e->modifiers() & Qt::AltModifier;
    if (alt && e->key() == Qt::Key_F4) {
        postMessage(win, WM_SYSCOMMAND, SC_CLOSE, 0);
        return;
    }
    if ((alt && e->key() == Qt::Key_Space) || e->key() == Qt::Key_Menu) {
        if (!e->isAutoRepeat()) openSystemMenu(win, mapToGlobal(QPoint(0, 0)));
        return;
    }
    if (fullScreenKey(win, e)) return;
    if (zoomKey(win, e)) return;
    unsigned vk = virtualKey(e);
    if (!vk) return;
    LPARAM lp = 1 | ((e->nativeScanCode() & 0xFF) << 16);
    if (e->isAutoRepeat()) lp |= LPARAM(1) << 30;
    sendMessage(win, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, vk, lp);
}

void HostWidget::keyReleaseEvent(QKeyEvent* e) {
    // X11 reports a held key as release+press pairs; only the last release is real.
    if (!win || blockedByModal(win) || e->isAutoRepeat()) return;
    // keyPressEvent handled the presses of these keys without sending a key message, so their
    // releases are dropped as well.
    if (e->key() == Qt::Key_Menu || ((e->modifiers() & Qt::AltModifier) &&
                                     (e->key() == Qt::Key_F4 || e->key() == Qt::Key_Space)))
        return;
    unsigned vk = virtualKey(e);
    if (!vk) return;
    // A release has bits 30 and 31 set, for a key that was down and is now going up: scan code
    // 0x26 gives 0xC0260001.
    LPARAM lp = 1 | ((e->nativeScanCode() & 0xFF) << 16) | (LPARAM(1) << 30) | (LPARAM(1) << 31);
    sendMessage(win, (e->modifiers() & Qt::AltModifier) ? WM_SYSKEYUP : WM_KEYUP, vk, lp);
}

void HostWidget::closeEvent(QCloseEvent* e) {
    // The close box asks the procedure; the window goes only if its handling destroyed it.
    // Under a box it does nothing, as the close box of a disabled window.
    e->ignore();
    // When the procedure leaves everything to defWindowProc, SC_CLOSE becomes WM_CLOSE and that
    // calls destroyWindow. The procedure can step in at either message.
    if (win && !blockedByModal(win)) sendMessage(win, WM_SYSCOMMAND, SC_CLOSE, 0);
}

// The tracking limits depend on what the window shows (the board of the current stage), so they
// are asked again whenever the user may be about to drag the frame, as Windows asks at the start
// of each drag.
bool HostWidget::event(QEvent* e) {
    if (win && !win->inMove && (e->type() == QEvent::Enter || e->type() == QEvent::WindowActivate) &&
        (win->appliedStyle & WS_THICKFRAME)) {
        MinMaxInfo mmi = queryTrackingLimits(win);
        // Asking for the limits runs the procedure, which may have destroyed the window, so it is
        // checked again before the answer is applied.
        if (isLive(win) && win->host == this) applyLimits(win, mmi, false);
    }
    return QWidget::event(e);
}

void HostWidget::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!win || win->inMove) return;
    if (e->size() == win->geom.size()) return;
    // A size imposed by the window manager or by the user dragging the frame.
    win->geom.setSize(e->size());
    if (win->fullScreen) {
        fullScreenRelayout(win);
        return;
    }
    if (win->appliedStyle & WS_THICKFRAME) {
        Window* self = win;
        MinMaxInfo mmi = queryTrackingLimits(self);
        if (!isLive(self) || !win) return;
        applyLimits(self, mmi, true);
    }
    layoutWindow(win);
    if (!win->iconic) reportClientSize(win, win->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, false);
}

void HostWidget::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (!win || win->inMove) return;
    win->geom.moveTopLeft(geometry().topLeft());
}

void HostWidget::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (!win || e->type() != QEvent::WindowStateChange) return;
    const bool minimized = windowState() & Qt::WindowMinimized;
    const bool maximized = windowState() & Qt::WindowMaximized;
    // Compared with iconic and not acted on blindly, because showWindow or defWindowProc may
    // already have recorded this change and sent its WM_SIZE.
    if (minimized != win->iconic) {
        win->iconic = minimized;
        if (minimized) {
            sendMessage(win, WM_SIZE, SIZE_MINIMIZED, 0);
        } else {
            win->maximized = maximized;
            reportClientSize(win, maximized ? SIZE_MAXIMIZED : SIZE_RESTORED, true);
        }
    } else if (!zoomTakeWindowManagerMaximize(win, maximized)) {
        // Only the flag is noted. resizeEvent and moveWindow read it to choose between
        // SIZE_MAXIMIZED and SIZE_RESTORED.
        win->maximized = maximized;
    }
}

// ---- windows ----

HWND createWindow([[maybe_unused]] std::uint32_t exStyle, const char* className, const char* caption,
                  std::uint32_t style, int x, int y, int width, int height, [[maybe_unused]] HWND parent,
                  [[maybe_unused]] HINSTANCE instance) {
    ensureApplication();
    auto it = classes.find(lowerCase(className));
    if (it == classes.end()) return nullptr;
    auto* w = new Window;
    w->kind = WindowKind::Top;
    w->proc = it->second.proc;
    // WS_VISIBLE is never stored: getWindowLong derives it from the widget, and the request in
    // `style` is carried out at the end of this function.
    w->style = style & ~WS_VISIBLE;
    // Two copies of the style: setWindowLong changes only `style`, and moveWindow later copies it
    // to appliedStyle, which is what the frame follows.
    w->appliedStyle = w->style;
    w->caption = caption ? caption : "";
    // Must come before the first message, since sendMessage drops anything for a window that is
    // not live.
    registerLive(w);

    auto* h = new HostWidget(w);
    w->host = h;
    w->widget = h;
    w->client = new ClientArea(w, h);
    createScrollBars(w, h);
    w->paintTarget = new PaintTarget{w};
    w->systemMenu = createSystemMenu();
    // The host widget owns the record: both are freed when Qt destroys the widget, not in
    // destroyWindow. Callers further up the stack can therefore still read the record after a
    // message has destroyed the window.
    QObject::connect(h, &QObject::destroyed, [w] {
        delete w->paintTarget;
        delete w;
    });
    h->setWindowTitle(QString::fromUtf8(w->caption.c_str()));
    QIcon icon = iconFromResource(it->second.iconResource);
    if (!icon.isNull()) h->setWindowIcon(icon);
    h->setWindowFlags(flagsForStyle(w->appliedStyle));

    QRect s = screenArea();
    // A default in either dimension replaces both, with 640 x 480 cut to the screen. The position
    // below works the same way.
    if (width == CW_USEDEFAULT || height == CW_USEDEFAULT) {
        width = std::min(640, s.width());
        height = std::min(480, s.height());
    }
    if (x == CW_USEDEFAULT || y == CW_USEDEFAULT) {
        // Centres the window: 640 wide on a screen 1920 wide starts 640 from the left. A window
        // wider than the screen starts at its left edge instead of before it.
        x = s.x() + std::max(0, (s.width() - width) / 2);
        y = s.y() + std::max(0, (s.height() - height) / 2);
    }
    w->geom = QRect(x, y, std::max(0, width), std::max(0, height));
    w->inMove = true;
    h->setGeometry(w->geom);
    w->inMove = false;
    // The default limits are used here, so the procedure is not asked for its own before it has
    // had WM_CREATE.
    applyFrame(w, defaultTrackingLimits());
    layoutWindow(w);
    // The client area of a new window has not been drawn yet.
    invalidateRect(w, nullptr, true);

    // An answer of -1 refuses the window. The procedure still gets WM_DESTROY through
    // destroyWindow, unless it has already destroyed the window itself.
    if (sendMessage(w, WM_CREATE, 0, 0) == -1) {
        destroyWindow(w);
        return nullptr;
    }
    // WM_CREATE, WM_SIZE and whatever showing the window sends can each end in destroyWindow, so
    // liveness is tested after each step and the caller gets null for a window that is gone.
    if (!isLive(w)) return nullptr;
    reportClientSize(w, SIZE_RESTORED, true);
    if (isLive(w) && (style & WS_VISIBLE)) showWindow(w, SW_SHOW);
    return isLive(w) ? w : nullptr;
}

bool destroyWindow(HWND w) {
    if (!isLive(w) || w->destroying) return false;
    if (w->kind != WindowKind::Top) return false;   // dialogs end through endDialog
    // Makes a second destroyWindow call from inside the WM_DESTROY handler return at once. The
    // window stays live during that message, so the procedure can still use it, and only then
    // loses its timers and its registration.
    w->destroying = true;
    sendMessage(w, WM_DESTROY, 0, 0);
    killAllTimers(w);
    unregisterLive(w);
    freeMenu(w->systemMenu);
    w->systemMenu = nullptr;
    // The widgets outlive this call; with their pointers cleared, events still to come for them do
    // nothing.
    w->host->win = nullptr;
    w->client->win = nullptr;
    detachScrollBars(w);
    w->host->hide();
    w->backing = QImage();   // the record itself goes with the widgets, at the next event loop
    if (w->modalDepth > 0) {
        // Boxes, dialogs or menus over the window still run their loops, and their widgets are
        // children of this one: end them (innermost first), as Windows ends the boxes of a
        // destroyed owner; the widgets go when the last loop has returned.
        // Ending a loop only asks it to return, so the list stays as it is meanwhile.
        w->freeAfterModal = true;
        for (auto it = w->modalScopes.rbegin(); it != w->modalScopes.rend(); ++it)
            if ((*it)->end) (*it)->end();
        return true;
    }
    // Deferred because the caller may be running inside an event handler of this very widget.
    w->host->deleteLater();
    return true;
}

// False already during WM_DESTROY, although messages still reach the window then.
bool isWindow(HWND w) { return isLive(w) && !w->destroying; }

// Returns whether the window was visible before, not whether the call worked.
bool showWindow(HWND w, int cmd) {
    if (!isLive(w) || !w->widget) return false;
    QWidget* widget = w->widget;
    bool wasVisible = widget->isVisible();
    switch (cmd) {
    case SW_HIDE: widget->hide(); break;
    case SW_SHOWMINIMIZED:
        widget->showMinimized();
        // Qt may report the state change during showMinimized, and then changeEvent has sent the
        // message already. If it reports later, changeEvent finds iconic set and stays quiet, so
        // the procedure gets one WM_SIZE either way.
        if (!w->iconic) {
            w->iconic = true;
            sendMessage(w, WM_SIZE, SIZE_MINIMIZED, 0);
        }
        break;
    // Any command other than hide and minimize ends here, so SW_SHOWNORMAL and SW_SHOW both show,
    // raise and activate the window.
    default:
        widget->show();
        widget->raise();
        widget->activateWindow();
        widget->setFocus(Qt::ActiveWindowFocusReason);
        break;
    }
    return wasVisible;
}

bool updateWindow(HWND w) {
    if (!isLive(w)) return false;
    if (w->hasInvalid) sendMessage(w, WM_PAINT, 0, 0);
    return true;
}

bool isIconic(HWND w) { return isLive(w) && w->iconic; }

bool isWindowVisible(HWND w) { return isLive(w) && w->widget && w->widget->isVisible(); }

// Calls the procedure directly and returns its answer. The handler may destroy the window, so a
// caller that goes on using it must test isLive first. Dialogs go to their dialog procedure and do
// not wake timers; controls have no procedure and answer 0.
LRESULT sendMessage(HWND w, unsigned msg, WPARAM wp, LPARAM lp) {
    if (!isLive(w)) return 0;
    if (w->kind == WindowKind::Dialog) return w->dlgProc ? w->dlgProc(w, msg, wp, lp) : 0;
    if (w->kind == WindowKind::Control) return 0;
    // Resting timers wake before the procedure sees the message. WM_TIMER and WM_PAINT do not wake
    // them, otherwise a tick would undo its own rest.
    noteWindowMessage(w, msg);
    LRESULT r = w->proc ? w->proc(w, msg, wp, lp) : defWindowProc(w, msg, wp, lp);
    if (isLive(w)) noteWindowMessage(w, msg);   // a box opened in there may have let the timer rest
    return r;
}

LRESULT defWindowProc(HWND w, unsigned msg, WPARAM wp, LPARAM lp) {
    if (!isLive(w)) return 0;
    switch (msg) {
    case WM_SYSCOMMAND:
        // The low four bits are not part of the command: 0xF063 is still SC_CLOSE, 0xF060.
        switch (wp & 0xFFF0) {
        case SC_CLOSE: sendMessage(w, WM_CLOSE, 0, 0); break;
        case SC_MINIMIZE: showWindow(w, SW_SHOWMINIMIZED); break;
        case SC_MAXIMIZE:
            // zoomMaximize gets the first chance, and Qt maximizes the window only when it returns
            // false.
            if ((w->appliedStyle & WS_MAXIMIZEBOX) && w->widget && !zoomMaximize(w)) w->widget->showMaximized();
            break;
        case SC_RESTORE:
            if (zoomRestore(w)) break;
            if (w->widget) {
                w->widget->showNormal();
                // If showNormal has already reached changeEvent, iconic is clear and the size has
                // been reported; otherwise both are done here.
                if (w->iconic) {
                    w->iconic = false;
                    reportClientSize(w, SIZE_RESTORED, true);
                }
            }
            break;
        default: break;
        }
        return 0;
    case WM_CLOSE: destroyWindow(w); return 0;
    case WM_PAINT: {
        PaintStruct ps;
        beginPaint(w, &ps);
        endPaint(w, &ps);
        return 0;
    }
    case WM_MBUTTONUP:
        if (w->kind == WindowKind::Top) {
            // The 16-bit casts restore the sign: a release one pixel left of the client area
            // arrives as 0xFFFF and becomes -1.
            Point p{static_cast<std::int16_t>(loWord(lp)), static_cast<std::int16_t>(hiWord(lp))};
            clientToScreen(w, &p);
            // clientToScreen works in game pixels, while the menu needs a desktop position, hence
            // the conversion.
            openSystemMenu(w, zoomScreenToActual(w, QPoint(p.x, p.y)));
        }
        return 0;
    default: return 0;
    }
}

void layoutWindow(Window* w) {
    if (w->kind != WindowKind::Top) return;
    QSize c = clientSizeFor(w, contentSize(w));
    const QPoint at = w->fullScreen ? w->content.topLeft() : QPoint(0, 0);
    w->client->setGeometry(at.x(), at.y(), c.width(), c.height());
    layoutScrollBars(w, c, at);
    const QSize game = zoomGameClient(w);
    resizeBacking(w, game.width(), game.height());
}

// Takes game pixels: at zoom 2, a 10 x 5 area at (3, 2) becomes 20 x 10 at (6, 4). update() only
// queues the repaint; paintEvent runs later.
void updateClient(Window* w, const QRect& r) {
    const int z = zoomOf(w);
    if (w->client) w->client->update(QRect(r.x() * z, r.y() * z, r.width() * z, r.height() * z));
}

bool getClientRect(HWND w, Rect* out) {
    if (!isLive(w) || !out) return false;
    if (w->kind == WindowKind::Top) {
        QSize c = zoomGameClient(w);
        *out = {0, 0, c.width(), c.height()};
    } else if (w->widget) {
        *out = {0, 0, w->widget->width(), w->widget->height()};
    }
    return true;
}

bool getWindowRect(HWND w, Rect* out) {
    if (!isLive(w) || !out) return false;
    if (w->kind == WindowKind::Top) {
        *out = zoomGameWindowRect(w);
    } else if (w->widget) {
        // The far edges are computed as origin plus size, because right() and bottom() of a QRect
        // lie one pixel short of that. For a child widget geometry() is relative to the parent, so
        // its corner is mapped to the screen.
        QRect g = w->widget->geometry();
        QPoint tl = w->widget->isWindow() ? g.topLeft() : w->widget->mapToGlobal(QPoint(0, 0));
        *out = {tl.x(), tl.y(), tl.x() + g.width(), tl.y() + g.height()};
    }
    return true;
}

namespace {

// A window manager may put the new frame (a sizing border where there was none) around a window
// only after the move that grew it, so the frame is looked at again once it has settled.
constexpr int FRAME_SETTLE_CHECKS_MS[] = {250, 1000};

void keepSettledFrameOnScreen(Window* w) {
    for (const int delay : FRAME_SETTLE_CHECKS_MS)
        QTimer::singleShot(delay, w->widget.data(), [w] {
            if (!isLive(w) || w->fullScreen || w->maximized || w->iconic || !w->widget || !w->widget->isVisible())
                return;
            const QRect kept = keepFrameOnScreen(w, w->geom);
            if (kept != w->geom) moveWindowActual(w, kept, true, SIZE_RESTORED);
        });
}

}  // namespace

bool moveWindow(HWND w, int x, int y, int width, int height, bool repaint) {
    if (!isLive(w)) return false;
    if (w->kind != WindowKind::Top) {
        if (w->widget) w->widget->setGeometry(x, y, width, height);
        return true;
    }
    // Full screen places the board itself, at the zoom it chose.
    if (w->fullScreen) {
        fullScreenRelayout(w);
        return true;
    }
    // A style change takes effect now, as a frame change does on Windows.
    w->appliedStyle = w->style;
    QRect actual = zoomActualGeometry(w, x, y, width, height);
    // A window that grows keeps its frame, title bar included, on the screen.
    const bool grows = w->widget && w->widget->isVisible() &&
                       (actual.width() > w->geom.width() || actual.height() > w->geom.height());
    if (grows) actual = keepFrameOnScreen(w, actual);
    const bool moved = moveWindowActual(w, actual, repaint, w->maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
    if (moved && grows) keepSettledFrameOnScreen(w);
    return moved;
}

bool moveWindowActual(Window* w, QRect actual, bool repaint, WPARAM sizeKind) {
    const int x = actual.x(), y = actual.y();
    int width = actual.width(), height = actual.height();
    MinMaxInfo mmi = queryTrackingLimits(w);
    if (!isLive(w)) return false;
    // std::clamp needs its lower bound not to exceed the upper one. When the limits cross, the
    // minimum wins: with minimum 300 and maximum 200, a width of 250 becomes 300.
    width = std::clamp(width, std::max(0, mmi.ptMinTrackSize.x), std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
    height = std::clamp(height, std::max(0, mmi.ptMinTrackSize.y), std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
    w->geom = QRect(x, y, std::max(0, width), std::max(0, height));
    w->inMove = true;
    // Size limits left from before would make Qt cut the new geometry, so they are lifted first;
    // applyFrame then receives the fresh ones.
    w->host->setMinimumSize(0, 0);
    w->host->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    w->host->setGeometry(w->geom);
    applyFrame(w, mmi);
    layoutWindow(w);
    // Cleared before the procedure is called, since its handler may run a loop in which the user
    // resizes the window, and those events must count.
    w->inMove = false;
    reportClientSize(w, sizeKind, false);
    if (isLive(w) && repaint) invalidateRect(w, nullptr, false);
    // True even if the handling of WM_SIZE destroyed the window, so callers must check that
    // themselves.
    return true;
}

std::int32_t getWindowLong(HWND w, int index) {
    if (!isLive(w) || index != GWL_STYLE) return 0;
    // Reads the pending style, so a value set by setWindowLong shows here before the next move
    // applies it.
    std::uint32_t s = w->style;
    if (w->widget && w->widget->isVisible()) s |= WS_VISIBLE;
    return static_cast<std::int32_t>(s);
}

std::int32_t setWindowLong(HWND w, int index, std::int32_t value) {
    if (!isLive(w) || index != GWL_STYLE) return 0;
    std::int32_t old = getWindowLong(w, index);
    // The visible bit of `value` is ignored; only showWindow changes visibility.
    w->style = static_cast<std::uint32_t>(value) & ~WS_VISIBLE;
    return old;
}

bool setWindowText(HWND w, const char* text) {
    if (!isLive(w)) return false;
    if (w->kind == WindowKind::Control) return setControlText(w, QString::fromUtf8(text ? text : ""));
    // Kept beside the widget's title so that getWindowText returns the caption exactly as it was
    // given.
    w->caption = text ? text : "";
    if (w->widget) w->widget->setWindowTitle(QString::fromUtf8(w->caption.c_str()));
    return true;
}

std::string getWindowText(HWND w) {
    if (!isLive(w)) return {};
    if (w->kind == WindowKind::Control) return controlText(w).toStdString();
    return w->caption;
}

// Adds the origin to the point in place. For a top-level window both are in game pixels: with its
// left edge at desktop column 200 and zoom 2, client x 5 becomes 105.
bool clientToScreen(HWND w, Point* p) {
    if (!isLive(w) || !p) return false;
    QPoint o;
    if (w->kind == WindowKind::Top) o = clientOrigin(w);
    else if (w->widget) o = w->widget->mapToGlobal(QPoint(0, 0));
    p->x += o.x();
    p->y += o.y();
    return true;
}

int getSystemMetrics(int index) {
    ensureApplication();
    switch (index) {
    // The screen is measured in game pixels: 1920 desktop pixels at zoom 2 are reported as 960.
    // The scroll bar sizes below are not divided, as the bars are not zoomed.
    case SM_CXSCREEN: return screenArea().width() / zoomForMetrics();
    case SM_CYSCREEN: return screenArea().height() / zoomForMetrics();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return scrollBarThickness;
    case SM_CYCAPTION:
    case SM_CXFRAME:
    case SM_CYFRAME: return 0;   // the window manager draws those outside our rectangle
    default: return 0;
    }
}

HWND getFocus() {
    QWidget* f = QApplication::focusWidget();
    if (Window* w = windowFromWidget(f)) return w;
    return nullptr;
}

void sendFocusMessage(Window* w, bool gained) {
    if (!isLive(w) || w->kind != WindowKind::Top || w->focused == gained) return;
    // Recorded before sending, so a focus change during the handler is compared with the new
    // state.
    w->focused = gained;
    sendMessage(w, gained ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
}

}  // namespace pf
