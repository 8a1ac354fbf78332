// Dimmed clues: the numbers of a line whose filled cells already form its runs, on the surface.
#include <gtest/gtest.h>

#include "app/extras.h"
#include "app/settings.h"
#include "puzzle/board.h"
#include "puzzle/clue_lines.h"
#include "puzzle/history.h"
#include "puzzle/picture.h"
#include "puzzle/view.h"
#include "tests/puzzle/harness.h"

namespace {

constexpr int A = 3, B = 3;               // clue depths of the stage-one fixture
constexpr std::uint8_t UNTOUCHED = 99;    // a colour no drawing of the board uses

class DimClues : public ::testing::Test {
protected:
    void SetUp() override {
        harness::start();
        harness::reset();
        resetExtras();
        historyReset();
        harness::addPicture("TPICT0", harness::pict0Rows(), 0, {{'7', 7}, {'.', 255}});
        ASSERT_EQ(loadPicture("TPICT0"), 1);
    }
    void TearDown() override {
        resetExtras();
        historyReset();
    }
    void fill(int col, int row) {   // a click of its own
        historyBeginStep();
        ASSERT_EQ(editCell(col + A, row + B, 0), 1);
        historyEndStep();
    }
    // The digit at (x, y) with its ink grey (808080) and its white rim kept.
    bool showsDimDigit(int d, int x, int y) {
        const harness::CellPixels c = harness::characterCell("NUMERIC", d);
        int ink = 0;
        for (int j = 0; j < c.height; ++j)
            for (int i = 0; i < c.width; ++i) {
                const std::uint8_t p = c.pixels[j * c.width + i];
                if (p == 6) continue;
                const std::uint8_t want = p == 255 ? 255 : 248;
                if (harness::screenPixel(x + i, y + j) != want) return false;
                ink += want == 248;
            }
        return ink > 0;
    }
    bool showsDigit(int d, int x, int y) { return harness::screenShows("NUMERIC", d, x, y); }
    // Whether a drawing reached view cell (x, y) since the surface was painted UNTOUCHED.
    bool drawn(int x, int y) {
        for (int j = 0; j < 16; ++j)
            for (int i = 0; i < 16; ++i)
                if (harness::screenPixel(x * 16 + i, y * 16 + j) != UNTOUCHED) return true;
        return false;
    }
};

TEST_F(DimClues, SatisfiedTestComparesRunsNotTheSolution) {
    // Row 1 is 1 1 1: any three single cells in order satisfy it, not only the picture's.
    EXPECT_FALSE(isRowSatisfied(1));
    for (int col : {6, 9, 14}) fill(col, 1);
    EXPECT_TRUE(isRowSatisfied(1));
    fill(10, 1);
    EXPECT_FALSE(isRowSatisfied(1)) << "9 and 10 make a run of 2";
    // An empty line with a clue of 0 is satisfied; one filled cell spoils it.
    EXPECT_TRUE(isRowSatisfied(7));
    EXPECT_TRUE(isColSatisfied(5));
    fill(5, 7);
    EXPECT_FALSE(isRowSatisfied(7));
    EXPECT_FALSE(isColSatisfied(5));
    // Marks are not fills.
    ASSERT_EQ(editCell(5 + A, 7 + B, 0), 1);
    ASSERT_EQ(editCell(5 + A, 7 + B, 1), 1);
    EXPECT_TRUE(isRowSatisfied(7));
}

TEST_F(DimClues, OnlySatisfiedLinesAreDimmedAndOnlyWithTheOption) {
    for (int col : {0, 2, 4}) fill(col, 1);
    const int row1 = (B + 1) * 16, row2 = (B + 2) * 16, row7 = (B + 7) * 16;
    for (int on : {0, 1}) {
        SCOPED_TRACE(on);
        setDimSatisfiedClues(on);
        ASSERT_EQ(drawBoard(nullptr, MODE_PLAY), 1);
        for (int slot = 0; slot < A; ++slot) {
            const int x = slot * 16 + 7;
            EXPECT_TRUE(on ? showsDimDigit(1, x, row1) : showsDigit(1, x, row1)) << "row 1 is 1 1 1 and done";
        }
        EXPECT_TRUE(showsDigit(1, 2 * 16 + 7, row2)) << "row 2 still lacks its cell";
        EXPECT_TRUE(on ? showsDimDigit(0, 2 * 16 + 7, row7) : showsDigit(0, 2 * 16 + 7, row7)) << "row 7 is empty";
        // Column 5 has no runs and no fills: its single 0 at the bottom of its clues.
        EXPECT_TRUE(on ? showsDimDigit(0, (A + 5) * 16 + 7, 2 * 16) : showsDigit(0, (A + 5) * 16 + 7, 2 * 16));
        // Column 0 is 7 and 6 and not done.
        EXPECT_TRUE(showsDigit(7, (A + 0) * 16 + 7, 1 * 16));
        EXPECT_TRUE(showsDigit(6, (A + 0) * 16 + 7, 2 * 16));
    }
    // On the blue panels of the cursor's row the digits are dimmed as well.
    ASSERT_EQ(moveCursor(A + 3, B + 1), 1);
    EXPECT_TRUE(harness::screenShows("BOARD", 4, 0, row1, 252, 0, 7));
    EXPECT_TRUE(showsDimDigit(1, 2 * 16 + 7, row1));
}

// Every digit is dimmed, and both of a two-digit clue: one row per run length, each filled whole.
TEST_F(DimClues, EveryDigitOfASatisfiedClueIsDimmed) {
    constexpr int WIDTH = 20;
    const int runs[] = {2, 3, 4, 5, 6, 7, 8, 9, 19};
    std::vector<std::string> rows;
    for (int n : runs) rows.push_back(std::string(n, '#') + std::string(WIDTH - n, '.'));
    harness::addPicture("TDIGITS", rows, 0);
    ASSERT_EQ(loadPicture("TDIGITS"), 1);
    int a = 0, b = 0;
    getClueDepth(&a, &b);
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < runs[r]; ++c) ASSERT_EQ(editCell(c + a, r + b, 0), 1);
    setDimSatisfiedClues(1);
    ASSERT_EQ(drawBoard(nullptr, MODE_PLAY), 1);
    const int lastSlot = (a - 1) * 16;
    for (int r = 0; r < int(rows.size()); ++r) {
        const int n = runs[r], y = (b + r) * 16;
        if (n < 10) {
            EXPECT_TRUE(showsDimDigit(n, lastSlot + 7, y)) << n;
        } else {
            EXPECT_TRUE(showsDimDigit(n / 10, lastSlot + 1, y)) << n << ", tens";
            EXPECT_TRUE(showsDimDigit(n % 10, lastSlot + 7, y)) << n << ", units";
        }
    }
}

// An edit redraws the clue cells of a line only when that line's state flips, and never without
// the option.
TEST_F(DimClues, AnEditRedrawsTheCluesOfTheLinesItFlips) {
    setDimSatisfiedClues(1);
    for (int col : {0, 2}) fill(col, 1);
    ASSERT_EQ(drawBoard(nullptr, MODE_PLAY), 1);

    harness::fillSurface(UNTOUCHED);
    fill(4, 1);   // row 1 becomes 1 1 1; column 4 (2 at the top) does not flip
    EXPECT_TRUE(drawn(A + 4, B + 1));
    for (int slot = 0; slot < A; ++slot) EXPECT_TRUE(drawn(slot, B + 1)) << slot;
    for (int y = 0; y < B; ++y) EXPECT_FALSE(drawn(A + 4, y)) << y;
    for (int slot = 0; slot < A; ++slot) EXPECT_FALSE(drawn(slot, B + 2)) << slot;
    EXPECT_TRUE(showsDimDigit(1, 7, (B + 1) * 16));

    harness::fillSurface(UNTOUCHED);
    fill(5, 1);   // row 1 is undone; column 5 loses its empty state
    for (int slot = 0; slot < A; ++slot) EXPECT_TRUE(drawn(slot, B + 1)) << slot;
    for (int y = 0; y < B; ++y) EXPECT_TRUE(drawn(A + 5, y)) << y;
    EXPECT_TRUE(showsDigit(1, 7, (B + 1) * 16));
    EXPECT_TRUE(showsDigit(0, (A + 5) * 16 + 7, 2 * 16));

    harness::fillSurface(UNTOUCHED);
    fill(6, 1);   // row 1 stays wrong, column 6 (a single 1) becomes right
    for (int slot = 0; slot < A; ++slot) EXPECT_FALSE(drawn(slot, B + 1)) << slot;
    for (int y = 0; y < B; ++y) EXPECT_TRUE(drawn(A + 6, y)) << y;

    // An undo flips the lines back and redraws them the same way.
    ASSERT_EQ(historyUndo(), 1);   // the fill of (6, 1)
    ASSERT_EQ(historyUndo(), 1);   // the fill of (5, 1)
    EXPECT_TRUE(showsDimDigit(1, 7, (B + 1) * 16));
    EXPECT_TRUE(showsDimDigit(0, (A + 5) * 16 + 7, 2 * 16));

    setDimSatisfiedClues(0);
    harness::fillSurface(UNTOUCHED);
    fill(5, 1);
    EXPECT_TRUE(drawn(A + 5, B + 1));
    for (int slot = 0; slot < A; ++slot) EXPECT_FALSE(drawn(slot, B + 1)) << "without the option only the cell";
    for (int y = 0; y < B; ++y) EXPECT_FALSE(drawn(A + 5, y)) << y;
}

}  // namespace
