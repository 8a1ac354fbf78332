// Entry point: the desktop application first, then the game's own start.
#include "app/library_cli.h"
#include "app/shell.h"

int main(int argc, char** argv) {
    // The puzzle commands need no display: they run before the desktop layer starts.
    if (int code = 0; runLibraryCommand(argc, argv, &code)) return code;
    pf::initApplication(argc, argv);
    return winMain(pf::moduleHandle(), nullptr, "", pf::SW_SHOWNORMAL);
}
