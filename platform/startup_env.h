// What the desktop gives the game at start: a display Qt can open, a usable scale factor, and
// a terminal kept free of the libraries' chatter about what this machine lacks.
#pragma once

namespace pf {

// Before the QApplication: drops a QT_SCALE_FACTOR that cannot work (with one line on stderr)
// and installs the message filter below.
void prepareStartupEnvironment();
// Around the QApplication's construction: a display that cannot be opened ends the program at
// once with exit code 1 and one line naming what is missing, instead of Qt's abort.
void beginPlatformStart();
void endPlatformStart();
// Keeps ALSA quiet when it finds no sound card (the game says so itself, in one line).
void silenceSoundLibraries();

}  // namespace pf
