// The player's four settings and the two small files that keep them, option.dat and joystick.dat,
// in the data directory they share with user.dat.
#pragma once
#include <string>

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
// Every flag back to 0 and the data directory to be found again, as at start; a directory set by
// setDataDirectory stays, as the tests set it around a whole test.
void resetSettings();

// Where the data files (option.dat, joystick.dat, user.dat) live: "<dir>/<name>" (into buffer:
// empty when it does not fit).
std::string dataFilePath(const char* fileName);
void dataFilePath(const char* fileName, char* buffer, int size);
// Removes the temporary files that killed saves left beside the data files.
void removeStaleSaveFiles();
// The player's own data directory (--data-dir, $MOXBEL_DATA_DIR): created when missing and
// probed for writing; false, with a one-line reason, when it cannot be used.
bool useDataDirectory(const std::string& dir, std::string& error);
// Tests: put the data files in `dir` instead (null: back to the normal place).
void setDataDirectory(const char* dir);
