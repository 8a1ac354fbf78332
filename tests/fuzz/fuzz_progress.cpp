// user.dat of any length and content, loaded into a running board window: it is taken or refused,
// and a damaged file never leaves the game without a puzzle it can draw.
#include "app/shell.h"
#include "gml/gml.h"
#include "puzzle/picture.h"
#include "puzzle/progress.h"
#include "puzzle/board_window.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::initOnce();
    static bool ready = [] {
        setDataDirectory(fuzz::dataDir().c_str());
        setInstance(pf::moduleHandle());
        registerWindowClass(pf::moduleHandle());
        pf::HWND w = pf::createWindow(0, WINDOW_CLASS_NAME, GAME_TITLE, MAIN_WINDOW_STYLE, 0, 0, 512, 384,
                                      nullptr, pf::moduleHandle());
        setMainWindow(w);
        gmlInit(pf::moduleHandle(), w, nullptr, 6);
        prepareBoardWindow();
        return true;
    }();
    (void)ready;
    fuzz::writeDataFile(PROGRESS_FILE_NAME, data, size);
    loadProgress();
    return 0;
}
