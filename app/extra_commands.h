// The commands the extras add: undo, redo and the Extras dialog, with their keys and their items
// in the system menu. None of them reuses a key the game already has.
#pragma once
#include "platform/win.h"

// Far from the game's own 40001-40008, so that other additions do not collide with them.
constexpr unsigned IDM_UNDO = 40101, IDM_REDO = 40102, IDM_EXTRAS = 40103;
// Undo: Backspace, or U as in other puzzle collections; redo: R. Keys without Shift or Ctrl,
// which are edit keys of the pad.
constexpr unsigned KEY_UNDO = pf::VK_BACK, KEY_UNDO_LETTER = 'U', KEY_REDO = 'R', KEY_EXTRAS = pf::VK_F7;
constexpr int IDC_DIM_CLUES = 1100, IDC_ONE_STATE_DRAGS = 1101;
constexpr int IDC_SHOW_CLOCK = 1120;   // the clock's own group of the dialog
// "キーリピートを待たない" (a held arrow steps every tick), "塗ったマスを黒く" (filled cells in black).
constexpr int IDC_TICK_REPEAT = 1130, IDC_DARK_FILLS = 1131;

// Adds the three items after the About item of the window's system menu.
void addExtraMenuItems(pf::HWND window);
// The command a key posts during play, or 0 when it is not one of these.
unsigned extraShortcutCommand(unsigned key);
// Runs one of the three commands; 0 for any other id.
int handleExtraCommand(pf::WPARAM id);
// Runs the Extras dialog; 1 for OK, 0 for Cancel.
int runExtrasDialog();
std::intptr_t extrasDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam);
