// Private to platform/: the window record behind an HWND and the helpers the platform files share.
#pragma once
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "platform/win.h"

class QScrollBar;
class QEventLoop;

namespace pf {

enum class WindowKind { Top, Dialog, Control };

struct ScrollState {
    int minPos = 0, maxPos = 100, pos = 0;
    bool enabled = true;
};

class TimerHost;
class HostWidget;
class ClientArea;
class HostScrollBar;
struct DialogState;
struct PaintTarget;
struct ModalScope;

struct Window {
    WindowKind kind = WindowKind::Top;
    std::uint64_t serial = 0;
    WNDPROC proc = nullptr;
    DLGPROC dlgProc = nullptr;
    std::uint32_t style = 0;          // as last set by setWindowLong
    std::uint32_t appliedStyle = 0;   // what the frame and scroll bars show (set at moveWindow)
    std::string caption;

    QPointer<QWidget> widget;         // the top-level widget (HostWidget or the dialog)
    HostWidget* host = nullptr;       // Top windows only
    ClientArea* client = nullptr;     // Top windows only
    HostScrollBar* bars[2] = {nullptr, nullptr};
    ScrollState scroll[2];

    int clientW = 0, clientH = 0;     // the client size last reported with WM_SIZE
    bool iconic = false;
    bool maximized = false;
    bool focused = false;             // whether WM_SETFOCUS was the last focus message sent
    int modalDepth = 0;               // modal loops open over this window
    std::vector<ModalScope*> modalScopes;   // those loops, innermost last
    bool closeWaiting = false;        // a close request came while a loop was open
    bool freeAfterModal = false;      // destroyed under a loop: the widgets go when it returns
    bool destroying = false;
    bool inMove = false;              // moveWindow is placing the widget: its resize events are ours
    bool inPaintEvent = false;
    QRect geom;                       // the window rectangle (no window-manager frame)
    int zoom = 1;                     // client pixels per game pixel (zoom.cpp)
    // Full screen (full_screen.cpp): the host fills the screen and `content`, the client with any
    // scroll bars, lies centred in it; the window rectangle the game sees is `content`.
    bool fullScreen = false;
    QRect content;

    QImage backing;                   // what the client area shows
    bool hasInvalid = false;
    bool eraseInvalid = false;
    Rect invalid;

    TimerHost* timers = nullptr;
    PaintTarget* paintTarget = nullptr;
    Menu* systemMenu = nullptr;

    // dialogs and their controls
    DialogState* dialog = nullptr;
    Window* parentDialog = nullptr;
    int controlId = 0;
};

// Live windows: isWindow, posted messages and timers check them.
void registerLive(Window* w);
void unregisterLive(Window* w);
bool isLive(const Window* w);

// app.cpp
void ensureApplication();
QWidget* widgetOf(HWND w);

// window.cpp
void layoutWindow(Window* w);
void updateClient(Window* w, const QRect& r);   // asks Qt to show that part of the backing image
void sendFocusMessage(Window* w, bool gained);
// menu.cpp: opens the window's system menu at a screen point (modal), posting the choice as WM_SYSCOMMAND.
void openSystemMenu(Window* w, QPoint globalPos);

// modal_scope.cpp
Window* topLevelOwner(HWND w);   // the main window behind a dialog or control, or w itself
// Brackets a modal loop opened over `owner`, which takes no input meanwhile, as a window disabled
// by its modal box: the owner loses and then regains focus; a close request posted meanwhile waits
// until the last loop has returned; a destroyed owner ends the loops (through `end`) and keeps its
// widgets until they have returned.
struct ModalScope {
    explicit ModalScope(HWND owner);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
    Window* owner;
    std::function<void()> end;   // ends this loop at once, as its Escape would
};
// True when input for `w` is to be dropped: a modal loop is open over it.
bool blockedByModal(const Window* w);
// A posted close request for a window under a modal loop: remembered, and true (not delivered).
bool holdCloseWhileModal(Window* w, unsigned msg, WPARAM wp);

// window.cpp: places a top-level window at a rectangle in desktop pixels, as moveWindow does.
bool moveWindowActual(Window* w, QRect actual, bool repaint, WPARAM sizeKind);

// timer.cpp
void killAllTimers(Window* w);
void noteWindowMessage(Window* w, unsigned msg);   // before and after the procedure: wakes resting timers

// paint.cpp
void resizeBacking(Window* w, int width, int height);
void paintClient(Window* w, QWidget* target, const QRect& area);

// menu.cpp
Menu* createSystemMenu();
void freeMenu(Menu* m);
// Runs the choice's whileOpen, if any, before it returns: call it inside the menu's modal scope.
bool takeQueuedMenuChoice(unsigned* id);
bool takeQueuedOpenFileName(std::string* path);

// msgbox.cpp / hooks.cpp
bool takeQueuedMessageBoxAnswer(int* answer, std::function<void()>* whileOpen);
void logMessageBox(const MessageBoxRecord& r);
const DialogDriver& dialogDriver();
void logHelp(const HelpRecord& r);

// dialog.cpp
Window* dialogControl(HWND dlg, int id);   // null when there is no such control
bool setControlText(Window* control, const QString& text);
QString controlText(Window* control);

struct PaintTarget {
    Window* w = nullptr;
};

// fonts.cpp
QFont fontForFace(const std::string& face, int pointSize);
QString uiText(const char* utf8);

}  // namespace pf
