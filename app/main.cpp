// Entry point: the desktop application first, then the game's own start.
#include "app/shell.h"

int main(int argc, char** argv) {
    pf::initApplication(argc, argv);
    return winMain(pf::moduleHandle(), nullptr, "", pf::SW_SHOWNORMAL);
}
