// The puzzle library's dialog ("パズル", F8 and the system menu, at the title menu and in play):
// the twenty stages again once cleared, the puzzle files of the puzzles folder and any file
// chosen, and generated puzzles by size and difficulty or by their code.
#pragma once
#include <string>

#include "app/library_play.h"
#include "platform/win.h"

constexpr unsigned IDM_LIBRARY = 40201;
constexpr unsigned KEY_LIBRARY = pf::VK_F8;
constexpr const char* PUZZLES_FOLDER_NAME = "puzzles";
enum LibraryControl : int {
    IDC_LIBRARY_SOURCE = 1200, IDC_LIBRARY_LIST = 1201, IDC_LIBRARY_INFO = 1202, IDC_LIBRARY_CHOOSE_FILE = 1203,
    IDC_LIBRARY_WIDTH = 1204, IDC_LIBRARY_HEIGHT = 1205, IDC_LIBRARY_DIFFICULTY = 1206, IDC_LIBRARY_CODE = 1207,
    IDC_LIBRARY_GENERATE = 1208,
};
// The list's two sources, in the order of the choice.
enum LibrarySource : int { LIBRARY_SOURCE_STAGES = 0, LIBRARY_SOURCE_FILES = 1 };

void addLibraryMenuItem(pf::HWND window);
// The folder the dialog lists, "<data directory>/puzzles", made when the dialog first needs it.
std::string puzzlesFolder();
// Runs the dialog; true with the puzzle chosen in *choice, false when cancelled.
bool chooseLibraryPuzzle(LibraryChoice* choice);
// F8 / the menu item: the dialog, then (during a stage, after the offer to save) the puzzle.
void openLibraryDialog();
// The puzzle of a file named on the command line, straight after start-up; 0 with a box when the
// file cannot be read.
int playPuzzleFileNow(const std::string& path);
// The file the command line names, played when the game has started instead of its opening.
void setStartupPuzzleFile(const std::string& path);
std::string takeStartupPuzzleFile();   // "" when there is none; the file is then forgotten
std::intptr_t libraryDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, pf::LPARAM lParam);
void resetLibraryDialog();
