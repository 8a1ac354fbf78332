// The program's spine: the main window, start-up and shutdown, and the message routing.
#pragma once
#include "app/flow.h"   // the game state, which the window procedure reads
#include "platform/win.h"

constexpr const char* GAME_TITLE = "Moxbel";
constexpr const char* WINDOW_CLASS_NAME = "Moxbel32WClass";
constexpr std::uint32_t MAIN_WINDOW_STYLE = pf::WS_CAPTION | pf::WS_SYSMENU | pf::WS_MINIMIZEBOX;  // 0x00CA0000
constexpr unsigned GAME_TIMER_ID = 1;

int winMain(pf::HINSTANCE instance, pf::HINSTANCE previous, const char* commandLine, int showCommand);
unsigned registerWindowClass(pf::HINSTANCE instance);
int startGame();
void stopGame();
pf::LRESULT mainWindowProc(pf::HWND window, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam);
// Creates the main window (not shown) and sizes its client area to 512 x 384; null on failure.
pf::HWND createMainWindow(pf::HINSTANCE instance);
// The client area back to the opening's 512 x 384.
void sizeClientArea(pf::HWND window);
constexpr int OPENING_CLIENT_WIDTH = 512, OPENING_CLIENT_HEIGHT = 384;

pf::HWND getMainWindow();
void setMainWindow(pf::HWND window);       // tests and the entry point
pf::HINSTANCE getInstance();
void setInstance(pf::HINSTANCE instance);
int isPopupOpen();
void setPopupOpen(int open);
// No main window, no instance and no pop-up menu open, as at start (tests, once the window is gone).
void resetShell();
