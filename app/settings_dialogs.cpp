// The Options dialog, which turns the four settings on and off and saves them, and the joystick
// calibration dialog it opens.
#include "app/settings_dialogs.h"

#include <cstdio>

#include "app/settings.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "platform/texts.h"

namespace {

// Both dialog procedures follow one pattern: WM_INITDIALOG brings the current values in, and only
// OK hands them back. The options stay in the check boxes until OK reads them. The calibration
// collects joystick readings in a file-wide record, step by step, as timer ticks find a button
// down. applyMusicRule stands apart from the dialogs: it reads the stored music setting, so it has
// to run after runOptionsDialog has returned.
constexpr const char* OPTIONS_CAPTION = pf::textKey("オプション");   // "Options", the dialog's own caption
constexpr unsigned JOY_DIALOG_TIMER_MS = 100;

// Entry i is the prompt for step i + 1: centre, left, down, right, up, then confirm with OK. The
// order must match the cases in advanceCalibration, or the player would be asked for one direction
// while another is stored.
constexpr const char* JOY_INSTRUCTIONS[6] = {
    pf::textKey("ジョイスティックの方向キーを押さずにボタンを押して下さい"),
    pf::textKey("ジョイスティックの左方向キーを押しながらボタンを押して下さい"),
    pf::textKey("ジョイスティックの下方向キーを押しながらボタンを押して下さい"),
    pf::textKey("ジョイスティックの右方向キーを押しながらボタンを押して下さい"),
    pf::textKey("ジョイスティックの上方向キーを押しながらボタンを押して下さい"),
    pf::textKey("ジョイスティックの設定を決定する場合は、OKボタンを押して下さい"),
};

// The calibration dialog's working state.
struct CalibrationState {
    // Loaded from gml when the dialog opens, so OK before the last step hands back a mix: at step
    // 3 the centre and left are new, while down, right and up keep their old values.
    JoystickCalibration working{};
    int step = 1;
};
CalibrationState calibration;

// Stores the reading that the current step asks for. The centre takes both axes, a direction only
// the axis it lies on. The masks keep the low 16 bits, the width of the record's fields.
void advanceCalibration(const JoystickPosition& pos) {
    auto x = static_cast<std::uint16_t>(pos.x & 0xFFFF);
    auto y = static_cast<std::uint16_t>(pos.y & 0xFFFF);
    JoystickCalibration& c = calibration.working;
    switch (calibration.step) {
        case 1: c.centerX = x; c.centerY = y; break;
        case 2: c.leftX = x; break;
        case 3: c.downY = y; break;
        case 4: c.rightX = x; break;
        case 5: c.upY = y; break;
        default: return;   // the last instruction stays; nothing more to store
    }
    // Step 6 has already returned above, so the step stops at 6 and step - 1 stays inside the six
    // prompts.
    ++calibration.step;
}

}  // namespace

// ---- Options ----

int runOptionsDialog() {
    // Only the 1 that OK passes to endDialog counts as OK; whatever else dialogBoxParam returns is
    // reported as 0.
    return pf::dialogBoxParam(getInstance(), "OptionBox", getMainWindow(), optionDialogProc, 0) == 1 ? 1 : 0;
}

void applyMusicRule(int track) {
    if (isMusicOn()) {
        // With music on but no device nothing happens; the stop below belongs to the off setting
        // alone.
        if (gmlHasMusicDevice()) gmlPlayMusic(track, PLAY_LOOPED);
    } else if (gmlIsMusicPlaying()) {
        gmlPlayMusic(0, PLAY_STOP);
    }
}

std::intptr_t optionDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, [[maybe_unused]] pf::LPARAM lParam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            pf::checkDlgButton(dialog, IDC_MUSIC, isMusicOn() ? 1 : 0);
            pf::checkDlgButton(dialog, IDC_SOUND, isSoundOn() ? 1 : 0);
            pf::checkDlgButton(dialog, IDC_AUTORESIZE, isAutoResizeOn() ? 1 : 0);
            pf::checkDlgButton(dialog, IDC_JOYSTICK_USE, isJoystickUsed() ? 1 : 0);
            return 1;
        case pf::WM_COMMAND:
            switch (wParam) {
                case pf::IDOK:
                    // saveOptions takes no arguments, so the boxes must reach the settings before
                    // it runs.
                    setOptions(pf::isDlgButtonChecked(dialog, IDC_MUSIC) ? 1 : 0,
                               pf::isDlgButtonChecked(dialog, IDC_SOUND) ? 1 : 0,
                               pf::isDlgButtonChecked(dialog, IDC_AUTORESIZE) ? 1 : 0);
                    {
                        // Both saves run before either result is tested. Called inside the ||
                        // below, a failed first save would skip the second.
                        const int optionsSaved = saveOptions();
                        setJoystickUse(pf::isDlgButtonChecked(dialog, IDC_JOYSTICK_USE) ? 1 : 0);
                        const int joystickSaved = saveJoystickSettings();
                        // The new settings hold either way; the player learns they will not outlast the run.
                        if (!optionsSaved || !joystickSaved)
                            pf::messageBox(dialog, pf::tr(SETTINGS_SAVE_FAILED_TEXT), pf::tr(OPTIONS_CAPTION), pf::MB_OK | pf::MB_ICONWARNING);
                    }
                    pf::endDialog(dialog, 1);
                    return 1;
                case pf::IDCANCEL:
                    pf::endDialog(dialog, 0);
                    return 1;
                case IDC_JOYSTICK_SETUP:
                    if (gmlHasJoystick()) {
                        // The result is ignored. A calibration accepted there has already gone to
                        // gml, and cancelling Options afterwards does not take it back.
                        pf::dialogBoxParam(getInstance(), "JoyStickBox", dialog, joystickDialogProc, 0);
                    } else {
                        pf::messageBox(dialog, pf::tr("ジョイスティックドライバの参照に失敗しました"),
                                       pf::tr("ジョイスティック設定"), pf::MB_ICONWARNING);
                    }
                    return 0;
                default:
                    return 0;
            }
        default:
            return 0;
    }
}

// ---- joystick calibration ----

int getCalibrationStep() { return calibration.step; }

std::intptr_t joystickDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, [[maybe_unused]] pf::LPARAM lParam) {
    switch (msg) {
        case pf::WM_INITDIALOG:
            gmlGetJoystickCalibration(&calibration.working);
            pf::setDlgItemText(dialog, IDC_JOY_TEXT, pf::tr(JOY_INSTRUCTIONS[0]));
            // The record outlives the dialog, so without this a run cancelled at step 4 would
            // resume at 4 beneath the first prompt.
            calibration.step = 1;
            pf::setTimer(dialog, JOY_DIALOG_TIMER_ID, JOY_DIALOG_TIMER_MS);
            return 1;
        case pf::WM_TIMER: {
            if (wParam != JOY_DIALOG_TIMER_ID) return 0;
            JoystickPosition pos{};
            std::uint16_t bits = gmlReadJoystick(&pos, 0, 1);
            char text[32];
            std::snprintf(text, sizeof text, "X=%u", static_cast<unsigned>(pos.x));
            pf::setDlgItemText(dialog, IDC_JOY_X, text);
            std::snprintf(text, sizeof text, "Y=%u", static_cast<unsigned>(pos.y));
            pf::setDlgItemText(dialog, IDC_JOY_Y, text);
            if (bits & PAD_BUTTONS) {
                int before = calibration.step;
                advanceCalibration(pos);
                // A press at step 1 stores the centre, makes the step 2 and shows entry 1, the
                // prompt for left. At step 6 the step does not move, so the text is left alone.
                if (calibration.step != before)
                    pf::setDlgItemText(dialog, IDC_JOY_TEXT, pf::tr(JOY_INSTRUCTIONS[calibration.step - 1]));
            }
            return 0;
        }
        case pf::WM_COMMAND:
            if (wParam == pf::IDOK) {
                pf::killTimer(dialog, JOY_DIALOG_TIMER_ID);
                gmlSetJoystickCalibration(&calibration.working);
                pf::endDialog(dialog, 1);
                return 1;
            }
            if (wParam == pf::IDCANCEL) {
                pf::killTimer(dialog, JOY_DIALOG_TIMER_ID);
                pf::endDialog(dialog, 0);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}

void resetSettingsDialogs() { calibration = CalibrationState{}; }
