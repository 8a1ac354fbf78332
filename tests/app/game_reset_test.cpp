// The whole game's reset: a game in play with something changed in every module, one call, and
// each thing is back as the program starts. Each row is checked changed before the reset too, so
// that a row whose change did not take cannot pass.
#include <functional>

#include "app/extras.h"
#include "app/zoom.h"
#include "puzzle/history.h"
#include "tests/app/game_fixture.h"

using testgame::GameTest;

namespace {

class GameResetTest : public GameTest {};

// Runs a scene from its entry until it reports done.
void runToTheEnd(int (*scene)(int)) {
    int phase = PHASE_ENTER;
    for (int i = 0; i < 10000 && phase != SCENE_DONE; ++i) phase = scene(phase);
}

}  // namespace

TEST_F(GameResetTest, PutsEveryModuleAsAtStart) {
    start();
    ASSERT_NO_FATAL_FAILURE(enterPlay(3));
    struct Row {
        const char* what;
        std::function<void()> change;
        std::function<int()> read;
        int atStart;
    };
    // In this order: the first rows need the game in play, which later rows leave.
    const Row rows[] = {
        {"an undo step", [this] {
             handleMouse(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(1, 1));
             handleMouse(pf::WM_LBUTTONUP, 0, cellPoint(1, 1));
         }, historyCanUndo, 0},
        {"the cursor (set by the click)", [] {}, [] { int col = 0, row = 0; getCursor(&col, &row); return col; }, -1},
        {"the stage intro's step", [] { runToTheEnd(sceneStageIntro); },
         [] { return sceneStageIntro(PHASE_TICK); }, SCENE_CONTINUE},
        {"the board origin", [] { setBoardOrigin(2, 1); },
         [] { int x = 0, y = 0; getBoardOrigin(&x, &y); return x + y; }, 0},
        {"a loaded puzzle", [] {}, isPuzzleLoaded, 0},
        {"the hint count", [] { setHintCount(9); }, [] { return int(getHintCount()); }, 0},
        {"the game state", [] { setGameState(STATE_HINT); }, getGameState, STATE_BOOT},
        {"the stage", [] { setStage(7); }, getStage, 0},
        {"the scene phase", [] { setScenePhase(SCENE_CONTINUE); }, getScenePhase, PHASE_ENTER},
        {"the pop-up menu flag", [] { setPopupOpen(1); }, isPopupOpen, 0},
        {"the main window", [] {}, [] { return getMainWindow() ? 1 : 0; }, 0},
        {"the instance", [] {}, [] { return getInstance() ? 1 : 0; }, 0},
        {"the title-menu choice", [] { drawTitleMenu(3, 0); }, getMenuSelection, 0},
        {"music", [] { setOptions(1, 1, 1); }, isMusicOn, 0},
        {"sound effects", [] {}, isSoundOn, 0},
        {"auto-resize", [] {}, isAutoResizeOn, 0},
        {"joystick use", [] { setJoystickUse(1); }, isJoystickUsed, 0},
        {"dimmed clues", [] { setDimSatisfiedClues(1); }, isDimSatisfiedCluesOn, 0},
        {"one-state drags", [] { setOneStateDrags(1); }, isOneStateDragsOn, 0},
        {"the zoom choice", [] { setZoomChoice(2); }, zoomChoice, ZOOM_AUTO},
    };
    for (const Row& r : rows) r.change();
    for (const Row& r : rows) ASSERT_NE(r.read(), r.atStart) << r.what << " was not changed";

    resetWholeGame();

    for (const Row& r : rows) EXPECT_EQ(r.read(), r.atStart) << r.what;
    EXPECT_EQ(dataFilePath("user.dat"), dir + "/user.dat") << "the test's data directory stays";
}
