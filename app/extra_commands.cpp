// Undo, redo and the Extras dialog: their menu items, keys and the dialog's procedure.
#include "app/extra_commands.h"

#include "app/extras.h"
#include "app/flow.h"
#include "app/language.h"
#include "app/play_clock.h"
#include "app/play_edits.h"
#include "app/settings_dialogs.h"
#include "app/shell.h"
#include "app/zoom.h"
#include "gml/gml.h"
#include "puzzle/view.h"
#include "platform/texts.h"

namespace {

// Kept as a key and passed through pf::tr only where the warning box is shown.
constexpr const char* EXTRAS_CAPTION = pf::textKey("拡張設定");   // "Extras", the dialog's own caption

bool inPlay() { return getGameState() == STATE_PLAY; }

// Like Options: the flow idles in its dialog state while the box is open, then play goes on.
void openExtrasDuringPlay() {
    // OK writes the new settings before the dialog returns, so the old values are taken here to
    // tell afterwards what changed.
    const int dimBefore = isDimSatisfiedCluesOn(), darkBefore = isDarkFillsOn();
    const int clockBefore = isShowClockOn();
    // While this state holds, inPlay() is false, so an undo, redo or Extras command arriving
    // meanwhile does nothing.
    setGameState(STATE_OPTIONS_OPEN);
    const int ok = runExtrasDialog();
    // Play is restored after Cancel as well as OK, and before the changes are shown.
    setGameState(STATE_PLAY);
    if (isShowClockOn() != clockBefore) clockShownChanged();
    // Runs on each OK, changed or not, unlike the clock and the redraw, which wait for a real
    // difference.
    if (ok) applyZoomChoice(getMainWindow());
    // Of the checkboxes, these two change how the board is drawn, so the cells already on screen
    // need redrawing.
    if (isDimSatisfiedCluesOn() != dimBefore || isDarkFillsOn() != darkBefore) {
        redrawBoard(nullptr);
        gmlFlush();
    }
}

}  // namespace

// Appends at the end of the menu, so the place of the items depends on when this is called:
// addAboutMenuItem calls it before adding the library's item. The key names after the tab are only
// text; extraShortcutCommand holds the real mapping, and the two must be changed together.
void addExtraMenuItems(pf::HWND window) {
    pf::HMENU menu = pf::getSystemMenu(window, false);
    pf::appendMenu(menu, pf::MF_SEPARATOR, 0, nullptr);
    pf::appendMenu(menu, pf::MF_STRING, IDM_UNDO, pf::textKey("元に戻す(&U)\tBackspace"));
    pf::appendMenu(menu, pf::MF_STRING, IDM_REDO, pf::textKey("やり直し(&Y)\tR"));
    pf::appendMenu(menu, pf::MF_STRING, IDM_EXTRAS, pf::textKey("拡張設定(&E)...\tF7"));
}

// Only translates the key. handleShortcutKey posts the command, which comes back later through
// handleCommand to handleExtraCommand.
unsigned extraShortcutCommand(unsigned key) {
    if (!inPlay()) return 0;
    switch (key) {
        case KEY_UNDO: case KEY_UNDO_LETTER: return IDM_UNDO;
        case KEY_REDO: return IDM_REDO;
        case KEY_EXTRAS: return IDM_EXTRAS;
        default: return 0;
    }
}

// Checks for play again, since a system menu item or a posted command can arrive in another state.
// The ids still count as handled then, so they do not fall through to the default procedure.
int handleExtraCommand(pf::WPARAM id) {
    switch (id) {
        case IDM_UNDO:
            if (inPlay()) undoEdit();
            return 1;
        case IDM_REDO:
            if (inPlay()) redoEdit();
            return 1;
        case IDM_EXTRAS:
            if (inPlay()) openExtrasDuringPlay();
            return 1;
        default:
            return 0;
    }
}

int runExtrasDialog() {
    // Only the 1 that the OK branch passes to endDialog counts as OK; any other result is treated
    // as Cancel.
    return pf::dialogBoxParam(getInstance(), "ExtrasBox", getMainWindow(), extrasDialogProc, 0) == 1 ? 1 : 0;
}

// Copies the settings into the controls when the box opens and back only on OK, so the checkboxes
// change nothing on Cancel. Showing the effect is mostly left to openExtrasDuringPlay.
std::intptr_t extrasDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, [[maybe_unused]] pf::LPARAM lParam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            pf::checkDlgButton(dialog, IDC_DIM_CLUES, isDimSatisfiedCluesOn() ? 1 : 0);
            pf::checkDlgButton(dialog, IDC_ONE_STATE_DRAGS, isOneStateDragsOn() ? 1 : 0);
            pf::checkDlgButton(dialog, IDC_TICK_REPEAT, isTickRepeatOn() ? 1 : 0);
            pf::checkDlgButton(dialog, IDC_DARK_FILLS, isDarkFillsOn() ? 1 : 0);
            showZoomControls(dialog);
            showLanguageControl(dialog);
            pf::checkDlgButton(dialog, IDC_SHOW_CLOCK, isShowClockOn() ? 1 : 0);
            return 1;
        case pf::WM_COMMAND:
            if (wParam == pf::IDOK) {
                setDimSatisfiedClues(pf::isDlgButtonChecked(dialog, IDC_DIM_CLUES) ? 1 : 0);
                setOneStateDrags(pf::isDlgButtonChecked(dialog, IDC_ONE_STATE_DRAGS) ? 1 : 0);
                // Takes effect at once: the setter also switches the keyboard's repeat mode.
                setTickRepeat(pf::isDlgButtonChecked(dialog, IDC_TICK_REPEAT) ? 1 : 0);
                setDarkFills(pf::isDlgButtonChecked(dialog, IDC_DARK_FILLS) ? 1 : 0);
                // Must come before saveExtras, which asks the zoom module for its current choice
                // and writes that to the file.
                takeZoomControls(dialog);
                takeLanguageControl(dialog);
                setShowClock(pf::isDlgButtonChecked(dialog, IDC_SHOW_CLOCK) ? 1 : 0);
                // As with Options: the extras hold for this run either way; the player learns
                // that they will not outlast it.
                if (!saveExtras())
                    pf::messageBox(dialog, pf::tr(SETTINGS_SAVE_FAILED_TEXT), pf::tr(EXTRAS_CAPTION), pf::MB_OK | pf::MB_ICONWARNING);
                // Ends with 1 even when the save failed, so the caller still applies the zoom.
                pf::endDialog(dialog, 1);
                return 1;
            }
            if (wParam == pf::IDCANCEL) {
                pf::endDialog(dialog, 0);
                return 1;
            }
            // Commands other than OK and Cancel go to the zoom controls, whose result becomes the
            // dialog's answer.
            return zoomControlCommand(dialog, wParam);
        default:
            return 0;
    }
}
