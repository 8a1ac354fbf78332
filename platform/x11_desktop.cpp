// What the X server says of the desktop, where there is one: its key repeat, and the frame the
// window manager put around a window. Xlib is loaded when asked, like the audio libraries, so the
// game needs no X library of its own at build or start-up time.
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <dlfcn.h>
#include "platform/win.h"
#include "platform/x11_desktop.h"

namespace pf {

namespace {

constexpr unsigned XKB_USE_CORE_KBD = 0x0100;
constexpr const char* XLIB_NAME = "libX11.so.6";
constexpr long XA_CARDINAL_ATOM = 6;
constexpr int FRAME_SIDES = 4;
using GetAutoRepeatRate = int (*)(void* display, unsigned device, unsigned* delay, unsigned* interval);
using InternAtom = unsigned long (*)(void* display, const char* name, int onlyIfExists);
using GetWindowProperty = int (*)(void* display, unsigned long w, unsigned long property, long offset, long length,
                                  int remove, unsigned long type, unsigned long* actualType, int* actualFormat,
                                  unsigned long* items, unsigned long* bytesAfter, unsigned char** data);
using Free = int (*)(void* data);

// The X display and Xlib's function `name`, or nulls where there is no X server.
void* xlibFunction(const char* name, void** display) {
    *display = nullptr;
    if (!qGuiApp || QGuiApplication::platformName() != "xcb") return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display()) return nullptr;
    void* lib = dlopen(XLIB_NAME, RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) lib = dlopen(XLIB_NAME, RTLD_LAZY);
    if (!lib) return nullptr;
    *display = x11->display();
    return dlsym(lib, name);
}

// The X server's delay and interval in milliseconds; false when it cannot be asked.
bool askX11(unsigned* delay, unsigned* interval) {
    void* display = nullptr;
    auto get = reinterpret_cast<GetAutoRepeatRate>(xlibFunction("XkbGetAutoRepeatRate", &display));
    return get && get(display, XKB_USE_CORE_KBD, delay, interval) != 0;
}

}  // namespace

bool x11FrameExtents(unsigned long window, QMargins* out) {
    void* display = nullptr;
    auto intern = reinterpret_cast<InternAtom>(xlibFunction("XInternAtom", &display));
    auto getProperty = reinterpret_cast<GetWindowProperty>(xlibFunction("XGetWindowProperty", &display));
    auto release = reinterpret_cast<Free>(xlibFunction("XFree", &display));
    if (!intern || !getProperty || !release || !window) return false;
    const unsigned long atom = intern(display, "_NET_FRAME_EXTENTS", 1);
    if (!atom) return false;
    unsigned long type = 0, items = 0, after = 0;
    int format = 0;
    unsigned char* data = nullptr;
    if (getProperty(display, window, atom, 0, FRAME_SIDES, 0, XA_CARDINAL_ATOM, &type, &format, &items, &after, &data) != 0)
        return false;
    bool ok = data && format == 32 && items == FRAME_SIDES;
    if (ok) {
        const auto* v = reinterpret_cast<const long*>(data);   // format 32 comes as longs
        *out = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]), static_cast<int>(v[3]));
    }
    if (data) release(data);
    return ok;
}

void keyRepeatSettings(int* delayMs, int* ratePerSecond) {
    *delayMs = DEFAULT_REPEAT_DELAY_MS;
    *ratePerSecond = DEFAULT_REPEAT_RATE;
    unsigned delay = 0, interval = 0;
    if (!askX11(&delay, &interval) || delay == 0 || interval == 0) return;
    *delayMs = static_cast<int>(delay);
    *ratePerSecond = std::max(1, static_cast<int>(1000 / interval));
}

}  // namespace pf
