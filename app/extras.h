// The player's extras: comforts beyond the game's own rules, all off unless the player turns them
// on. They live in their own small text file, extras.ini, beside the other data files, so that
// option.dat, joystick.dat and user.dat keep their formats.
#pragma once

constexpr const char* EXTRAS_FILE_NAME = "extras.ini";

// Clue numbers of a row or column whose filled cells already form its runs are drawn dimmed.
int isDimSatisfiedCluesOn();
void setDimSatisfiedClues(int on);
// A drag paints the first cell's new state into every further cell instead of toggling each.
int isOneStateDragsOn();
void setOneStateDrags(int on);
// The time played on the stage follows the stage's number in the caption (the records are kept
// either way).
int isShowClockOn();
void setShowClock(int on);

// The language choice as extras.ini holds it (app/language.h applies it).
int extrasLanguage();
void setExtrasLanguage(int choice);

// Every press of an arrow key (or the keypad's) is one step, and a held one repeats as the
// desktop repeats keys; with this on, a held direction steps on every tick instead.
int isTickRepeatOn();
void setTickRepeat(int on);
// Filled cells are drawn black whatever the picture's fill colour, marks in white.
int isDarkFillsOn();
void setDarkFills(int on);

// Reads extras.ini: a missing file, unknown keys and bad values leave the defaults (per key).
// Returns 1 when the file was read, 0 when there was none or it could not be read.
int loadExtras();
// Writes every key, so that the file is whole and valid after any save, and keeps every other line
// of the file as it stands (comments, keys of other versions); 1 on success.
int saveExtras();
void resetExtras();        // every extra back to its default (tests)
