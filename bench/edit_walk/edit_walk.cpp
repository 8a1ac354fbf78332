// Starts the game in a hidden window, puts stage 1 on the board and clicks once on a blank cell,
// so that measure.sh can follow the walk of the window procedure under callgrind. Run offscreen:
// QT_QPA_PLATFORM=offscreen.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/commands.h"
#include "app/flow.h"
#include "app/settings.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "puzzle/board.h"
#include "puzzle/board_characters.h"
#include "puzzle/board_window.h"
#include "puzzle/picture.h"
#include "puzzle/stage.h"
#include "puzzle/view.h"

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "moxbel-walk-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    pf::initApplication(argc, argv);
    registerWindowClass(pf::moduleHandle());
    setDataDirectory(pattern.c_str());
    setInstance(pf::moduleHandle());
    pf::HWND window = createMainWindow(pf::moduleHandle());
    setMainWindow(window);
    if (startGame() != 1) return 1;
    pf::killTimer(window, GAME_TIMER_ID);
    setStage(0);
    prepareBoardWindow();
    if (setUpStage() != 1) return 1;
    setGameState(STATE_PLAY);

    // The first blank cell of row 1, clicked at its centre.
    int slots = 0, clueRows = 0, cw = 16, ch = 16;
    getClueDepth(&slots, &clueRows);
    gmlGetCharacterSize(CHR_BOARD, &cw, &ch);
    const pf::LPARAM point = pf::makeLParam(slots * cw + cw / 2, (clueRows + 1) * ch + ch / 2);
    pf::sendMessage(window, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, point);
    pf::sendMessage(window, pf::WM_LBUTTONUP, 0, point);
    const int filled = cellValueAt(slots, clueRows + 1) == currentPicture().fillIndex;
    std::printf("clicked cell filled: %d\n", filled);
    stopGame();
    std::filesystem::remove_all(pattern);
    return filled ? 0 : 1;
}
