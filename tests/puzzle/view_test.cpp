// The board view on the library's surface: clues, digits, five-lines, highlight, cursor, modes.
#include <gtest/gtest.h>

#include <cstring>

#include "gml/gml.h"
#include "puzzle/board.h"
#include "puzzle/picture.h"
#include "puzzle/view.h"
#include "tests/puzzle/harness.h"

namespace {

using harness::screenPixel;
using harness::screenShows;

// 15 x 13, fill 0: row 0 is 12 and 1, column 0 is 12, row 12 and column 14 have no runs.
std::vector<std::string> digitRows() {
    std::vector<std::string> rows(13, "#..............");
    rows[0] = "############.#.";
    rows[12] = "...............";
    return rows;
}

class View : public ::testing::Test {
protected:
    void SetUp() override {
        harness::start();
        harness::reset();
    }
    void load(const char* name, const std::vector<std::string>& rows) {
        harness::addPicture(name, rows, 0);
        ASSERT_EQ(loadPicture(name), 1);
    }
    // A panel cell with no digit, whole.
    bool emptyPanel(int x, int y, bool highlighted = false) {
        return highlighted ? screenShows("BOARD", 4, x * 16, y * 16, 252) : screenShows("BOARD", 1, x * 16, y * 16);
    }
    // The digits of a clue at view cell (x, y): tens at px + 1, units at px + 7.
    bool showsNumber(int x, int y, int n) {
        const int px = x * 16, py = y * 16;
        if (n >= 10 && !screenShows("NUMERIC", n / 10, px + 1, py, -1, 0, 6)) return false;
        return screenShows("NUMERIC", n % 10, px + 7, py);
    }
};

TEST_F(View, ClueDigitsAndTheZeroOfAnEmptyLine) {
    load("TDIGITS", digitRows());
    ASSERT_EQ(currentClues().maxRowRuns, 2);
    ASSERT_EQ(currentClues().maxColRuns, 1);
    ASSERT_EQ(drawBoard(nullptr, MODE_PLAY), 1);
    const int a = 2, b = 1;
    EXPECT_TRUE(showsNumber(0, b + 0, 12));   // row 0: 12 and 1
    EXPECT_TRUE(showsNumber(1, b + 0, 1));
    EXPECT_TRUE(showsNumber(1, b + 1, 1));    // row 1: a single 1 in the last slot
    EXPECT_TRUE(emptyPanel(0, b + 1));
    EXPECT_TRUE(showsNumber(a + 0, 0, 12));   // column 0
    EXPECT_TRUE(showsNumber(a + 13, 0, 1));
    // An empty row shows one 0 at its right end, an empty column one 0 at its bottom.
    EXPECT_TRUE(emptyPanel(0, b + 12));
    EXPECT_TRUE(showsNumber(1, b + 12, 0));
    EXPECT_TRUE(showsNumber(a + 14, 0, 0));
    // Beside and below the board: background.
    EXPECT_TRUE(screenShows("BOARD", 0, (a + 15) * 16, 0));
    EXPECT_TRUE(screenShows("BOARD", 0, 0, (b + 13) * 16));
    EXPECT_TRUE(screenShows("BOARD", 0, 31 * 16, 23 * 16));
    EXPECT_TRUE(screenShows("BOARD", 0, 0, 0));   // the corner
}

TEST_F(View, FiveLinesRunThroughBoardAndClues) {
    load("TPICT0", harness::pict0Rows());
    ASSERT_EQ(drawBoard(nullptr, MODE_PLAY), 1);
    const int a = 3, b = 3;
    // Board column 5's left edge, from the top of the clues to the bottom of the board.
    for (int y = 0; y < (b + 15) * 16; ++y) ASSERT_EQ(screenPixel((a + 5) * 16, y), 252) << y;
    for (int x = 0; x < (a + 15) * 16; ++x) ASSERT_EQ(screenPixel(x, (b + 10) * 16), 252) << x;
    // Column 0 and row 0 have none; the line stops at the board's end.
    for (int y = 0; y < (b + 15) * 16; ++y)
        if ((y - b * 16) % 80 != 0) {
            ASSERT_NE(screenPixel(a * 16, y), 252) << y;
        }
    for (int x = 0; x < (a + 15) * 16; ++x)
        if ((x - a * 16) % 80 != 0) {
            ASSERT_NE(screenPixel(x, b * 16), 252) << x;
        }
    EXPECT_NE(screenPixel((a + 5) * 16, (b + 15) * 16 + 4), 252);
    // With the origin at 3 the line is drawn at view column a + 2; the row clues stay.
    setBoardOrigin(3, 0);
    ASSERT_EQ(drawBoard(nullptr, MODE_PLAY), 1);
    for (int y = 0; y < (b + 15) * 16; ++y) ASSERT_EQ(screenPixel((a + 2) * 16, y), 252) << y;
    EXPECT_NE(screenPixel((a + 5) * 16, 20), 252);
    EXPECT_TRUE(showsNumber(1, b + 0, 5));   // row 0 clues as unscrolled: 5 and 6
    EXPECT_TRUE(showsNumber(2, b + 0, 6));
    // View column a shows board column 3 (clue 1 at the bottom); the last three are background.
    EXPECT_TRUE(showsNumber(a, 2, 1));
    for (int x = a + 12; x < a + 15; ++x)
        for (int y = 0; y < b + 15; ++y) ASSERT_TRUE(screenShows("BOARD", 0, x * 16, y * 16)) << x << "," << y;
}

TEST_F(View, CellsCursorAndHighlightInBothModes) {
    load("TPICT0", harness::pict0Rows());
    const int a = 3, b = 3, w = 15;
    std::uint8_t* cells = currentBoard().cells;
    cells[6 * w + 1] = 0;      // filled
    cells[6 * w + 2] = 1;      // marked
    cells[6 * w + 3] = 200;    // some copied colour
    setCursor(4, 6);
    for (int mode : {MODE_PLAY, MODE_PICTURE}) {
        ASSERT_EQ(drawBoard(nullptr, mode), 1);
        const int py = (b + 6) * 16;
        EXPECT_TRUE(screenShows("BOARD", 5, (a + 1) * 16, py, 0));
        if (mode == MODE_PLAY) {
            EXPECT_TRUE(screenShows("BOARD", 3, (a + 2) * 16, py));
            EXPECT_TRUE(screenShows("BOARD", 2, (a + 3) * 16, py));
            EXPECT_TRUE(screenShows("BOARD", 2, (a + 0) * 16, py));
        } else {
            EXPECT_TRUE(screenShows("BOARD", 5, (a + 2) * 16, py, 1));
            EXPECT_TRUE(screenShows("BOARD", 5, (a + 3) * 16, py, 200));
            EXPECT_TRUE(screenShows("BOARD", 5, (a + 0) * 16, py, 7));
        }
        // The cursor's frame and the blue panels of its clue column and row, digits on top.
        EXPECT_TRUE(screenShows("SELCUR", 0, (a + 4) * 16, py));
        EXPECT_TRUE(emptyPanel(a + 4, 0, true));
        EXPECT_TRUE(emptyPanel(a + 4, 1, true));
        EXPECT_TRUE(screenShows("BOARD", 4, (a + 4) * 16, 2 * 16, 252, 0, 7));
        EXPECT_TRUE(showsNumber(a + 4, 2, 2));
        EXPECT_TRUE(emptyPanel(0, b + 6, true));
        EXPECT_TRUE(showsNumber(1, b + 6, 1));
        EXPECT_TRUE(showsNumber(2, b + 6, 2));
        // Other clue cells are plain.
        EXPECT_TRUE(emptyPanel(0, b + 4));
        EXPECT_TRUE(emptyPanel(a + 6, 0));
    }
}

TEST_F(View, RectanglesDrawOnlyTheirCells) {
    load("TPICT0", harness::pict0Rows());
    setCursor(5, 5);
    struct Case { GmlRect rect; GmlRect pixels; };
    for (const Case& c : {Case{{8, 8, 9, 9}, {128, 128, 144, 144}}, Case{{-2, -2, 1, 1}, {0, 0, 16, 16}},
                          Case{{30, 22, 40, 30}, {480, 352, 512, 384}}}) {
        harness::fillSurface(77);
        ASSERT_EQ(drawBoard(&c.rect, MODE_PLAY), 1);
        for (int y = 0; y < 384; ++y)
            for (int x = 0; x < 512; ++x) {
                const bool inside = x >= c.pixels.left && x < c.pixels.right && y >= c.pixels.top && y < c.pixels.bottom;
                if (inside) {
                    ASSERT_NE(screenPixel(x, y), 77) << "left undrawn: " << x << "," << y;
                } else {
                    ASSERT_EQ(screenPixel(x, y), 77) << x << "," << y;
                }
            }
    }
    // Board cell (5, 5) comes with both five-lines, and with the cursor frame when it is there.
    const GmlRect one{8, 8, 9, 9};
    for (int withCursor : {0, 1}) {
        setCursor(withCursor ? 5 : -1, withCursor ? 5 : -1);
        harness::fillSurface(77);
        drawBoard(&one, MODE_PLAY);
        if (withCursor) {
            EXPECT_TRUE(screenShows("SELCUR", 0, 128, 128));
        } else {
            EXPECT_EQ(screenPixel(128, 136), 252);
            EXPECT_EQ(screenPixel(136, 128), 252);
        }
    }
}

TEST_F(View, OriginIsStoredAndNothingDrawnWithoutPuzzle) {
    setBoardOrigin(4, 9);
    int x = 0, y = 0;
    getBoardOrigin(&x, &y);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 9);
    harness::fillSurface(77);
    EXPECT_EQ(drawBoard(nullptr, MODE_PLAY), 0);
    EXPECT_EQ(redrawBoard(nullptr), 0);
    EXPECT_EQ(screenPixel(0, 0), 77);
}

}  // namespace
