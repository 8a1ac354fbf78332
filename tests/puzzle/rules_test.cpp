// Picture loading, clue layout and the rules of play, on small fixture pictures.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "app/shell.h"
#include "core/le_bytes.h"
#include "puzzle/board.h"
#include "puzzle/picture.h"
#include "puzzle/stage.h"
#include "puzzle/view.h"
#include "tests/puzzle/harness.h"

namespace {

constexpr std::uint8_t FILL0 = 0;

class Rules : public ::testing::Test {
protected:
    void SetUp() override {
        harness::start();
        harness::reset();
        harness::addPicture("TPICT0", harness::pict0Rows(), FILL0, {{'7', 7}, {'.', 255}});
    }
    std::uint8_t cell(int col, int row) { return currentBoard().cells[row * currentPicture().width + col]; }
    void setCell(int col, int row, std::uint8_t v) { currentBoard().cells[row * currentPicture().width + col] = v; }
};

std::vector<int> rowClue(int row) {
    const Clues& c = currentClues();
    return std::vector<int>(c.rowClues + row * c.maxRowRuns, c.rowClues + (row + 1) * c.maxRowRuns);
}
std::vector<int> colClue(int col) {
    const Clues& c = currentClues();
    std::vector<int> v;
    for (int k = 0; k < c.maxColRuns; ++k) v.push_back(c.colClues[k * currentPicture().width + col]);
    return v;
}

TEST_F(Rules, CluesOfTheStageOneFixture) {
    ASSERT_EQ(loadPicture("TPICT0"), 1);
    int a = 0, b = 0, w = 0, h = 0;
    ASSERT_EQ(getClueDepth(&a, &b), 1);
    ASSERT_EQ(getPictureSize(&w, &h), 1);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(w, 15);
    EXPECT_EQ(h, 15);
    EXPECT_EQ(rowClue(0), (std::vector<int>{0, 5, 6}));
    EXPECT_EQ(rowClue(6), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(rowClue(1), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(rowClue(7), (std::vector<int>{0, 0, 0}));   // a row without runs
    EXPECT_EQ(colClue(0), (std::vector<int>{0, 7, 6}));
    EXPECT_EQ(colClue(14), (std::vector<int>{1, 1, 1}));  // runs touching the top and the bottom
    EXPECT_EQ(colClue(5), (std::vector<int>{0, 0, 0}));   // a column without runs
    // Every cell blank, the cursor gone, the first stored row is row 0.
    for (int k = 0; k < w * h; ++k) ASSERT_EQ(currentBoard().cells[k], CELL_BLANK);
    EXPECT_EQ(currentPicture().solution[0], FILL0);
    EXPECT_EQ(currentPicture().solution[5], 255);
}

TEST_F(Rules, ValueSevenAndOtherColoursAreEmptyCells) {
    // Fill index 251; empty cells of colour 7 and 0 never count as filled.
    harness::addPicture("TSEVEN", {"#7#0#", "77777", "#0#0#"}, 251, {{'7', 7}, {'0', 0}});
    ASSERT_EQ(loadPicture("TSEVEN"), 1);
    EXPECT_EQ(currentClues().maxRowRuns, 3);
    EXPECT_EQ(currentClues().maxColRuns, 2);
    EXPECT_EQ(rowClue(0), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(rowClue(1), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(colClue(0), (std::vector<int>{1, 1}));
    EXPECT_EQ(colClue(1), (std::vector<int>{0, 0}));
    EXPECT_EQ(colClue(3), (std::vector<int>{0, 0}));
    EXPECT_EQ(colClue(4), (std::vector<int>{1, 1}));
}

// A resource that breaks one of the format's promises never loads, and leaves nothing loaded.
TEST_F(Rules, DamagedPicturesFailWithNothingLoaded) {
    const std::vector<std::uint8_t> good = harness::makePicture(harness::pict0Rows(), FILL0);
    auto withU32 = [&](std::size_t at, std::uint32_t v) {
        auto b = good;
        core::writeLe32(b.data() + at, v);
        return b;
    };
    struct Case { const char* what; std::vector<std::uint8_t> bytes; };
    std::vector<Case> cases = {
        {"BM signature", [&] { auto b = good; b[0] = 'B'; b[1] = 'M'; return b; }()},
        {"one byte", {'P'}},
        {"header cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 40)},
        {"colour table cut", std::vector<std::uint8_t>(good.begin(), good.begin() + 600)},
        {"last row cut", std::vector<std::uint8_t>(good.begin(), good.end() - 2)},
        {"zero width", withU32(18, 0)},
        {"negative height", withU32(22, 0xFFFFFFF1u)},
        {"absurd width", withU32(18, 0x7FFFFFFF)},
        {"huge colour count", withU32(46, 0xFFFFFFFFu)},
        {"huge header size", withU32(14, 0xFFFFFFF0u)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(loadPicture("TPICT0"), 1);
        pf::testAddResource("Picture", "TBAD", c.bytes);
        EXPECT_EQ(loadPicture("TBAD"), 0) << c.what;
        EXPECT_EQ(isPuzzleLoaded(), 0) << c.what;
        EXPECT_EQ(getPictureSize(nullptr, nullptr), 0) << c.what;
    }
    EXPECT_EQ(loadPicture("PICT20"), 0);
    EXPECT_EQ(isPuzzleLoaded(), 0);
    EXPECT_EQ(drawBoard(nullptr, 0), 0);
}

TEST_F(Rules, MaskLayoutAndStatedColourCountMoveTheRows) {
    // Three masks instead of a table: rows 12 bytes after the header; 4 colours: 16 bytes after.
    const auto rows = harness::pict0Rows();
    auto base = harness::makePicture(rows, FILL0);
    for (auto [compression, colours, tableBytes] : {std::tuple{3u, 0u, 12u}, std::tuple{0u, 4u, 16u}}) {
        std::vector<std::uint8_t> b(base.begin(), base.begin() + 54 + tableBytes);
        b.insert(b.end(), base.begin() + 1078, base.end());
        b[30] = std::uint8_t(compression);
        b[46] = std::uint8_t(colours);
        pf::testAddResource("Picture", "TMASK", b);
        ASSERT_EQ(loadPicture("TMASK"), 1);
        EXPECT_EQ(rowClue(0), (std::vector<int>{0, 5, 6}));
        EXPECT_EQ(colClue(0), (std::vector<int>{0, 7, 6}));
    }
}

TEST_F(Rules, LoadingAgainGivesAFreshBoard) {
    ASSERT_EQ(loadPicture("TPICT0"), 1);
    setBoardOrigin(0, 0);
    EXPECT_EQ(moveCursor(3 + 2, 3 + 2), 1);
    EXPECT_EQ(editCell(5, 5, 0), 1);
    ASSERT_EQ(loadPicture("TPICT0"), 1);
    EXPECT_EQ(cell(2, 2), CELL_BLANK);
    int col = 0, row = 0;
    getCursor(&col, &row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(row, -1);
    EXPECT_EQ(getCursorCell(&col, &row), 0);
}

// Each edit toggles: blank to filled (left) or marked (right), anything else back to blank.
TEST_F(Rules, EditTogglesAndTheirSounds) {
    ASSERT_EQ(loadPicture("TPICT0"), 1);
    const std::string put = "play GML_WAVEOUT0 from 0 notify", mark = "play GML_WAVEOUT1 from 0 notify",
                      take = "play GML_WAVEOUT2 from 0 notify";
    struct Step { int mode; std::uint8_t after; std::string sound; };
    const std::vector<std::vector<Step>> sequences = {
        {{0, FILL0, put}, {0, CELL_BLANK, take}},   // left fills, left again blanks
        {{1, FILL0 + 1, mark}, {0, CELL_BLANK, take}},  // right marks, left on a mark blanks
        {{0, FILL0, put}, {1, CELL_BLANK, take}, {1, FILL0 + 1, mark}, {1, CELL_BLANK, take}},
    };
    for (int sound : {1, 0}) {
        setOptions(0, sound, 0);
        for (const auto& seq : sequences) {
            clearBoard();
            harness::takePlayedSounds();
            std::vector<std::string> expected;
            for (const Step& s : seq) {
                EXPECT_EQ(editCellAt(4 * 16 + 3, 5 * 16 + 15, s.mode), 1);   // view cell (4, 5) = board (1, 2)
                EXPECT_EQ(cell(1, 2), s.after);
                if (sound) expected.push_back(s.sound);
            }
            EXPECT_EQ(harness::takePlayedSounds(), expected);
        }
    }
    // A cell holding any other value (a copied colour) is blanked by either action.
    setCell(1, 2, 200);
    EXPECT_EQ(editCell(4, 5, 1), 1);
    EXPECT_EQ(cell(1, 2), CELL_BLANK);
    // Off the board: the clues, the corner, beyond the last column.
    for (auto [x, y] : {std::pair{2, 5}, {4, 2}, {0, 0}, {18, 5}, {4, 18}}) EXPECT_EQ(editCell(x, y, 0), 0);
}

// A drag edits each newly entered cell by itself, like a press would.
TEST_F(Rules, DragTogglesEveryEnteredCell) {
    ASSERT_EQ(loadPicture("TPICT0"), 1);
    setCell(1, 0, FILL0);
    // Drag from board (0,0) across (1,0) into (2,0), moving twice inside each cell.
    std::vector<std::uint8_t> seen;
    const int py = 3 * 16 + 8;
    for (int px = 3 * 16 + 2; px < 6 * 16; px += 6) {
        if (moveCursorAt(px, py)) editCellAt(px, py, 0);
    }
    EXPECT_EQ(cell(0, 0), FILL0);
    EXPECT_EQ(cell(1, 0), CELL_BLANK);
    EXPECT_EQ(cell(2, 0), FILL0);
    // Leaving the board removes the cursor and edits nothing.
    EXPECT_EQ(moveCursorAt(1 * 16, py), 1);
    int col = 0, row = 0;
    getCursor(&col, &row);
    EXPECT_EQ(col, -1);
    EXPECT_EQ(moveCursorAt(1 * 16, py), 0);
}

TEST_F(Rules, SolvedTestAndFirstWrongCell) {
    ASSERT_EQ(loadPicture("TPICT0"), 1);
    BoardCell out{-5, -5};
    EXPECT_EQ(findWrongCell(&out), 0);
    EXPECT_EQ(out.col, 0);
    EXPECT_EQ(out.row, 0);
    // Every picture cell filled, every other one marked: solved.
    const Picture& pic = currentPicture();
    for (int k = 0; k < 225; ++k)
        currentBoard().cells[k] = pic.solution[k] == FILL0 ? FILL0 : FILL0 + 1;
    EXPECT_EQ(findWrongCell(&out), 1);
    EXPECT_EQ(out.col, 0);
    EXPECT_EQ(out.row, 15);
    EXPECT_EQ(findWrongCell(nullptr), 1);
    // One extra fill makes it unsolved and is reported; an earlier one wins.
    setCell(7, 9, FILL0);
    EXPECT_EQ(findWrongCell(&out), 0);
    EXPECT_EQ(out.col, 7);
    EXPECT_EQ(out.row, 9);
    setCell(0, 0, CELL_BLANK);
    EXPECT_EQ(findWrongCell(&out), 0);
    EXPECT_EQ(out.col, 0);
    EXPECT_EQ(out.row, 0);
    EXPECT_EQ(clearBoard(), 1);
    for (int k = 0; k < 225; ++k) ASSERT_EQ(currentBoard().cells[k], CELL_BLANK);
}

TEST_F(Rules, FlashShowsTheCorrectStateAndRestores) {
    ASSERT_EQ(loadPicture("TPICT0"), 1);
    struct Case { int col, row; std::uint8_t before, shown; };
    for (const Case& c : {Case{0, 0, CELL_BLANK, FILL0}, Case{5, 0, FILL0, FILL0 + 1}, Case{5, 0, FILL0 + 1, FILL0}}) {
        setCell(c.col, c.row, c.before);
        EXPECT_EQ(flashCell(c.col, c.row, 1), 1);
        EXPECT_EQ(cell(c.col, c.row), c.shown);
        EXPECT_EQ(flashCell(c.col, c.row, 0), 1);
        EXPECT_EQ(cell(c.col, c.row), c.before);
    }
}

TEST_F(Rules, RevealAndSolution) {
    harness::addPicture("TCOLOR", {"#ab", "b#a", "ab#"}, 0, {{'a', 7}, {'b', 30}});
    ASSERT_EQ(loadPicture("TCOLOR"), 1);
    currentBoard().cells[1] = 0;     // a wrong fill
    currentBoard().cells[3] = 1;     // a mark
    EXPECT_EQ(setBoardToSolution(), 1);
    EXPECT_EQ(std::vector<int>(currentBoard().cells, currentBoard().cells + 9),
              (std::vector<int>{0, 7, 7, 7, 0, 7, 7, 7, 0}));
    const BoardRect row1{0, 1, 3, 2};
    EXPECT_EQ(revealPicture(&row1), 1);
    EXPECT_EQ(std::vector<int>(currentBoard().cells, currentBoard().cells + 9),
              (std::vector<int>{0, 7, 7, 30, 0, 7, 7, 7, 0}));
    const BoardRect outside{-4, -4, 50, 50};   // clipped to the board
    EXPECT_EQ(revealPicture(&outside), 1);
    EXPECT_EQ(std::vector<int>(currentBoard().cells, currentBoard().cells + 9),
              (std::vector<int>{0, 7, 30, 30, 0, 7, 7, 30, 0}));
}

TEST_F(Rules, NothingLoadedMeansNothingDone) {
    int x = 9, y = 9;
    BoardCell out{9, 9};
    const BoardRect r{0, 0, 1, 1};
    EXPECT_EQ(editCell(4, 4, 0), 0);
    EXPECT_EQ(moveCursor(4, 4), 0);
    EXPECT_EQ(stepCursor(PAD_DOWN), 0);
    EXPECT_EQ(getCursorCell(&x, &y), 0);
    EXPECT_EQ(findWrongCell(&out), 0);
    EXPECT_EQ(out.col, 9);
    EXPECT_EQ(clearBoard(), 0);
    EXPECT_EQ(flashCell(0, 0, 1), 0);
    EXPECT_EQ(revealPicture(&r), 0);
    EXPECT_EQ(setBoardToSolution(), 0);
    EXPECT_EQ(getPictureSize(&x, &y), 0);
    EXPECT_EQ(getClueDepth(&x, &y), 0);
    EXPECT_EQ(x, 9);
}

// ---- the cursor ----

class Cursor : public Rules {};

TEST_F(Cursor, MoveRedrawsAndReportsChanges) {
    ASSERT_EQ(loadPicture("TPICT0"), 1);
    EXPECT_EQ(moveCursor(7, 9), 1);
    int x = 0, y = 0, col = 0, row = 0;
    ASSERT_EQ(getCursorCell(&x, &y), 1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    getCursor(&col, &row);
    EXPECT_EQ(col, 4);
    EXPECT_EQ(row, 6);
    EXPECT_EQ(moveCursor(7, 9), 0);      // already there
    EXPECT_EQ(moveCursor(1, 9), 1);      // into the row clues: removed
    EXPECT_EQ(getCursorCell(&x, &y), 0);
    EXPECT_EQ(moveCursor(1, 9), 0);
}

TEST_F(Cursor, StepsAtTheEdgesDoNothing) {
    ASSERT_EQ(loadPicture("TPICT0"), 1);
    struct Case { int x, y, direction; };
    for (const Case& c : {Case{3, 8, PAD_LEFT}, Case{17, 8, PAD_RIGHT}, Case{8, 3, PAD_UP}, Case{8, 17, PAD_DOWN}}) {
        ASSERT_EQ(moveCursor(c.x, c.y), 1);
        EXPECT_EQ(stepCursor(c.direction), 0) << c.direction;
        int x = 0, y = 0;
        ASSERT_EQ(getCursorCell(&x, &y), 1);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
    EXPECT_EQ(stepCursor(PAD_UP | PAD_DOWN), 0);
    EXPECT_EQ(stepCursor(0), 0);
}

TEST_F(Cursor, StepWithoutCursorCentresThenMoves) {
    // 512 x 384 holds 32 x 24 view cells: the centre is view cell (17, 13), board cell (14, 10).
    struct Case { int direction, col, row; };
    for (const Case& c : {Case{PAD_DOWN, 14, 11}, Case{PAD_UP, 14, 9}, Case{PAD_LEFT, 13, 10}, Case{PAD_RIGHT, 14, 10}}) {
        ASSERT_EQ(loadPicture("TPICT0"), 1);
        EXPECT_EQ(stepCursor(c.direction), 1);
        int col = 0, row = 0;
        getCursor(&col, &row);
        EXPECT_EQ(col, c.col) << c.direction;   // right: the centre is the last column already
        EXPECT_EQ(row, c.row) << c.direction;
    }
}

// Stepping past the last visible column or row scrolls the board and keeps the cursor's view cell.
TEST_F(Cursor, StepsScrollAtTheViewEdges) {
    harness::addPicture("TBIG", harness::plainRows(40, 30), 0);
    ASSERT_EQ(loadPicture("TBIG"), 1);
    ASSERT_EQ(updateScrollBars(), 1);
    // One after the other, so that each step starts from the origin the one before left.
    // fromX -1: the step goes on from where the one before left the cursor.
    struct Step { int fromX, fromY, direction, originX, originY, x, y, col, row; };
    const Step steps[] = {
        {31, 10, PAD_RIGHT, 1, 0, 31, 10, 29, 7},   // right from the last column a step reaches
        {10, 23, PAD_DOWN, 1, 1, 10, 23, 8, 21},    // down from the last row
        {3, 3, PAD_LEFT, 0, 1, 3, 3, 0, 1},          // left and up from the first ones scroll back
        {-1, -1, PAD_UP, 0, 0, 3, 3, 0, 0},
    };
    int ox = 0, oy = 0, x = 0, y = 0, col = 0, row = 0;
    for (const Step& s : steps) {
        if (s.fromX >= 0) {
            ASSERT_EQ(moveCursor(s.fromX, s.fromY), 1);
        }
        EXPECT_EQ(stepCursor(s.direction), 1) << s.direction;
        getBoardOrigin(&ox, &oy);
        EXPECT_EQ(ox, s.originX) << s.direction;
        EXPECT_EQ(oy, s.originY) << s.direction;
        ASSERT_EQ(getCursorCell(&x, &y), 1);
        EXPECT_EQ(x, s.x) << s.direction;
        EXPECT_EQ(y, s.y) << s.direction;
        getCursor(&col, &row);
        EXPECT_EQ(col, s.col) << s.direction;
        EXPECT_EQ(row, s.row) << s.direction;
    }
    // A cursor scrolled out of sight to the left is dropped by a step, which then centres.
    ASSERT_EQ(moveCursor(4, 10), 1);
    setBoardOrigin(5, 0);
    EXPECT_EQ(stepCursor(PAD_DOWN), 1);
    getCursor(&col, &row);
    EXPECT_EQ(col, 5 + 17 - 3);
    EXPECT_EQ(row, 11);
}

// A hidden cursor to the right still edits; to the left it does not.
TEST_F(Cursor, PadEditsOnHiddenCursor) {
    harness::addPicture("TBIG", harness::plainRows(40, 30), 0);
    ASSERT_EQ(loadPicture("TBIG"), 1);
    ASSERT_EQ(moveCursor(40, 10), 1);   // partly beyond the view, board column 37
    int x = 0, y = 0;
    ASSERT_EQ(getCursorCell(&x, &y), 1);
    EXPECT_EQ(editCell(x, y, 0), 1);
    EXPECT_EQ(cell(37, 7), 0);
    ASSERT_EQ(moveCursor(4, 10), 1);
    setBoardOrigin(3, 0);
    ASSERT_EQ(getCursorCell(&x, &y), 1);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(editCell(x, y, 0), 0);
}

// From every cell in view, the fully visible ones and the partly hidden last column and row alike,
// each step lands on the neighbour; the view scrolls only when the neighbour would be out of it,
// and then just far enough to show it whole at the edge.
TEST_F(Cursor, EveryStepFromEveryVisibleCellReachesItsNeighbour) {
    harness::addPicture("TBIG", harness::plainRows(40, 30), 0);
    ASSERT_EQ(loadPicture("TBIG"), 1);
    harness::sizeClient(520, 392);   // 32 whole view columns and rows 24 and a half of each
    int sw = 0, sh = 0;
    gmlGetScreenSize(&sw, &sh);
    ASSERT_EQ(sw, 520);
    ASSERT_EQ(sh, 392);
    ASSERT_EQ(updateScrollBars(), 1);
    const int a = 3, b = 3, lastCol = 31, lastRow = 23, partCol = 32, partRow = 24;
    struct Step { int direction, dc, dr; };
    for (const auto& [ox, oy] : {std::pair{0, 0}, std::pair{4, 5}})
        for (int y = b; y <= partRow; ++y)
            for (int x = a; x <= partCol; ++x)
                for (const Step s : {Step{1, 0, -1}, Step{2, 0, 1}, Step{4, 1, 0}, Step{8, -1, 0}}) {
                    setBoardOrigin(ox, oy);
                    pf::setScrollPos(getMainWindow(), pf::SB_HORZ, ox, false);
                    pf::setScrollPos(getMainWindow(), pf::SB_VERT, oy, false);
                    setCursor(-1, -1);
                    ASSERT_EQ(moveCursor(x, y), 1);
                    const int col = ox + x - a, row = oy + y - b, nx = x + s.dc, ny = y + s.dr;
                    const bool onBoard = col + s.dc >= 0 && col + s.dc < 40 && row + s.dr >= 0 && row + s.dr < 30;
                    EXPECT_EQ(stepCursor(s.direction), onBoard ? 1 : 0);
                    int c = -1, r = -1, nox = -1, noy = -1;
                    getCursor(&c, &r);
                    getBoardOrigin(&nox, &noy);
                    const std::string where = "from view " + std::to_string(x) + "," + std::to_string(y) +
                                              " step " + std::to_string(s.direction) + " origin " +
                                              std::to_string(ox) + "," + std::to_string(oy);
                    EXPECT_EQ(c, onBoard ? col + s.dc : col) << where;
                    EXPECT_EQ(r, onBoard ? row + s.dr : row) << where;
                    const bool inView = !onBoard || (s.dc ? nx >= a && nx <= lastCol : ny >= b && ny <= lastRow);
                    if (inView) {
                        EXPECT_EQ(nox, ox) << where;
                        EXPECT_EQ(noy, oy) << where;
                    } else {
                        int vx = -1, vy = -1;
                        ASSERT_EQ(getCursorCell(&vx, &vy), 1) << where;
                        // Scrolled just far enough: the neighbour at the view's edge, wholly shown.
                        const int edge = s.dc ? (s.dc > 0 ? lastCol : a) : (s.dr > 0 ? lastRow : b);
                        EXPECT_EQ(s.dc ? vx : vy, edge) << where;
                    }
                }
}

// When the view is larger than board and clues, a step still lands on the board and keeps the
// origin at 0.
TEST_F(Cursor, CentringOnASmallBoardInALargeView) {
    ASSERT_EQ(loadPicture("TPICT0"), 1);
    gmlResizeScreen(48 * 16, 45 * 16);
    for (int direction : {1, 2, 4, 8}) {
        setCursor(-1, -1);
        EXPECT_EQ(stepCursor(direction), 1);
        int col = -1, row = -1, ox = 9, oy = 9;
        getCursor(&col, &row);
        getBoardOrigin(&ox, &oy);
        EXPECT_TRUE(col >= 0 && col < 15 && row >= 0 && row < 15) << direction;
        EXPECT_EQ(ox, 0);
        EXPECT_EQ(oy, 0);
    }
}

}  // namespace

namespace {

// The built-in pictures as the loader reads them: sizes, fill index and clue depths.
TEST(BuiltInPictures, LoadWithTheirFigures) {
    harness::start();
    harness::reset();
    struct Row { int w, h, fill, a, b, filled; };
    const Row table[20] = {
        {15, 15, 0, 3, 3, 139},   {20, 15, 248, 4, 3, 169}, {20, 20, 2, 6, 4, 214},  {15, 20, 0, 8, 9, 166},
        {15, 15, 0, 5, 5, 80},    {25, 20, 251, 5, 6, 231}, {20, 20, 0, 6, 7, 213},  {20, 20, 0, 6, 6, 235},
        {25, 20, 0, 7, 6, 286},   {20, 20, 0, 8, 8, 217},   {25, 25, 251, 5, 7, 346}, {25, 20, 0, 8, 7, 231},
        {25, 25, 0, 7, 8, 391},   {20, 25, 0, 5, 8, 239},   {25, 30, 0, 7, 11, 445}, {30, 35, 0, 10, 10, 596},
        {35, 35, 0, 10, 8, 699},  {30, 35, 0, 7, 8, 646},   {25, 20, 0, 5, 6, 281},  {35, 35, 0, 13, 10, 552},
    };
    for (int n = 0; n < 20; ++n) {
        const std::string name = "PICT" + std::to_string(n);
        ASSERT_NE(pf::findResource("Picture", name.c_str()).data, nullptr) << name;
        ASSERT_EQ(loadPicture(name.c_str()), 1) << name;
        const Picture& p = currentPicture();
        const Row& r = table[n];
        EXPECT_EQ(p.width, r.w) << name;
        EXPECT_EQ(p.height, r.h) << name;
        EXPECT_EQ(p.fillIndex, r.fill) << name;
        EXPECT_EQ(currentClues().maxRowRuns, r.a) << name;
        EXPECT_EQ(currentClues().maxColRuns, r.b) << name;
        int filled = 0;
        for (int k = 0; k < p.width * p.height; ++k) filled += p.solution[k] == p.fillIndex;
        EXPECT_EQ(filled, r.filled) << name;
        if (n == 0) {
            EXPECT_EQ(rowClue(0), (std::vector<int>{0, 5, 6}));
            EXPECT_EQ(rowClue(6), (std::vector<int>{0, 1, 2}));
            EXPECT_EQ(colClue(0), (std::vector<int>{0, 7, 6}));
        }
    }
}

}  // namespace
