// Keys, pointer and screen in a real X window with real X input: taps of 0.15 s step one cell,
// fast key sequences act in order, a fast drag fills every cell it crossed, F11 fills the screen
// and comes back, and under a window manager a growing window keeps its frame on the screen.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>
#include "tests/e2e/game_files.h"
#include "tests/e2e/xsession.h"

namespace {

using game_files::env;

constexpr int CLUES = 3;   // stage 1: three clue columns and three clue rows
constexpr int CELL = 16;
constexpr std::uint32_t BLANK_CELL = 0xC0C0C0;

bool isBlack(std::uint32_t c) { return (c & 0xF0F0F0) == 0; }

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Stage 1 continued from a save with a blank board, silent, fitted, at zoom 1.
class InputEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.ok()) << "Xvfb did not start";
        std::vector<std::uint8_t> save = {0, 0, 0, 0};
        save.resize(4 + 15 * 15, 7);
        const std::vector<std::uint8_t> options = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
        ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR"),
                                {{"option.dat", options}, {"user.dat", save}, {"extras.ini", bytes("zoom=1\n")}}));
        window = x.findWindow("^Moxbel$", 15000);
        ASSERT_FALSE(window.empty()) << "no window named Moxbel";
        // The first click skips the logo and the title's slide, a later one hits Continue.
        stageWindow = e2e::clickUntilCaption(x, window, 256, 242, "^Moxbel - Stage 1$");   // Continue
        ASSERT_FALSE(stageWindow.empty()) << "the saved stage was not continued";
        e2e::waitStill(x, stageWindow);   // the stage intro
        g = x.geometry(stageWindow);
    }
    std::string cell(int c, int r) const {
        return std::to_string(g.x + (CLUES + c) * CELL + CELL / 2) + " " + std::to_string(g.y + (CLUES + r) * CELL + CELL / 2);
    }
    bool filled(const e2e::Shot& s, int c, int r) const {
        return isBlack(s.at(g.x + (CLUES + c) * CELL + CELL / 2, g.y + (CLUES + r) * CELL + CELL / 2));
    }
    // Waits for exactly `cells` of row r (columns 0 to 14) to show filled; false on timeout.
    bool waitRow(int r, const std::vector<int>& cells, int timeoutMs = 3000) {
        for (int waited = 0; waited <= timeoutMs; waited += 150) {
            e2e::Shot s = x.screenshot();
            bool all = s.width > 0;
            for (int c = 0; all && c < 15; ++c) {
                const bool want = std::find(cells.begin(), cells.end(), c) != cells.end();
                all = filled(s, c, r) == want;
            }
            if (all) return true;
            x.sleepMs(150);
        }
        return false;
    }
    void focusAt(int c, int r) { x.run("xdotool mousemove " + cell(c, r) + " windowfocus --sync " + stageWindow); }

    e2e::XSession x;
    std::string window, stageWindow;
    e2e::Geometry g;
};

TEST_F(InputEndToEnd, TapsStepOneCellAndFastKeysActInOrder) {
    focusAt(0, 5);   // the pointer puts the cursor on (0, 5)
    x.sleepMs(300);
    for (int i = 0; i < 4; ++i) x.run("xdotool keydown Right sleep 0.15 keyup Right sleep 0.2");
    x.run("xdotool key space");
    EXPECT_TRUE(waitRow(5, {4})) << "four taps of 0.15 s are four steps";

    focusAt(0, 8);
    x.sleepMs(300);
    x.run("xdotool key --delay 10 space Right space Right space");
    EXPECT_TRUE(waitRow(8, {0, 1, 2})) << "Space Right Space Right Space fills three cells side by side";

    x.run("xdotool key --delay 10 Up Up Up space");
    EXPECT_TRUE(waitRow(5, {2, 4})) << "Up Up Up is three rows";
}

TEST_F(InputEndToEnd, AFastDragFillsEveryCrossedCell) {
    x.run("xdotool mousemove " + cell(0, 11) + " mousedown 1 mousemove " + cell(5, 11) + " mouseup 1");
    EXPECT_TRUE(waitRow(11, {0, 1, 2, 3, 4, 5}));
    x.run("xdotool mousemove " + cell(8, 0) + " mousedown 1 mousemove " + cell(12, 4) + " mouseup 1");
    for (int k = 0; k <= 4; ++k) EXPECT_TRUE(waitRow(k, {8 + k})) << "the diagonal, row " << k;
}

TEST_F(InputEndToEnd, F11FillsTheScreenAndComesBack) {
    x.run("xdotool mousemove " + cell(1, 1) + " click 1");   // one filled cell to look for
    ASSERT_TRUE(waitRow(1, {1}));
    const e2e::Geometry before = x.geometry(stageWindow);
    for (const char* leave : {"F11", "Escape"}) {
        SCOPED_TRACE(leave);
        x.run("xdotool windowfocus --sync " + stageWindow + " key F11");
        e2e::Geometry full;
        for (int waited = 0; waited < 4000; waited += 200) {
            full = x.geometry(stageWindow);
            if (full.width == 1280 && full.height == 1024) break;
            x.sleepMs(200);
        }
        ASSERT_EQ(full.width, 1280);
        ASSERT_EQ(full.height, 1024);
        x.sleepMs(500);
        // 288 x 288 at zoom 3 (864 x 864) in the middle of 1280 x 1024, black around it.
        constexpr int z = 3, left = (1280 - 288 * z) / 2, top = (1024 - 288 * z) / 2;
        const e2e::Shot s = x.screenshot();
        ASSERT_GT(s.width, 0);
        EXPECT_TRUE(isBlack(s.at(5, 5)));
        EXPECT_TRUE(isBlack(s.at(left - 4, 512)));
        EXPECT_TRUE(isBlack(s.at(left + 288 * z + 4, 512)));
        EXPECT_TRUE(isBlack(s.at(640, top + 288 * z + 4)));
        auto at = [&](int c, int r) { return s.at(left + ((CLUES + c) * CELL + CELL / 2) * z, top + ((CLUES + r) * CELL + CELL / 2) * z); };
        EXPECT_TRUE(isBlack(at(1, 1))) << "the filled cell";
        EXPECT_EQ(at(2, 1), BLANK_CELL) << "a blank cell beside it";
        x.key(leave);
        e2e::Geometry back;
        for (int waited = 0; waited < 4000; waited += 200) {
            back = x.geometry(stageWindow);
            if (back.width == before.width && back.height == before.height) break;
            x.sleepMs(200);
        }
        EXPECT_EQ(back.width, before.width);
        EXPECT_EQ(back.height, before.height);
        x.sleepMs(500);
        EXPECT_TRUE(x.gameRunning()) << "Escape only left full screen";
        EXPECT_TRUE(x.findWindow("^セーブ$", 300).empty()) << "no save offer";
    }
}

// Under openbox, the opening window moved so far down that it overhangs the screen's bottom: the
// board window that grows from it for stage 3 comes back onto the screen, frame and title bar too.
TEST(InputEndToEndWindowManager, AGrowingWindowKeepsItsFrameOnTheScreen) {
    constexpr int W = 1920, H = 1080;
    e2e::XSession x(W, H);
    ASSERT_TRUE(x.ok());
    // Started here, so ended here, by its process id.
    struct WindowManager {
        e2e::XSession& x;
        std::string pid;
        ~WindowManager() {
            if (!pid.empty()) x.run("kill " + pid);
        }
    } wm{x, x.run("sh -c 'openbox >/dev/null 2>&1 & echo $!'")};
    ASSERT_FALSE(wm.pid.empty()) << "openbox did not start";
    x.sleepMs(1000);
    std::vector<std::uint8_t> save = {2, 0, 0, 0};   // stage 3 (20 x 20)
    save.resize(4 + 20 * 20, 7);
    const std::vector<std::uint8_t> options = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR"), {{"option.dat", options}, {"user.dat", save}}));
    std::string window = x.findWindow("^Moxbel$", 15000);
    ASSERT_FALSE(window.empty());
    x.sleepMs(1000);
    // Low on the screen, its bottom well below the screen's, Continue still on it.
    x.run("xdotool windowmove " + window + " 700 560");
    x.sleepMs(800);
    const int z = 2;   // the opening window's zoom on 1920 x 1080
    std::string stage = e2e::clickUntilCaption(x, window, 256 * z, 242 * z, "^Moxbel - Stage 3$");
    ASSERT_FALSE(stage.empty()) << "the saved stage was not continued";
    x.sleepMs(2500);
    // The client's place, and the frame the window manager put around it.
    int cx = 0, cy = 0, cw = 0, ch = 0;
    std::istringstream info(x.run("xwininfo -id " + stage));
    for (std::string line; std::getline(info, line);) {
        auto value = [&](const char* key, int* out) {
            const auto k = line.find(key);
            if (k != std::string::npos) *out = std::atoi(line.c_str() + k + std::string(key).size());
        };
        value("Absolute upper-left X:", &cx);
        value("Absolute upper-left Y:", &cy);
        value("Width:", &cw);
        value("Height:", &ch);
    }
    int left = 0, right = 0, top = 0, bottom = 0;
    const std::string extents = x.run("xprop -id " + stage + " _NET_FRAME_EXTENTS");
    const auto eq = extents.find('=');
    ASSERT_NE(eq, std::string::npos) << "no frame extents: " << extents;
    ASSERT_EQ(std::sscanf(extents.c_str() + eq + 1, "%d, %d, %d, %d", &left, &right, &top, &bottom), 4);
    EXPECT_GT(top, 0) << "a title bar";
    EXPECT_GT(cw, 416) << "the window grew to the board";
    EXPECT_GE(cx - left, 0);
    EXPECT_GE(cy - top, 0) << "the title bar is on the screen";
    EXPECT_LE(cx + cw + right, W);
    EXPECT_LE(cy + ch + bottom, H);
}

}  // namespace
