// Entry point: the desktop application first, then the game's own start.
#include "app/library_cli.h"
#include "app/library_dialog.h"
#include "app/shell.h"

int main(int argc, char** argv) {
    // The puzzle commands need no display: they run before the desktop layer starts.
    if (int code = 0; runLibraryCommand(argc, argv, &code)) return code;
    pf::initApplication(argc, argv);
    // `moxbel FILE` (as a file manager opens a .non file): one argument, and no option.
    if (argc == 2 && argv[1][0] != '-') setStartupPuzzleFile(argv[1]);
    return winMain(pf::moduleHandle(), nullptr, "", pf::SW_SHOWNORMAL);
}
