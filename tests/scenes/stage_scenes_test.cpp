// The stage intro, the hint, the stage clear and the ending.
#include "tests/app/game_fixture.h"
#include "tests/scenes/surface.h"

#include "puzzle/board_characters.h"

using testgame::GameTest;
using testgame::snapshot;
using testgame::wholeScreen;

namespace {

class StageScenesTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start();
        setOptions(0, 0, 0);   // silent, and the window keeps its size
    }
    void play(int stage) {
        ASSERT_NO_FATAL_FAILURE(enterPlay(stage));
        gmlResizeScreen(512, 384);
        setBoardOrigin(0, 0);
        redrawBoard(nullptr);
    }
    // The board as solved except for the cells listed, which are left wrong.
    void solveExcept(std::initializer_list<std::pair<int, int>> wrong) {
        const Picture& p = currentPicture();
        for (int i = 0; i < p.width * p.height; ++i)
            currentBoard().cells[i] = p.solution[i] == p.fillIndex ? p.fillIndex : CELL_BLANK;
        for (auto [col, row] : wrong) {
            std::uint8_t& c = currentBoard().cells[row * p.width + col];
            c = c == p.fillIndex ? CELL_BLANK : p.fillIndex;
        }
    }
};

}  // namespace

TEST_F(StageScenesTest, IntroBlinksThreeTimesAndCentresOneOrTwoDigits) {
    struct Case { int stage; std::vector<int> digits; };
    const Case cases[] = {{8, {9}}, {9, {1, 0}}, {19, {2, 0}}};
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(play(c.stage));
        setGameState(STATE_STAGE_INTRO);
        setScenePhase(PHASE_ENTER);
        auto board = wholeScreen();
        tick();   // entered: nothing drawn yet
        EXPECT_EQ(wholeScreen(), board);
        std::vector<std::uint8_t> shown;
        for (int t = 1; t <= 27; ++t) {
            tick();
            bool showing = (t >= 1 && t < 6) || (t >= 11 && t < 16) || (t >= 21 && t < 26);
            if (t < 27) {
                ASSERT_EQ(getGameState(), STATE_STAGE_INTRO) << t;
            }
            if (t == 1) shown = wholeScreen();
            EXPECT_EQ(wholeScreen() != board, showing) << "stage " << c.stage + 1 << " tick " << t;
        }
        EXPECT_EQ(getGameState(), STATE_PLAY);
        // The same text put by hand at the centred place gives the same picture.
        int digits = static_cast<int>(c.digits.size());
        int x = 256 - (104 + digits * 24) / 2, y = 192 - 20;
        gmlPutCharacter(CHR_STAGE, 0, x, y);
        for (int i = 0; i < digits; ++i) gmlPutCharacter(CHR_STAGENUM, c.digits[i], x + 104 + i * 24, y);
        EXPECT_EQ(wholeScreen(), shown) << "stage " << c.stage + 1;
    }
}

TEST_F(StageScenesTest, HintBringsTheWrongCellIntoViewWithInclusiveBounds) {
    ASSERT_NO_FATAL_FAILURE(play(19));
    int a = 0, b = 0, w = 0, h = 0;
    getClueDepth(&a, &b);
    getPictureSize(&w, &h);
    const int vc = 512 / 16 - a, vr = 384 / 16 - b;
    ASSERT_GT(w, vc + 1) << "the picture must be wider than the view";
    struct Case { int ox, oy, col, row, expectX, expectY; };
    const Case cases[] = {
        {0, 0, vc, 0, 0, 0},                        // exactly at ox + vc still counts as in view
        {0, 0, vc + 1, 0, vc + 1 - vc / 2, 0},      // one more column scrolls to centre it
        {5, 0, 2, 0, 0, 0},                         // left of the view: centred, floored at 0
        {0, 0, 0, vr + 1, 0, vr + 1 - vr / 2},      // below the view
        {0, 3, 0, vr + 3, 0, 3},                    // exactly at oy + vr
    };
    for (const Case& c : cases) {
        ASSERT_LT(c.col, w);
        ASSERT_LT(c.row, h);
        solveExcept({{c.col, c.row}});
        const std::uint8_t before = cell(c.col, c.row);
        setBoardOrigin(c.ox, c.oy);
        setHintCount(4);
        EXPECT_EQ(sceneHint(PHASE_ENTER), SCENE_CONTINUE);
        int ox = -1, oy = -1;
        getBoardOrigin(&ox, &oy);
        EXPECT_EQ(ox, c.expectX) << c.col << "," << c.row;
        EXPECT_EQ(oy, c.expectY) << c.col << "," << c.row;
        int cc = -1, cr = -1;
        getCursor(&cc, &cr);
        EXPECT_EQ(cc, c.col);
        EXPECT_EQ(cr, c.row);
        EXPECT_EQ(getHintCount(), 5);
        // Shown at ticks 1, 11, 21 in its correct state; its own value back at the end.
        for (int t = 1; t <= 27; ++t) {
            int r = sceneHint(PHASE_TICK);
            bool showing = (t >= 1 && t < 6) || (t >= 11 && t < 16) || (t >= 21 && t < 26);
            EXPECT_EQ(cell(c.col, c.row) != before, showing) << t;
            EXPECT_EQ(r, t == 27 ? SCENE_DONE : SCENE_CONTINUE) << t;
        }
        EXPECT_EQ(cell(c.col, c.row), before);
    }
}

// Boards wider than tall and taller than wide: the hint finds and flashes the first wrong cell,
// whichever row or column it is in.
TEST_F(StageScenesTest, HintFindsTheFirstWrongCellOnBoardsThatAreNotSquare) {
    struct Case { int stage, width, height; };
    for (const Case c : {Case{1, 20, 15}, Case{3, 15, 20}, Case{5, 25, 20}}) {
        ASSERT_NO_FATAL_FAILURE(play(c.stage));
        int w = 0, h = 0;
        getPictureSize(&w, &h);
        ASSERT_EQ(w, c.width);
        ASSERT_EQ(h, c.height);
        const std::pair<int, int> wrong[] = {{c.width - 1, 1}, {1, c.height - 1}, {c.width - 2, c.height - 1}};
        for (const auto& [col, row] : wrong) {
            solveExcept({{col, row}, {c.width - 1, c.height - 1}});   // the last cell is wrong too
            const std::uint8_t before = cell(col, row);
            setCursor(-1, -1);
            EXPECT_EQ(sceneHint(PHASE_ENTER), SCENE_CONTINUE);
            int cc = -1, cr = -1;
            getCursor(&cc, &cr);
            EXPECT_EQ(cc, col) << c.width << "x" << c.height;
            EXPECT_EQ(cr, row) << c.width << "x" << c.height;
            EXPECT_EQ(sceneHint(PHASE_TICK), SCENE_CONTINUE);
            EXPECT_NE(cell(col, row), before) << "its correct state flashes";
            for (int t = 2; t <= 27 && sceneHint(PHASE_TICK) != SCENE_DONE; ++t) {}
            EXPECT_EQ(cell(col, row), before);
        }
    }
}

TEST_F(StageScenesTest, HintOnAMatchingBoardEndsAtOnceAndCountsNothing) {
    ASSERT_NO_FATAL_FAILURE(play(0));
    solveExcept({});
    // Marks on empty cells are not wrong.
    const Picture& p = currentPicture();
    for (int i = 0; i < p.width * p.height; ++i)
        if (p.solution[i] != p.fillIndex) currentBoard().cells[i] = p.fillIndex + 1;
    setHintCount(0);
    setGameState(STATE_HINT);
    setScenePhase(PHASE_ENTER);
    tick();
    EXPECT_EQ(getGameState(), STATE_PLAY);
    EXPECT_EQ(getHintCount(), 0);
}

TEST_F(StageScenesTest, ClearUncoversOneRowPerTickThenWaitsThirtyTicks) {
    ASSERT_NO_FATAL_FAILURE(play(0));
    int w = 0, h = 0;
    getPictureSize(&w, &h);
    ASSERT_EQ(h, 15);
    setBoardOrigin(2, 1);
    setGameState(STATE_STAGE_CLEAR);
    setScenePhase(PHASE_ENTER);
    tick();   // entered
    int ox = -1, oy = -1;
    getBoardOrigin(&ox, &oy);
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(oy, 0);
    const Picture& p = currentPicture();
    for (int r = 0; r < h; ++r) {
        tick();
        for (int col = 0; col < w; ++col) {
            ASSERT_EQ(cell(col, r), p.solution[r * w + col]) << "row " << r << " uncovered";
            if (r + 1 < h) {
                ASSERT_EQ(cell(col, r + 1), inPicture(col, r + 1) ? p.fillIndex : CELL_BLANK);
            }
        }
    }
    pf::testQueueMessageBoxAnswer(pf::IDOK);
    for (int t = 1; t < 30; ++t) tick();
    EXPECT_EQ(getGameState(), STATE_STAGE_CLEAR) << "29 ticks after the last row";
    tick();
    EXPECT_EQ(getGameState(), STATE_STAGE_SET_UP) << "45 ticks after the first";
    EXPECT_EQ(pf::testTakeMessageBoxLog().size(), 1u);
}

TEST_F(StageScenesTest, EndingChoosesItsMessageByHintsAndCentresTheCredit) {
    gmlResizeScreen(512, 384);
    const int sw = 512, sh = 384;
    std::vector<std::vector<std::uint8_t>> messages;
    struct Case { unsigned hints; int cell; };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{20, 1}, Case{21, 2}}) {
        const unsigned hints = c.hints;
        // The five board sheets stay loaded through a game, so the ending's are 5 and 6.
        gmlFreeCharacters();
        gmlFreeMap();
        for (const char* name : BOARD_CHARACTERS) gmlLoadCharacter(name);
        setHintCount(hints);
        setGameState(STATE_ENDING);
        setScenePhase(PHASE_ENTER);
        tick();
        int mw = 0, mh = 0, fw = 0, fh = 0;
        gmlGetCharacterSize(CHR_MESSAGE, &mw, &mh);
        gmlGetCharacterSize(CHR_FINAL, &fw, &fh);
        ASSERT_GT(mh, 0);
        // One pixel a tick until the message sits fully on screen at y 100.
        for (int t = 1; t <= sh - 100; ++t) tick();
        messages.push_back(snapshot(sw / 2 - mw / 2, 100, mw, mh));
        // The rest of the ending.
        const int creditStop = sh / 2 - fh / 2;
        int remaining = (sh + mh) - (sh - 100) + (sh - creditStop);
        for (int t = 0; t < remaining; ++t) {
            ASSERT_EQ(getGameState(), STATE_ENDING) << t;
            tick();
        }
        EXPECT_EQ(getGameState(), STATE_ENDING) << "the step that ends it comes next";
        auto credit = snapshot(sw / 2 - fw / 2, creditStop, fw, fh);
        tick();
        EXPECT_EQ(getGameState(), STATE_FINISHED);
        tick(10);
        EXPECT_EQ(snapshot(sw / 2 - fw / 2, creditStop, fw, fh), credit) << "the credit stays centred";
        EXPECT_EQ(getGameState(), STATE_FINISHED);
        // Each count shows its own cell of the sheet: each cell drawn alone over the Map.
        std::vector<std::vector<std::uint8_t>> cells;
        for (int cell = 0; cell < 3; ++cell) {
            gmlEraseCharacter(5, sw / 2 - mw / 2, 100);
            gmlPutCharacter(CHR_MESSAGE, cell, sw / 2 - mw / 2, 100);
            cells.push_back(snapshot(sw / 2 - mw / 2, 100, mw, mh));
        }
        ASSERT_NE(cells[0], cells[1]);
        ASSERT_NE(cells[1], cells[2]);
        EXPECT_EQ(messages.back(), cells[c.cell]) << hints << " hints";
    }
    EXPECT_NE(messages[0], messages[1]);
    EXPECT_EQ(messages[1], messages[2]);
    EXPECT_NE(messages[2], messages[3]);
    EXPECT_NE(messages[0], messages[3]);
}
