// The application and the game's window class, started once per test process: Qt allows one
// application object, and every fixture that opens the game's window needs the class.
#pragma once
#include "app/shell.h"
#include "platform/win.h"

namespace testsupport {

inline void startApplicationOnce() {
    static bool done = false;
    if (done) return;
    static int argc = 1;
    static char name[] = "moxbel-test";
    static char* argv[] = {name, nullptr};
    pf::initApplication(argc, argv);
    registerWindowClass(pf::moduleHandle());
    done = true;
}

}  // namespace testsupport
