// The player's four settings, option.dat and joystick.dat, and the two dialogs that change them.
#pragma once
#include "platform/win.h"

constexpr int IDC_MUSIC = 1000, IDC_SOUND = 1001, IDC_AUTORESIZE = 1002, IDC_JOYSTICK_USE = 1003,
              IDC_JOY_TEXT = 1004, IDC_JOY_X = 1005, IDC_JOY_Y = 1006, IDC_JOYSTICK_SETUP = 1008;
constexpr unsigned JOY_DIALOG_TIMER_ID = 2;

int loadOptions();
int saveOptions();
int setOptions(int music, int sound, int autoResize);
int isMusicOn();
int isSoundOn();
int isAutoResizeOn();
int loadJoystickSettings();
int saveJoystickSettings();
int setJoystickUse(int flag);
int isJoystickUsed();
void resetSettings();      // all flags back to 0 (tests)

// Runs the Options dialog; 1 for OK, 0 for Cancel.
int runOptionsDialog();
// The music rule after the Options dialog ended with OK.
void applyMusicRule(int track);
std::intptr_t optionDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam);
// The calibration dialog's step, 1 to 6 (tests).
int getCalibrationStep();
std::intptr_t joystickDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam);

// Where the data files (option.dat, joystick.dat, user.dat) live: "<dir>/<name>" (into buffer:
// empty when it does not fit).
std::string dataFilePath(const char* fileName);
void dataFilePath(const char* fileName, char* buffer, int size);
// Removes the temporary files that killed saves left beside the data files.
void removeStaleSaveFiles();
// Tests: put the data files in `dir` instead (null: back to the normal place).
void setDataDirectory(const char* dir);
