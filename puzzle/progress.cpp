// The one save slot, user.dat: stage, hint count and the board's cells.
#include "puzzle/progress.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gml/gml.h"
#include "core/le_bytes.h"
#include "puzzle/game_context.h"
#include "puzzle/history.h"
#include "puzzle/picture.h"
#include "puzzle/stage.h"
#include "puzzle/stage_state.h"
#include "puzzle/view.h"
#include "platform/texts.h"

namespace {

struct ProgressState {
    std::uint16_t hintCount = 0;   // hints taken in this game; saved with the board
};
ProgressState state;

constexpr const char* SAVE_FAILED_TEXT = pf::textKey("セーブに失敗しました。\n前のセーブデータはそのまま残っています。");
constexpr const char* SAVE_CAPTION = pf::textKey("セーブ");

// Nothing past the largest board (stage 20's 35 x 35) can belong to a save.
constexpr std::size_t SAVE_HEADER_SIZE = 4;
constexpr std::size_t LARGEST_BOARD_CELLS = 35 * 35;

}  // namespace

void setHintCount(unsigned n) { state.hintCount = std::uint16_t(n & 0xFFFF); }
std::uint16_t getHintCount() { return state.hintCount; }
void resetProgress() { state = ProgressState{}; }

int saveProgress() {
    const std::string path = game().dataFilePath(PROGRESS_FILE_NAME);
    if (!isPuzzleLoaded()) return 0;
    // Only what the player played: not the hint's flash nor the clear's picture over it.
    std::vector<std::uint8_t> cells = playedCells();
    unsigned stage = unsigned(game().stage()) & 0xFFFF;
    const Picture& pic = currentPicture();
    const int count = static_cast<int>(cells.size());
    if (core::firstWrongCell(pic.solution, cells.data(), count, pic.fillIndex) == count) {
        // A solved board is a stage being cleared: the save holds the stage the player goes on
        // with, blank, as a save after the clear does. After the last stage there is none, and
        // nothing is saved, as at its stage end.
        int w = 0, h = 0;
        if (int(stage) + 1 >= STAGE_COUNT || !stagePictureSize(int(stage) + 1, &w, &h)) return 0;
        ++stage;
        cells.assign(std::size_t(w) * std::size_t(h), CELL_BLANK);
    }
    std::vector<std::uint8_t> bytes(4 + cells.size());
    core::writeLe16(bytes.data(), std::uint16_t(stage));
    core::writeLe16(bytes.data() + 2, state.hintCount);
    std::copy(cells.begin(), cells.end(), bytes.begin() + 4);
    // Written whole or not at all: a failed save leaves the previous one as it was.
    if (!pf::writeFileAtomic(path.c_str(), bytes.data(), bytes.size())) {
        pf::messageBox(game().mainWindow(), pf::tr(SAVE_FAILED_TEXT), pf::tr(SAVE_CAPTION), pf::MB_OK | pf::MB_ICONWARNING);
        return 0;
    }
    return 1;
}

int loadProgress() {
    const std::string path = game().dataFilePath(PROGRESS_FILE_NAME);
    std::vector<std::uint8_t> bytes;
    if (pf::readRegularFile(path.c_str(), SAVE_HEADER_SIZE + LARGEST_BOARD_CELLS, bytes) != pf::FileRead::Ok) return 0;
    // A damaged file must not cost the player the stage on the board: check before changing anything.
    if (bytes.size() < 4) return 0;
    const int stage = core::readLe16(bytes.data());
    if (stage >= STAGE_COUNT) return 0;

    game().setStage(stage);
    setUpStage();
    state.hintCount = core::readLe16(bytes.data() + 2);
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
