// What an edit does under a drag's target, the clear's first picture, and the coordinates of a
// board layout.
#include <gtest/gtest.h>

#include "core/board_layout.h"
#include "core/rules.h"

namespace {

constexpr std::uint8_t kFill = 2;

struct ActsCase {
    std::uint8_t value;
    int mode, target;
    bool acts;
};

TEST(EditRules, AOneStateDragActsOnlyWhereItReachesItsTarget) {
    const std::uint8_t marked = core::markedValue(kFill);
    const ActsCase cases[] = {
        {core::CELL_BLANK, core::EDIT_FILL, core::EDIT_ANY_RESULT, true},
        {kFill, core::EDIT_FILL, core::EDIT_ANY_RESULT, true},
        {core::CELL_BLANK, core::EDIT_FILL, kFill, true},             // filling drag over a blank
        {kFill, core::EDIT_FILL, kFill, false},                       // ...leaves a filled cell
        {marked, core::EDIT_FILL, kFill, false},                      // ...and a marked one
        {kFill, core::EDIT_FILL, core::CELL_BLANK, true},             // clearing drag takes a fill
        {marked, 1, core::CELL_BLANK, true},                          // ...or a mark
        {core::CELL_BLANK, 1, core::CELL_BLANK, false},               // ...and passes blanks by
        {core::CELL_BLANK, 1, marked, true},
        {core::CELL_BLANK, core::EDIT_FILL, marked, false},           // a filling edit never marks
    };
    for (const ActsCase& c : cases)
        EXPECT_EQ(core::editActs(c.value, kFill, c.mode, c.target), c.acts)
            << int(c.value) << " mode " << c.mode << " target " << c.target;
}

TEST(EditRules, TheClearShowsFillsAndBlanksFirst) {
    EXPECT_EQ(core::solvedCellValue(kFill, kFill), kFill);
    for (std::uint8_t other : {std::uint8_t{0}, std::uint8_t{3}, core::CELL_BLANK, std::uint8_t{255}})
        EXPECT_EQ(core::solvedCellValue(other, kFill), core::CELL_BLANK) << int(other);
}

TEST(BoardLayout, PixelsViewCellsAndBoardCells) {
    core::BoardLayout l;
    l.clueCols = 3;
    l.clueRows = 2;
    l.width = 10;
    l.height = 8;
    l.cellW = 16;
    l.cellH = 12;
    l.originCol = 4;
    l.originRow = 1;
    struct Case { core::PixelPoint pixel; core::ViewCell view; bool onBoard; core::BoardCell board; };
    const Case cases[] = {
        {{0, 0}, {0, 0}, false, {}},           // the clue corner
        {{47, 23}, {2, 1}, false, {}},         // the last clue cell before the board
        {{48, 24}, {3, 2}, true, {4, 1}},      // the first board cell in view: the origin
        {{63, 35}, {3, 2}, true, {4, 1}},      // its last pixel
        {{128, 36}, {8, 3}, true, {9, 2}},     // the board's last column
        {{144, 36}, {9, 3}, false, {}},        // past it
        {{48, 108}, {3, 9}, false, {}},        // past the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pixel " << c.pixel.x << "," << c.pixel.y);
        const core::ViewCell v = l.viewCellAt(c.pixel);
        EXPECT_EQ(v.x, c.view.x);
        EXPECT_EQ(v.y, c.view.y);
        core::BoardCell b{-1, -1};
        ASSERT_EQ(l.toBoard(v, &b), c.onBoard);
        if (!c.onBoard) {
            EXPECT_EQ(b.col, -1) << "a view cell off the board leaves the cell alone";
            continue;
        }
        EXPECT_EQ(b.col, c.board.col);
        EXPECT_EQ(b.row, c.board.row);
        const core::ViewCell back = l.toView(b);
        EXPECT_EQ(back.x, v.x);
        EXPECT_EQ(back.y, v.y);
        const core::PixelPoint corner = l.pixelOf(back);
        EXPECT_EQ(corner.x, v.x * l.cellW);
        EXPECT_EQ(corner.y, v.y * l.cellH);
        EXPECT_EQ(l.indexOf(b), b.row * l.width + b.col);
    }
}

}  // namespace
