// Library puzzles in a real X window with real X input: a puzzle file of the puzzles folder and a
// generated puzzle typed in by its code, each chosen in the Puzzles dialog, solved by clicks,
// revealed dark on light, and back at the title menu, where Continue gives the main game's save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/generator.h"
#include "core/puzzle_code.h"
#include "core/non_format.h"
#include "tests/e2e/game_files.h"
#include "tests/e2e/xsession.h"

namespace {

using game_files::env;

constexpr int CELL = 16;
constexpr std::uint32_t DARK = 0x000000, LIGHT = 0xFFFFFF;
// A 5 x 5 heart; its rows have up to two runs, its columns one.
const char* const HEART = "title Little heart\nby Test Author\nlicense CC0\nwidth 5\nheight 5\n"
                          "rows\n1,1\n5\n5\n3\n1\ncolumns\n2\n4\n4\n4\n2\n"
                          "goal 0101011111111110111000100\n";

std::size_t mostRuns(const std::vector<core::ClueLine>& lines) {
    std::size_t most = 1;
    for (const auto& l : lines) most = std::max(most, l.size());
    return most;
}

class LibraryEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.ok()) << "Xvfb did not start";
        // The main game's save: stage 5 with two hints taken.
        std::vector<std::uint8_t> save = {4, 0, 2, 0};
        save.resize(4 + 25 * 20, 7);
        // At zoom 1, which the cell arithmetic here counts on (auto would zoom the board).
        const std::string ini = "zoom=1\n";
        ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR"), {{"user.dat", save}, {"extras.ini", {ini.begin(), ini.end()}}}));
        savedGame = save;
        std::filesystem::create_directories(x.gameDir() + "/puzzles");
        std::ofstream(x.gameDir() + "/puzzles/heart.non") << HEART;
        window = x.findWindow("^Moxbel$", 15000);
        ASSERT_FALSE(window.empty()) << "no window named Moxbel";
        e2e::waitForTitle(x, window);
    }

    void openDialog() {
        const e2e::Geometry g = x.geometry(window);
        x.run("xdotool mousemove " + std::to_string(g.x + 4) + " " + std::to_string(g.y + 4) + " windowfocus --sync " +
              window);
        x.key("F8");
        ASSERT_FALSE(x.findWindow("^パズル$", 5000).empty()) << "the Puzzles dialog did not open";
        x.sleepMs(400);
    }

    // Clicks every filled cell of the goal until the screen shows each one filled, then waits for
    // the reveal and checks every cell's colour: dark where filled, light elsewhere.
    void solveAndCheckReveal(const std::string& board, const core::PuzzleFile& p) {
        const int left = int(mostRuns(p.rowClues)), top = int(mostRuns(p.colClues));
        const e2e::Geometry g = x.geometry(board);
        auto at = [&](int c, int r) {
            return std::to_string(g.x + (left + c) * CELL + CELL / 2) + " " + std::to_string(g.y + (top + r) * CELL + CELL / 2);
        };
        std::string clicks;
        for (int k = 0; k < p.width * p.height; ++k)
            if (p.goal[std::size_t(k)]) clicks += " mousemove " + at(k % p.width, k / p.width) + " click 1";
        x.run("xdotool" + clicks);
        // One row a tick, then the picture holds for three seconds.
        int right = 0;
        e2e::pollUntil([&] {
            const e2e::Shot s = x.screenshot();
            right = 0;
            for (int k = 0; k < p.width * p.height && s.width; ++k) {
                const int px = g.x + (left + k % p.width) * CELL + CELL / 2, py = g.y + (top + k / p.width) * CELL + CELL / 2;
                right += s.at(px, py) == (p.goal[std::size_t(k)] ? DARK : LIGHT);
            }
            return right == p.width * p.height;
        });
        EXPECT_EQ(right, p.width * p.height) << "the revealed picture is not dark on light";
    }

    // The clear's box is answered; the title menu is back and Continue gives the saved stage 5.
    void backAtTitleThenContinue() {
        ASSERT_FALSE(x.findWindow("^Moxbel$", e2e::POLL_LIMIT_MS).empty());
        x.key("Return");
        window = x.findWindow("^Moxbel$", 5000);
        ASSERT_FALSE(window.empty()) << "the caption did not return to the title's";
        e2e::waitStill(x, window);
        EXPECT_EQ(game_files::readFile(x.gameDir() + "/user.dat"), savedGame);
        EXPECT_FALSE(e2e::clickUntilCaption(x, window, 256, 242, "^Moxbel - Stage 5$").empty())
            << "Continue did not give the main game's saved stage";
    }

    e2e::XSession x;
    std::string window;
    std::vector<std::uint8_t> savedGame;
};

TEST_F(LibraryEndToEnd, APuzzleFileFromTheFolderIsSolvedAndRevealed) {
    core::PuzzleFile heart;
    core::PuzzleReadError error;
    ASSERT_TRUE(core::readNonText(HEART, heart, error));
    ASSERT_NO_FATAL_FAILURE(openDialog());
    // The choice of source has the focus: down to the puzzle files, over to the list, play.
    x.key("Down");
    x.sleepMs(300);
    x.key("Tab");
    x.key("Return");
    const std::string board = x.findWindow("^Moxbel - Little heart$", 5000);
    ASSERT_FALSE(board.empty()) << "the heart was not played";
    x.sleepMs(500);
    ASSERT_NO_FATAL_FAILURE(solveAndCheckReveal(board, heart));
    backAtTitleThenContinue();
}

TEST_F(LibraryEndToEnd, AGeneratedPuzzleIsPlayedFromItsCode) {
    core::PuzzleCode code;
    ASSERT_TRUE(core::parsePuzzleCode("10x10-m-42", code));
    const core::PuzzleFile puzzle = core::generatePuzzle(code);
    ASSERT_NO_FATAL_FAILURE(openDialog());
    // Source, list, file button, width, height, difficulty, then the code field and its button.
    x.key("Tab Tab Tab Tab Tab Tab");
    x.key("ctrl+a");
    x.run("xdotool type --delay 30 10x10-m-42");
    x.key("Tab");
    x.key("space");
    const std::string board = x.findWindow("^Moxbel - 10x10-m-42$", 15000);
    ASSERT_FALSE(board.empty()) << "the code's puzzle was not played";
    x.sleepMs(500);
    ASSERT_NO_FATAL_FAILURE(solveAndCheckReveal(board, puzzle));
    backAtTitleThenContinue();
}

}  // namespace
