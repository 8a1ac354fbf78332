// Every module's reset, in one place, so that a new module's reset is added once and every test
// that starts over gets it.
#include "app/game_reset.h"

#include "app/extras.h"
#include "app/flow.h"
#include "app/play_clock.h"
#include "app/library_dialog.h"
#include "app/library_play.h"
#include "app/play_edits.h"
#include "app/records.h"
#include "app/settings.h"
#include "app/settings_dialogs.h"
#include "app/shell.h"
#include "app/zoom.h"
#include "puzzle/puzzle_reset.h"
#include "scenes/opening.h"
#include "scenes/stage_scenes.h"

void resetWholeGame() {
    resetShell();
    resetFlow();
    resetSettings();
    resetSettingsDialogs();
    resetExtras();
    resetZoom();
    resetPlayEdits();
    resetPlayClock();
    resetRecords();
    resetLibraryPlay();
    resetLibraryDialog();

    resetOpening();
    resetStageScenes();

    resetPuzzle();
}
