// The two dialogs that change the settings: Options, and the joystick calibration it opens.
#pragma once

#include "platform/texts.h"
#include "platform/win.h"

constexpr int IDC_MUSIC = 1000, IDC_SOUND = 1001, IDC_AUTORESIZE = 1002, IDC_JOYSTICK_USE = 1003,
              IDC_JOY_TEXT = 1004, IDC_JOY_X = 1005, IDC_JOY_Y = 1006, IDC_JOYSTICK_SETUP = 1008;
constexpr unsigned JOY_DIALOG_TIMER_ID = 2;

// "Failed to save the settings. The changed settings stay in effect until you quit the game.":
// the warning of every settings dialog whose OK could not write its file.
constexpr const char* SETTINGS_SAVE_FAILED_TEXT =
    pf::textKey("設定の保存に失敗しました。\n変更した設定は、ゲームを終了するまで有効です。");

// Runs the Options dialog; 1 for OK, 0 for Cancel.
int runOptionsDialog();
// The music rule after the Options dialog ended with OK.
void applyMusicRule(int track);
std::intptr_t optionDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam);
// The calibration dialog's step, 1 to 6 (tests).
int getCalibrationStep();
std::intptr_t joystickDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam);
void resetSettingsDialogs();   // the calibration's working record and step as at start
