// The start-up's environment: the display, the scale factor and the messages of the libraries.
#include "platform/startup_env.h"

#include <dlfcn.h>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <QString>

namespace pf {
namespace {

// One line each on the terminal (a named text per case; the name of what is missing follows).
// "moxbel: cannot open a screen: DISPLAY is not set"
constexpr const char* NO_DISPLAY_VARIABLE_TEXT = "moxbel: 画面を開けません: DISPLAY が設定されていません";
// "moxbel: cannot open a screen: cannot connect to the display "
constexpr const char* DISPLAY_UNREACHABLE_TEXT = "moxbel: 画面を開けません: 次のディスプレイに接続できません: ";
// "moxbel: cannot open a screen: there is no display platform (QT_QPA_PLATFORM) named "
constexpr const char* NO_SUCH_PLATFORM_TEXT = "moxbel: 画面を開けません: 次の表示方式 (QT_QPA_PLATFORM) はありません: ";
// "moxbel: cannot open a screen: this display platform cannot be used: "
constexpr const char* PLATFORM_FAILED_TEXT = "moxbel: 画面を開けません: 次の表示方式を使えません: ";
// "moxbel: QT_SCALE_FACTOR=… cannot be used and is ignored"
constexpr const char* BAD_SCALE_FACTOR_TEXT = "moxbel: 使えない拡大率なので無視します: QT_SCALE_FACTOR=";

// A scale factor larger than this would make even the smallest window larger than any screen.
constexpr double MAX_SCALE_FACTOR = 16.0;

struct StartupState {
    bool starting = false;      // inside the QApplication's construction
    std::string cause;          // the first thing Qt said was missing meanwhile
    QtMessageHandler next = nullptr;
};
StartupState startup;

// What Qt 6 says while it looks for a display; the text after a marker, up to a quote, names it.
std::string quotedAfter(const QString& message, const char* marker) {
    const int at = message.indexOf(QLatin1String(marker));
    if (at < 0) return {};
    const QString rest = message.mid(at + static_cast<int>(std::strlen(marker)));
    return rest.section(QLatin1Char('"'), 0, 0).toStdString();
}

std::string displayCause(const QString& message) {
    if (message.contains(QLatin1String("could not connect to display"))) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) return NO_DISPLAY_VARIABLE_TEXT;
        return std::string(DISPLAY_UNREACHABLE_TEXT) + display;
    }
    std::string name = quotedAfter(message, "Could not find the Qt platform plugin \"");
    if (!name.empty()) return NO_SUCH_PLATFORM_TEXT + name;
    name = quotedAfter(message, "Could not load the Qt platform plugin \"");
    if (!name.empty()) return PLATFORM_FAILED_TEXT + name;
    return {};
}

// Messages that tell a player nothing: Qt's note that it made itself a runtime directory (or
// found one it dislikes), and the offscreen platform's list of what it cannot do.
bool isChatter(QtMsgType type, const QString& message) {
    if (type != QtWarningMsg && type != QtInfoMsg && type != QtDebugMsg) return false;
    if (message.startsWith(QLatin1String("QStandardPaths:")) && message.contains(QLatin1String("untime"))) return true;
    return message.startsWith(QLatin1String("This plugin does not support"));
}

void filter(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (startup.starting) {
        const std::string cause = displayCause(message);
        if (!cause.empty() && startup.cause.empty()) startup.cause = cause;
        if (!cause.empty() || type == QtFatalMsg) {
            if (type != QtFatalMsg) return;
            // Qt gives up on every platform it tried: say what was missing and leave, without
            // the abort (and core dump) that would follow.
            const std::string line = startup.cause.empty() ? PLATFORM_FAILED_TEXT + std::string(
                std::getenv("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "xcb") : startup.cause;
            std::fprintf(stderr, "%s\n", line.c_str());
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }
    if (isChatter(type, message)) return;
    if (startup.next) {
        startup.next(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(type, context, message)));
}

// Qt reads the factor as a number in the C locale; anything else, zero, a negative or an
// unbounded one leaves it without a window it can size.
bool scaleFactorWorks(const char* text) {
    double value = 0;
    const char* end = text + std::strlen(text);
    while (text < end && std::isspace(static_cast<unsigned char>(*text))) ++text;   // as Qt reads it
    while (end > text && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
    const auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end && std::isfinite(value) && value > 0 && value <= MAX_SCALE_FACTOR;
}

// ALSA's error handler type: file, line, function, error number, then a printf format.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void prepareStartupEnvironment() {
    const char* scale = std::getenv("QT_SCALE_FACTOR");
    if (scale && !scaleFactorWorks(scale)) {
        if (*scale) std::fprintf(stderr, "%s%s\n", BAD_SCALE_FACTOR_TEXT, scale);   // empty: as if unset
        unsetenv("QT_SCALE_FACTOR");
    }
    static bool installed = false;
    if (!installed) {
        startup.next = qInstallMessageHandler(filter);
        installed = true;
    }
}

void beginPlatformStart() {
    startup.starting = true;
    startup.cause.clear();
}

void endPlatformStart() { startup.starting = false; }

void silenceSoundLibraries() {
    // SDL loads libasound itself; loaded here first and kept, it is the same library SDL gets,
    // with our handler. Without ALSA there is nothing to silence.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(quietAlsa);
}

}  // namespace pf
