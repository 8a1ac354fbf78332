// The one save slot, user.dat: stage, hint count and the board's cells.
#include "puzzle/progress.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/flow.h"
#include "app/settings.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "puzzle/history.h"
#include "puzzle/picture.h"
#include "puzzle/stage.h"
#include "puzzle/view.h"

namespace {

std::uint16_t hintCount = 0;

// Long enough for any data directory (the game's own design had 260 characters).
constexpr int PATH_SIZE = 4096;

constexpr const char* SAVE_FAILED_TEXT = "セーブに失敗しました。\n前のセーブデータはそのまま残っています。";
constexpr const char* SAVE_CAPTION = "セーブ";

}  // namespace

void setHintCount(unsigned n) { hintCount = std::uint16_t(n & 0xFFFF); }
std::uint16_t getHintCount() { return hintCount; }

int saveProgress() {
    char path[PATH_SIZE];
    dataFilePath(PROGRESS_FILE_NAME, path, PATH_SIZE);
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    const std::size_t cellCount = std::size_t(pic.width) * std::size_t(pic.height);
    std::vector<std::uint8_t> bytes(4 + cellCount);
    const unsigned stage = unsigned(getStage()) & 0xFFFF;
    bytes[0] = std::uint8_t(stage);
    bytes[1] = std::uint8_t(stage >> 8);
    bytes[2] = std::uint8_t(hintCount);
    bytes[3] = std::uint8_t(hintCount >> 8);
    std::memcpy(bytes.data() + 4, currentBoard().cells, cellCount);
    // Written whole or not at all: a failed save leaves the previous one as it was.
    if (!pf::writeFileAtomic(path, bytes.data(), bytes.size())) {
        pf::messageBox(getMainWindow(), SAVE_FAILED_TEXT, SAVE_CAPTION, pf::MB_OK | pf::MB_ICONWARNING);
        return 0;
    }
    return 1;
}

int loadProgress() {
    char path[PATH_SIZE];
    dataFilePath(PROGRESS_FILE_NAME, path, PATH_SIZE);
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return 0;
    // A damaged file must not cost the player the stage on the board: check before changing anything.
    if (bytes.size() < 4) return 0;
    const int stage = bytes[0] | bytes[1] << 8;
    if (stage >= STAGE_COUNT) return 0;

    setStage(stage);
    setUpStage();
    hintCount = std::uint16_t(bytes[2] | bytes[3] << 8);
    if (!isPuzzleLoaded()) return 0;
    const Picture& pic = currentPicture();
    const std::size_t cellCount = std::size_t(pic.width) * std::size_t(pic.height);
    const std::size_t stored = std::min(cellCount, bytes.size() - 4);
    std::memcpy(currentBoard().cells, bytes.data() + 4, stored);
    historyReset();   // nothing before the load can be undone into the loaded board
    redrawBoard(nullptr);
    gmlFlush();
    return 1;
}
