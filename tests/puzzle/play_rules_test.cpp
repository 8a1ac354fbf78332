// The rules of play on plain board data: no window, no library, no sound.
#include <gtest/gtest.h>

#include <vector>

#include "gml/gml.h"
#include "puzzle/board_layout.h"
#include "puzzle/picture.h"
#include "puzzle/play_rules.h"

namespace {

// Three clue cells before a 35 x 35 board of 16-pixel cells, as on the largest stages.
BoardLayout bigBoard(int originCol = 0, int originRow = 0) {
    BoardLayout l;
    l.clueCols = 3;
    l.clueRows = 3;
    l.width = l.height = 35;
    l.cellW = l.cellH = 16;
    l.originCol = originCol;
    l.originRow = originRow;
    return l;
}

TEST(PlayRules, AnEditTogglesBetweenBlankAndTheModesValue) {
    struct Case { std::uint8_t value, fill; int mode; std::uint8_t result; };
    const Case cases[] = {
        {CELL_BLANK, 0, EDIT_FILL, 0},      {CELL_BLANK, 0, 1, 1},
        {0, 0, EDIT_FILL, CELL_BLANK},      {1, 0, EDIT_FILL, CELL_BLANK},   // filled or marked: back to blank
        {0, 0, 1, CELL_BLANK},              {1, 0, 1, CELL_BLANK},
        {CELL_BLANK, 251, EDIT_FILL, 251},  {CELL_BLANK, 251, 5, 252},       // any mode but 0 marks
        {200, 251, EDIT_FILL, CELL_BLANK},                                   // a revealed colour is not blank
    };
    for (const Case& c : cases)
        EXPECT_EQ(editedCellValue(c.value, c.fill, c.mode), c.result)
            << int(c.value) << " fill " << int(c.fill) << " mode " << c.mode;
}

TEST(PlayRules, TheSoundFollowsTheValueTheEditLeaves) {
    struct Case { std::uint8_t value, fill; CellSound sound; };
    const Case cases[] = {
        {0, 0, SOUND_PUT},   {1, 0, SOUND_MARK},   {CELL_BLANK, 0, SOUND_TAKE},
        {251, 251, SOUND_PUT}, {252, 251, SOUND_MARK}, {0, 255, SOUND_MARK},   // the mark of fill 255 is 0
        {CELL_BLANK, 255, SOUND_TAKE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cellSoundFor(c.value, c.fill), c.sound) << int(c.value) << " fill " << int(c.fill);
}

TEST(PlayRules, TheFirstWrongCellAndTheSolvedTest) {
    constexpr std::uint8_t F = 0, M = 1, B = CELL_BLANK, C = 200;   // fill, mark, blank, a colour
    const std::vector<std::uint8_t> solution = {F, C, F, C, C, F};
    struct Case { std::vector<std::uint8_t> cells; int wrong; };
    const Case cases[] = {
        {{F, B, F, B, B, F}, 6},   // solved
        {{F, M, F, M, M, F}, 6},   // marks on the empty cells are still solved
        {{F, B, F, B, B, M}, 5},   // a mark where the picture is filled
        {{B, B, F, B, B, F}, 0},
        {{F, F, F, B, B, F}, 1},   // filled where the picture has only colour
        {{F, B, F, B, F, B}, 4},   // the first of two wrong cells
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstWrongCell(solution.data(), c.cells.data(), int(solution.size()), F), c.wrong);
    EXPECT_EQ(firstWrongCell(solution.data(), nullptr, 0, F), 0);   // an empty board is solved at once
}

TEST(PlayRules, TheFlashShowsTheOtherState) {
    EXPECT_EQ(flashedCellValue(0, 0), 1);
    EXPECT_EQ(flashedCellValue(1, 0), 0);
    EXPECT_EQ(flashedCellValue(CELL_BLANK, 0), 0);
    EXPECT_EQ(flashedCellValue(255, 255), 0);
}

TEST(BoardLayoutTest, ViewCellsAndBoardCellsMapBothWays) {
    struct Case { int originCol, originRow, x, y; bool onBoard; int col, row; };
    const Case cases[] = {
        {0, 0, 3, 3, true, 0, 0},     {0, 0, 37, 37, true, 34, 34},
        {0, 0, 2, 3, false, 0, 0},    {0, 0, 3, 2, false, 0, 0},     // the clue cells
        {0, 0, 38, 3, false, 0, 0},   {0, 0, -1, 5, false, 0, 0},    // beyond the board
        {4, 7, 3, 3, true, 4, 7},     {4, 7, 33, 30, true, 34, 34},
        {4, 7, 34, 10, false, 0, 0},  // column 35 does not exist once scrolled by four
    };
    for (const Case& c : cases) {
        const BoardLayout l = bigBoard(c.originCol, c.originRow);
        int col = -1, row = -1;
        ASSERT_EQ(l.toBoard(c.x, c.y, &col, &row), c.onBoard) << c.x << "," << c.y << " origin " << c.originCol;
        if (!c.onBoard) continue;
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(row, c.row);
        EXPECT_EQ(l.viewX(col), c.x);
        EXPECT_EQ(l.viewY(row), c.y);
    }
    const BoardLayout l = bigBoard();
    EXPECT_EQ(l.fullWidth(), 38 * 16);
    EXPECT_EQ(l.visibleCols(512), 32);
    EXPECT_EQ(l.visibleCols(513), 33);   // a partly shown cell counts
}

TEST(CursorRules, WhatTheCursorMayReachOnASurface) {
    struct Case { int sw, sh; CursorView view; };
    const Case cases[] = {
        {512, 384, {32, 24, 31, 23}},
        {527, 399, {32, 24, 32, 24}},   // the partly shown cell lacks one pixel: a step reaches it
        {526, 398, {32, 24, 31, 23}},   // two pixels: it does not
    };
    for (const Case& c : cases) {
        const CursorView v = cursorViewFor(bigBoard(), c.sw, c.sh);
        EXPECT_EQ(v.wholeCols, c.view.wholeCols) << c.sw;
        EXPECT_EQ(v.wholeRows, c.view.wholeRows) << c.sh;
        EXPECT_EQ(v.stepCols, c.view.stepCols) << c.sw;
        EXPECT_EQ(v.stepRows, c.view.stepRows) << c.sh;
    }
    const CursorView v = cursorViewFor(bigBoard(), 512, 384);
    EXPECT_FALSE(cursorOutOfView(bigBoard(), v, 3, 3));
    EXPECT_FALSE(cursorOutOfView(bigBoard(), v, 32, 24));   // the cell just past the whole ones may stay
    EXPECT_TRUE(cursorOutOfView(bigBoard(), v, 33, 10));
    EXPECT_TRUE(cursorOutOfView(bigBoard(), v, 10, 25));
    EXPECT_TRUE(cursorOutOfView(bigBoard(), v, 2, 10));      // over the clues
    EXPECT_TRUE(cursorOutOfView(bigBoard(), v, 10, 2));
}

TEST(CursorRules, AFirstStepCentresTheCursorOnTheVisibleBoard) {
    BoardLayout small = bigBoard();
    small.width = small.height = 15;
    struct Case { BoardLayout layout; int sw, sh; int x, y; };
    const Case cases[] = {
        {bigBoard(), 512, 384, 3 + 29 / 2, 3 + 21 / 2},
        {bigBoard(30, 0), 1024, 384, 7, 3 + 21 / 2},   // scrolled far right: the last column in view
        {small, 1024, 768, 17, 17},       // the middle lies beyond a small board: its last cell
        {small, 320, 768, 3 + 17 / 2, 17},
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        centredCursorCell(c.layout, cursorViewFor(c.layout, c.sw, c.sh), &x, &y);
        EXPECT_EQ(x, c.x) << c.sw << "x" << c.sh;
        EXPECT_EQ(y, c.y) << c.sw << "x" << c.sh;
    }
}

TEST(CursorRules, AStepMovesScrollsOrStopsAtTheEdge) {
    struct Case {
        const char* what; int originCol, originRow, col, row, direction;
        bool atEdge; int newCol, newRow; bool scrolls, vertical; int scrollTo;
    };
    const Case cases[] = {
        {"up at the top", 0, 0, 5, 0, PAD_UP, true, 5, 0, false, true, 0},
        {"up inside the view", 0, 0, 5, 5, PAD_UP, false, 5, 4, false, true, 0},
        {"up from the first row shown", 0, 5, 5, 5, PAD_UP, false, 5, 4, true, true, 4},
        {"down at the bottom", 0, 12, 5, 34, PAD_DOWN, true, 5, 34, false, true, 12},
        {"down inside the view", 0, 0, 5, 10, PAD_DOWN, false, 5, 11, false, true, 0},
        {"down to the last row a step reaches", 0, 0, 5, 19, PAD_DOWN, false, 5, 20, false, true, 0},
        {"down past it", 0, 0, 5, 20, PAD_DOWN, false, 5, 21, true, true, 1},
        {"right at the edge", 7, 0, 34, 5, PAD_RIGHT, true, 34, 5, false, false, 7},
        {"right past the view", 0, 0, 28, 5, PAD_RIGHT, false, 29, 5, true, false, 1},
        {"right inside the view", 0, 0, 27, 5, PAD_RIGHT, false, 28, 5, false, false, 0},
        {"left at the edge", 0, 0, 0, 5, PAD_LEFT, true, 0, 5, false, false, 0},
        {"left from the first column shown", 3, 0, 3, 5, PAD_LEFT, false, 2, 5, true, false, 2},
        {"two directions at once", 0, 0, 5, 5, PAD_UP | PAD_LEFT, true, 5, 5, false, false, 0},
        {"a button", 0, 0, 5, 5, PAD_BUTTON1, true, 5, 5, false, false, 0},
    };
    for (const Case& c : cases) {
        const BoardLayout l = bigBoard(c.originCol, c.originRow);
        const CursorStep s = planCursorStep(l, cursorViewFor(l, 512, 384), c.col, c.row, c.direction);
        EXPECT_EQ(s.atEdge, c.atEdge) << c.what;
        if (s.atEdge) continue;
        EXPECT_EQ(s.col, c.newCol) << c.what;
        EXPECT_EQ(s.row, c.newRow) << c.what;
        EXPECT_EQ(s.scrolls, c.scrolls) << c.what;
        if (s.scrolls) {
            EXPECT_EQ(s.vertical, c.vertical) << c.what;
            EXPECT_EQ(s.scrollTo, c.scrollTo) << c.what;
        }
    }
}

}  // namespace
