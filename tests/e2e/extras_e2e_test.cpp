// Undo, redo and the dimmed clues in a real X window, with real X input.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "tests/e2e/game_files.h"
#include "tests/e2e/xsession.h"

namespace {

using game_files::env;
using game_files::Picture;
using game_files::readPicture;

constexpr int CLUES = 3;                      // stage 1 has three clue columns and three clue rows
constexpr std::uint32_t DIMMED_INK = 0x808080;
constexpr std::uint32_t BLANK_CELL = 0xC0C0C0;

bool isBlack(std::uint32_t c) { return (c & 0xF0F0F0) == 0; }

class ExtrasEndToEnd : public ::testing::Test {
protected:
    // Stage 1 continued from a save whose board already holds the whole picture, as closing the
    // game as the stage clear begins and answering Yes leaves it; the dimmed clues are on.
    void SetUp() override {
        ASSERT_TRUE(x.ok()) << "Xvfb did not start";
        pict = readPicture(env("MOXBEL_SOURCE_DIR") + "/resources/pictures/PICT0.pt");
        ASSERT_EQ(pict.width, 15);
        std::vector<std::uint8_t> save = {0, 0, 0, 0};   // stage 1, no hints, the picture's cells filled
        for (std::uint8_t v : pict.cells) save.push_back(v == pict.fill ? v : 7);
        const std::vector<std::uint8_t> options = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};   // silent, fitted
        // At zoom 1, which the cell arithmetic here counts on (auto would zoom the board).
        const std::string ini = "dimSatisfiedClues=1\nzoom=1\n";
        ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR"), {{"option.dat", options},
                                                           {"user.dat", save},
                                                           {"extras.ini", {ini.begin(), ini.end()}}}));
        window = x.findWindow("^Moxbel$", 15000);
        ASSERT_FALSE(window.empty()) << "no window named Moxbel";
        e2e::waitForTitle(x, window);
        stageWindow = e2e::clickUntilCaption(x, window, 256, 242, "^Moxbel - Stage 1$");   // Continue
        ASSERT_FALSE(stageWindow.empty()) << "the saved stage was not continued";
        e2e::waitStill(x, stageWindow);   // the stage intro
        g = x.geometry(stageWindow);
    }
    int cellX(int c) const { return g.x + (CLUES + c) * 16 + 8; }
    int cellY(int r) const { return g.y + (CLUES + r) * 16 + 8; }
    bool showsFilled(const e2e::Shot& s, int c, int r) const { return isBlack(s.at(cellX(c), cellY(r))); }
    // Dimmed ink in the clue cells of board row r.
    int dimmedInkOfRow(const e2e::Shot& s, int r) const {
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int px = 0; px < CLUES * 16; ++px) n += s.at(g.x + px, g.y + (CLUES + r) * 16 + y) == DIMMED_INK;
        return n;
    }
    void focus() { x.run("xdotool windowfocus --sync " + stageWindow); }
    // Waits for the board cell to show filled or not; the last screenshot in shot.
    bool waitCell(int c, int r, bool filled, int timeoutMs = 3000) {
        for (int waited = 0; waited <= timeoutMs; waited += 150) {
            shot = x.screenshot();
            if (shot.width && showsFilled(shot, c, r) == filled) return true;
            x.sleepMs(150);
        }
        return false;
    }

    e2e::XSession x;
    Picture pict;
    std::string window, stageWindow;
    e2e::Geometry g;
    e2e::Shot shot;
};

TEST_F(ExtrasEndToEnd, DragUndoneAndRedoneAsOneStepThenAnUndoFinishesTheStage) {
    // Every line of the complete board is right: every clue is dimmed.
    shot = x.screenshot();
    for (int r = 0; r < pict.height; ++r) EXPECT_GT(dimmedInkOfRow(shot, r), 0) << "row " << r;

    // One click in row 7, then a drag over three cells of row 2; each toggles its cell.
    const int clickCol = 7, clickRow = 7, dragRow = 2;
    x.run("xdotool mousemove " + std::to_string(cellX(clickCol)) + " " + std::to_string(cellY(clickRow)) +
          " click 1");
    ASSERT_TRUE(waitCell(clickCol, clickRow, !pict.filled(clickCol, clickRow))) << "the click did not edit";
    std::string drag = "xdotool mousemove " + std::to_string(cellX(4)) + " " + std::to_string(cellY(dragRow)) +
                       " mousedown 1";
    for (int c = 5; c <= 6; ++c)
        drag += " sleep 0.15 mousemove " + std::to_string(cellX(c)) + " " + std::to_string(cellY(dragRow));
    x.run(drag + " sleep 0.15 mouseup 1");
    for (int c = 4; c <= 6; ++c) ASSERT_TRUE(waitCell(c, dragRow, !pict.filled(c, dragRow))) << "drag, column " << c;
    EXPECT_EQ(dimmedInkOfRow(shot, dragRow), 0) << "the changed row's clues are no longer dimmed";
    EXPECT_GT(dimmedInkOfRow(shot, dragRow + 1), 0) << "the row below is untouched";

    // Backspace takes the whole drag back, and only the drag.
    focus();
    x.key("BackSpace");
    for (int c = 4; c <= 6; ++c) EXPECT_TRUE(waitCell(c, dragRow, pict.filled(c, dragRow))) << "undo, column " << c;
    EXPECT_EQ(showsFilled(shot, clickCol, clickRow), !pict.filled(clickCol, clickRow)) << "the click stays";
    EXPECT_GT(dimmedInkOfRow(shot, dragRow), 0) << "the row is right again";

    // R does it again, whole.
    x.key("r");
    for (int c = 4; c <= 6; ++c) EXPECT_TRUE(waitCell(c, dragRow, !pict.filled(c, dragRow))) << "redo, column " << c;
    ASSERT_FALSE(x.findWindow("^Moxbel - Stage 1$", 500).empty()) << "still playing stage 1";

    // Two undos: the drag, then the click, which makes the picture whole again and clears the stage.
    x.key("BackSpace");
    for (int c = 4; c <= 6; ++c) EXPECT_TRUE(waitCell(c, dragRow, pict.filled(c, dragRow)));
    x.key("BackSpace");
    // The clear scene shows the picture in its own colours; a blank cell would stay grey.
    bool revealed = false;
    for (int waited = 0; waited < 6000 && !revealed; waited += 200) {
        x.sleepMs(200);
        e2e::Shot s = x.screenshot();
        int coloured = 0;
        for (int r = 0; r < pict.height; ++r)
            for (int c = 0; c < pict.width; ++c) coloured += !pict.filled(c, r) && s.at(cellX(c), cellY(r)) != BLANK_CELL;
        revealed = coloured > 0;
    }
    EXPECT_TRUE(revealed) << "the stage clear did not start";
    ASSERT_FALSE(x.findWindow("^Moxbel$", 8000).empty()) << "no stage-end message box";
    x.key("Return");
    EXPECT_FALSE(x.findWindow("^Moxbel - Stage 2$", 4000).empty()) << "stage 2 was not set up";
}

}  // namespace
