// The desktop's key repeat, read from the X server where there is one. Xlib is loaded when asked,
// like the audio libraries, so the game needs no X library of its own at build or start-up time.
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <dlfcn.h>
#include "platform/win.h"

namespace pf {

namespace {

constexpr unsigned XKB_USE_CORE_KBD = 0x0100;
constexpr const char* XLIB_NAME = "libX11.so.6";
using GetAutoRepeatRate = int (*)(void* display, unsigned device, unsigned* delay, unsigned* interval);

// The X server's delay and interval in milliseconds; false when it cannot be asked.
bool askX11(unsigned* delay, unsigned* interval) {
    if (!qGuiApp || QGuiApplication::platformName() != "xcb") return false;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return false;
    void* lib = dlopen(XLIB_NAME, RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) lib = dlopen(XLIB_NAME, RTLD_LAZY);
    if (!lib) return false;
    auto get = reinterpret_cast<GetAutoRepeatRate>(dlsym(lib, "XkbGetAutoRepeatRate"));
    return get && get(x11->display(), XKB_USE_CORE_KBD, delay, interval) != 0;
}

}  // namespace

void keyRepeatSettings(int* delayMs, int* ratePerSecond) {
    *delayMs = DEFAULT_REPEAT_DELAY_MS;
    *ratePerSecond = DEFAULT_REPEAT_RATE;
    unsigned delay = 0, interval = 0;
    if (!askX11(&delay, &interval) || delay == 0 || interval == 0) return;
    *delayMs = static_cast<int>(delay);
    *ratePerSecond = std::max(1, static_cast<int>(1000 / interval));
}

}  // namespace pf
