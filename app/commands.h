// Commands of the pop-up menu and the system menu, keyboard shortcuts, the close offer and the
// mouse routing.
#pragma once
#include "platform/win.h"

constexpr unsigned IDM_ABOUT = 40001, IDM_CLEARALL = 40002, IDM_SAVE = 40003, IDM_LOAD = 40004,
                   IDM_HELP = 40005, IDM_EXIT = 40006, IDM_OPTIONS = 40007, IDM_HINT = 40008;
constexpr const char* HELP_FILE_NAME = "moxbel32.hlp";

void addAboutMenuItem(pf::HWND window);
// The shared switch for WM_COMMAND and WM_SYSCOMMAND; handled is false for unknown wParam values,
// which then go to the default procedure.
pf::LRESULT handleCommand(pf::HWND window, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam);
int handleShortcutKey(unsigned msg, unsigned key);
int handleMouse(unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam);
int showPopupMenu(pf::Point* point);
// The offer to save before the puzzle in play is left for another: 1 to go on (saved, or not
// wanted), 0 when the player cancelled.
int offerSaveBeforeLeaving();
std::intptr_t aboutDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam);
