// The undo history over the board: what an undo writes, redraws and sounds.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "puzzle/board.h"
#include "puzzle/history.h"
#include "puzzle/picture.h"
#include "puzzle/view.h"
#include "tests/puzzle/harness.h"

namespace {

constexpr std::uint8_t FILL0 = 0;
const std::string PUT = "play GML_WAVEOUT0 from 0 notify", MARK = "play GML_WAVEOUT1 from 0 notify",
                  TAKE = "play GML_WAVEOUT2 from 0 notify";

class History : public ::testing::Test {
protected:
    void SetUp() override {
        harness::start();
        harness::reset();
        harness::addPicture("TPICT0", harness::pict0Rows(), FILL0, {{'7', 7}, {'.', 255}});
        ASSERT_EQ(loadPicture("TPICT0"), 1);
        historyReset();
        setOptions(0, 1, 0);
    }
    void TearDown() override { historyReset(); }
    std::uint8_t cell(int col, int row) { return currentBoard().cells[row * currentPicture().width + col]; }
    void edit(int col, int row, int mode) {   // a click: view cell = board cell + clue depth 3
        historyBeginStep();
        ASSERT_EQ(editCell(col + 3, row + 3, mode), 1);
        historyEndStep();
    }
};

// Undo plays the sound of the edit that would give the restored value, redo the edit's own.
TEST_F(History, UndoAndRedoSoundAsTheEditsTheyStandFor) {
    const struct {
        int mode;
        std::string editSound, undoSound;
    } cases[] = {{0, PUT, TAKE}, {1, MARK, TAKE}};
    for (const auto& c : cases) {
        harness::takePlayedSounds();
        edit(2, 2, c.mode);
        EXPECT_EQ(harness::takePlayedSounds(), std::vector<std::string>{c.editSound});
        ASSERT_EQ(historyUndo(), 1);
        EXPECT_EQ(cell(2, 2), CELL_BLANK);
        EXPECT_EQ(harness::takePlayedSounds(), std::vector<std::string>{c.undoSound});
        ASSERT_EQ(historyRedo(), 1);
        EXPECT_EQ(harness::takePlayedSounds(), std::vector<std::string>{c.editSound});
        edit(2, 2, 0);   // blanks it again
        harness::takePlayedSounds();
        ASSERT_EQ(historyUndo(), 1);
        EXPECT_EQ(harness::takePlayedSounds(), std::vector<std::string>{c.editSound}) << "back to the edit's value";
        historyReset();
        clearBoard();
    }
    // Clear-all makes no sound, and neither does its undo; sound off keeps everything silent.
    edit(0, 0, 0);
    edit(1, 0, 1);
    harness::takePlayedSounds();
    ASSERT_EQ(clearAllCells(), 1);
    ASSERT_EQ(historyUndo(), 1);
    EXPECT_EQ(cell(0, 0), FILL0);
    EXPECT_EQ(cell(1, 0), FILL0 + 1);
    EXPECT_TRUE(harness::takePlayedSounds().empty());
    setOptions(0, 0, 0);
    ASSERT_EQ(historyUndo(), 1);
    EXPECT_TRUE(harness::takePlayedSounds().empty());
}

// An undo redraws the cells it writes, and only those; a cell scrolled off to the left is
// written but its view cell (a clue cell then) is left alone.
TEST_F(History, UndoRedrawsItsCellsOnly) {
    redrawBoard(nullptr);
    edit(4, 6, 0);
    gmlFlush();
    ASSERT_EQ(historyUndo(), 1);
    const GmlRect dirty = gmlGetDirty();
    EXPECT_EQ(dirty.left, (4 + 3) * 16);
    EXPECT_EQ(dirty.top, (6 + 3) * 16);
    EXPECT_EQ(dirty.right, (4 + 3) * 16 + 16);
    EXPECT_EQ(dirty.bottom, (6 + 3) * 16 + 16);
    EXPECT_TRUE(harness::screenShows("BOARD", 2, dirty.left, dirty.top));

    ASSERT_EQ(historyRedo(), 1);
    gmlFlush();
    setBoardOrigin(5, 0);
    ASSERT_EQ(historyUndo(), 1);
    EXPECT_EQ(cell(4, 6), CELL_BLANK);
    const GmlRect none = gmlGetDirty();
    EXPECT_EQ(none.right - none.left, 0) << "nothing drawn over the clues";
    setBoardOrigin(0, 0);
}

TEST_F(History, OldestStepsGoBeyondTheLimit) {
    for (int i = 0; i < HISTORY_MAX_STEPS + 5; ++i) edit(0, 0, 0);
    int undone = 0;
    while (historyUndo()) ++undone;
    EXPECT_EQ(undone, HISTORY_MAX_STEPS);
    // The five forgotten toggles stay on the board: the cell is left filled.
    EXPECT_EQ(cell(0, 0), FILL0);
}

}  // namespace
