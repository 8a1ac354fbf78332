// Gives the puzzle and the scenes the shell's window, the flow's stage counter and game state, and
// the settings. Done while the program starts, before main, so that every program built on the
// game (the tests too) sees the real answers without a call it could forget; the build links this
// library whole for that reason.
#include "app/extras.h"
#include "app/flow.h"
#include "app/settings.h"
#include "app/shell.h"
#include "app/zoom.h"
#include "puzzle/game_context.h"

namespace {

const bool installed = [] {
    setGameContext({
        GAME_TITLE,
        getMainWindow,
        getStage,
        setStage,
        setGameState,
        isSoundOn,
        isAutoResizeOn,
        isJoystickUsed,
        isDimSatisfiedCluesOn,
        static_cast<std::string (*)(const char*)>(dataFilePath),
        isDarkFillsOn,
        zoomForNewBoard,
    });
    return true;
}();

}  // namespace
