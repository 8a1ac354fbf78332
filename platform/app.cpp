// The Qt application behind the message loop: posted messages, WM_QUIT, pumping for tests.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include "platform/pf_internal.h"
#include "platform/startup_env.h"

namespace pf {
namespace {

// Carries Win32-style messages over Qt's event loop. A posted message is stamped with its window's
// serial under liveMutex and queued for the one Postman object, which checks window and serial
// again on the GUI thread before sendMessage runs. Quitting is a pair of atomics that
// runMessageLoop polls between waits, with an empty event to wake it. initApplication has to run
// before postMessage accepts anything, and on the thread meant for the GUI, because Qt delivers
// events on the thread Postman was made on.
const QEvent::Type postedMessageEvent = static_cast<QEvent::Type>(QEvent::User + 101);
const QEvent::Type wakeEvent = static_cast<QEvent::Type>(QEvent::User + 102);

struct PostedMessage : QEvent {
    PostedMessage(HWND w, std::uint64_t serial, unsigned msg, WPARAM wp, LPARAM lp)
        : QEvent(postedMessageEvent), w(w), serial(serial), msg(msg), wp(wp), lp(lp) {}
    HWND w;
    // Tells apart two windows that had the same address one after the other: a message queued for
    // serial 5 is dropped when the window now living there has serial 6.
    std::uint64_t serial;
    unsigned msg;
    WPARAM wp;
    LPARAM lp;
};

// Delivers posted messages on the GUI thread, whichever loop is running.
class Postman : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == postedMessageEvent) {
            auto* m = static_cast<PostedMessage*>(e);
            // A close posted before a box opened waits for the box (the game's Escape and a
            // box's key pressed together).
            if (isLive(m->w) && m->w->serial == m->serial && !holdCloseWhileModal(m->w, m->msg, m->wp))
                sendMessage(m->w, m->msg, m->wp, m->lp);
            return true;
        }
        if (e->type() == wakeEvent) return true;
        return QObject::event(e);
    }
};

// Qt on xcb puts icons on dialog buttons; Windows boxes have none.
class PlainButtonsStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
    QIcon standardIcon(StandardPixmap sp, const QStyleOption* option, const QWidget* widget) const override {
        if (sp >= SP_DialogOkButton && sp <= SP_DialogNoButton) return QIcon();
        return QProxyStyle::standardIcon(sp, option, widget);
    }
};

std::mutex liveMutex;
// Keyed by address, so a pointer to a freed window can be looked up without reading through it.
// The serial is kept here too, so postMessage can take it on another thread without touching the
// Window.
std::unordered_map<const Window*, std::uint64_t> liveWindows;
std::uint64_t nextSerial = 1;

Postman* postman = nullptr;
QApplication* ownApp = nullptr;
std::atomic<bool> quitPending{false};
std::atomic<int> quitCode{0};
// QApplication keeps references to the count and the array, so both must outlive it and cannot be
// locals of initApplication.
int appArgc = 1;
char appArg0[] = "moxbel";
char* appArgv[] = {appArg0, nullptr};
const char moduleTag = 0;

}  // namespace

void registerLive(Window* w) {
    std::lock_guard<std::mutex> lock(liveMutex);
    w->serial = nextSerial++;
    liveWindows[w] = w->serial;
}

// Has to come before the Window is deleted; from then on isLive answers false for it and its
// queued messages are dropped.
void unregisterLive(Window* w) {
    std::lock_guard<std::mutex> lock(liveMutex);
    liveWindows.erase(w);
}

bool isLive(const Window* w) {
    if (!w) return false;
    std::lock_guard<std::mutex> lock(liveMutex);
    return liveWindows.count(w) != 0;
}

void ensureApplication() {
    if (!postman) initApplication(0, nullptr);
}

void initApplication(int argc, char** argv) {
    if (postman) return;
    prepareStartupEnvironment();
    if (!QCoreApplication::instance()) {
        // Whole-number scale factors keep the indexed pixels crisp on HiDPI screens.
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
        if (argc > 0 && argv) {
            appArgc = 1;
            appArgv[0] = argv[0];
        }
        beginPlatformStart();
        ownApp = new QApplication(appArgc, appArgv);
        endPlatformStart();
    }
    QCoreApplication::setApplicationName("Moxbel");
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new PlainButtonsStyle(QStyleFactory::create("Fusion")));
    QFont base = fontForFace("", 10);
    QApplication::setFont(base);
    postman = new Postman;
}

HINSTANCE moduleHandle() { return &moduleTag; }

bool postMessage(HWND w, unsigned msg, WPARAM wp, LPARAM lp) {
    if (!w || !postman) return false;
    std::uint64_t serial = 0;
    {
        std::lock_guard<std::mutex> lock(liveMutex);
        auto it = liveWindows.find(w);
        if (it == liveWindows.end()) return false;
        serial = it->second;
    }
    // postEvent is thread-safe: the audio thread posts its end-of-play notices this way.
    QCoreApplication::postEvent(postman, new PostedMessage(w, serial, msg, wp, lp));
    return true;
}

void postQuitMessage(int exitCode) {
    // The code goes in before the flag, so a loop that sees the flag reads the matching code. The
    // event then ends a wait that would otherwise sleep on.
    quitCode = exitCode;
    quitPending = true;
    if (postman) QCoreApplication::postEvent(postman, new QEvent(wakeEvent));
}

bool quitRequested() { return quitPending; }
int quitExitCode() { return quitCode; }
void resetQuit() {
    quitPending = false;
    quitCode = 0;
}

// The quit flag is still set on return, so a second run ends at once unless resetQuit is called
// first.
int runMessageLoop() {
    ensureApplication();
    while (!quitPending) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
        // processEvents alone does not carry out deleteLater when no outer event loop is running,
        // so those deletions are flushed by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return quitCode;
}

void pumpMessages() {
    ensureApplication();
    // Several rounds, because handling one event can queue others. Nothing here waits or looks at
    // the quit flag.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void pumpFor(int ms) {
    ensureApplication();
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* widgetOf(HWND w) { return isLive(w) ? w->widget.data() : nullptr; }

}  // namespace pf
