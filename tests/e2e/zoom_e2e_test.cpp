// The zoomed game in a real X window: the zoom chosen for the screen, the screen showing the
// game's pixels repeated, and real pointer input landing on the game pixel under it.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "gml/gml.h"
#include "platform/win.h"
#include "puzzle/picture.h"
#include "puzzle/view.h"
#include "tests/e2e/game_files.h"
#include "tests/e2e/xsession.h"

namespace {

using e2e::clickUntilCaption;
using e2e::waitForTitle;
using game_files::env;
using game_files::readFile;
using game_files::paletteColour;

constexpr int BAR = 16;   // both scroll bars keep their desktop size

// The last stage's view as the game's own board view draws it at 1x, for a client of cw x ch.
std::vector<std::uint32_t> lastStageView(int cw, int ch, int originX, int originY) {
    static char arg0[] = "e2e";
    static char* argv[] = {arg0, nullptr};
    pf::initApplication(1, argv);
    std::vector<std::uint32_t> out;
    gmlCreateScreen();
    gmlResizeScreen(cw, ch);
    gmlStartCharacters(6);
    for (const char* name : {"BOARD", "NUMERIC", "SELCUR"}) gmlLoadCharacter(name);
    if (loadPicture("PICT19") == 1) {
        setBoardOrigin(originX, originY);
        drawBoard(nullptr, MODE_PLAY);
        auto palette = readFile(env("MOXBEL_SOURCE_DIR") + "/resources/palette/DEFAULT.pal");
        int stride = 0;
        const std::uint8_t* pixels = gmlScreenPixels(&stride);
        for (int y = 0; y < ch; ++y)
            for (int x = 0; x < cw; ++x) out.push_back(paletteColour(palette, pixels[y * stride + x]));
        freePuzzle();
    }
    gmlEndCharacters();
    gmlDestroyScreen();
    return out;
}

// Compares the window's client with `view` (cw x ch game pixels) repeated z x z, until they agree
// (the stage intro may still be blinking on a loaded machine); the number of pixels that differ.
int differingPixels(e2e::XSession& x, const e2e::Geometry& g, const std::vector<std::uint32_t>& view, int cw, int ch,
                    int z) {
    int wrong = -1;
    for (int waited = 0; waited <= 6000 && wrong != 0; waited += 300) {
        x.sleepMs(300);
        e2e::Shot shot = x.screenshot();
        if (!shot.width) continue;
        wrong = 0;
        for (int y = 0; y < ch * z; ++y)
            for (int px = 0; px < cw * z; ++px)
                wrong += shot.at(g.x + px, g.y + y) != view[(y / z) * cw + px / z];
    }
    return wrong;
}

// The share of the pixels just right of and below a point that differ between two screenshots:
// a menu opened at the point covers them.
double changedNear(const e2e::Shot& a, const e2e::Shot& b, int px, int py) {
    if (!a.width || !b.width) return 0;
    int changed = 0, all = 0;
    for (int y = py + 4; y < py + 20; ++y)
        for (int x = px + 4; x < px + 60; ++x, ++all) changed += a.at(x, y) != b.at(x, y);
    return static_cast<double>(changed) / all;
}

// Stage 20 continued from a save: the title's Continue button is at (256, 242) game pixels.
// `extras` is the extras.ini to start with (empty: none).
std::string continueLastStage(e2e::XSession& x, bool fitting, int z, const std::string& extras = "") {
    std::vector<std::uint8_t> options = {1, 0, 0, 0, 0, 0, 0, 0, std::uint8_t(fitting ? 1 : 0), 0, 0, 0};
    std::vector<std::uint8_t> save = {19, 0, 0, 0};
    save.resize(4 + 35 * 35, 7);
    std::vector<e2e::XSession::File> files = {{"option.dat", options}, {"user.dat", save}};
    if (!extras.empty()) files.push_back({"extras.ini", {extras.begin(), extras.end()}});
    if (!x.startGame(env("MOXBEL_BINARY_DIR"), files)) return {};
    std::string window = x.findWindow("^Moxbel$", 15000);
    if (window.empty()) return {};
    waitForTitle(x, window);
    window = clickUntilCaption(x, window, 256 * z, 242 * z, "^Moxbel - Stage 20$");
    if (!window.empty()) e2e::waitStill(x, window);   // the stage intro
    return window;
}

TEST(EndToEndZoom, AutoPicksTheLargestZoomWithinThreeQuartersOfTheScreen) {
    struct Case { int w, h, z; };
    for (const Case& c : {Case{1366, 768, 1}, Case{1920, 1080, 2}, Case{3840, 2160, 4}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        e2e::XSession x(c.w, c.h);
        ASSERT_TRUE(x.ok());
        ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR")));
        std::string window = x.findWindow("^Moxbel$", 15000);
        ASSERT_FALSE(window.empty());
        e2e::Geometry g = x.geometry(window);
        EXPECT_EQ(g.width, 512 * c.z);
        EXPECT_EQ(g.height, 384 * c.z);
        EXPECT_GE(g.x, 0);
        EXPECT_LE(g.x + g.width, c.w);
        EXPECT_LE(g.y + g.height, c.h);
        if (c.z != 2) continue;
        // The keys step it at once, on the main keyboard ('=' needs no Shift) and on the keypad.
        x.run("xdotool mousemove " + std::to_string(g.x + 4) + " " + std::to_string(g.y + 4) + " windowfocus --sync " +
              window);
        struct Step { const char* key; int z; };
        for (const Step& s : {Step{"minus", 1}, Step{"equal", 2}, Step{"KP_Subtract", 1}, Step{"KP_Add", 2},
                              Step{"plus", 2}}) {
            x.key(s.key);
            e2e::Geometry now;
            for (int waited = 0; waited < 3000; waited += 100) {
                now = x.geometry(window);
                if (now.width == 512 * s.z) break;
                x.sleepMs(100);
            }
            EXPECT_EQ(now.width, 512 * s.z) << s.key;
            EXPECT_EQ(now.height, 384 * s.z) << s.key;
        }
    }
}

// The opening window of 512 x 384 less the scroll bars, at z = 2 (auto on 1920 x 1080) and z = 3
// (auto on 2048 x 1536): every desktop pixel is the 1x view's pixel under it.
TEST(EndToEndZoom, ZoomedScreenIsTheGamesPixelsRepeated) {
    struct Case { int w, h, z; };
    for (const Case& c : {Case{1920, 1080, 2}, Case{2048, 1536, 3}}) {
        SCOPED_TRACE(c.z);
        e2e::XSession x(c.w, c.h);
        ASSERT_TRUE(x.ok());
        std::string window = continueLastStage(x, false, c.z);
        ASSERT_FALSE(window.empty()) << "the saved stage was not continued";
        e2e::Geometry g = x.geometry(window);
        const int cw = (g.width - BAR) / c.z, ch = (g.height - BAR) / c.z;
        EXPECT_EQ(cw, 512 - BAR);
        EXPECT_EQ(ch, 384 - BAR);
        auto view = lastStageView(cw, ch, 0, 0);
        ASSERT_EQ(view.size(), static_cast<size_t>(cw * ch));
        EXPECT_EQ(differingPixels(x, g, view, cw, ch, c.z), 0);
    }
}

// Fitted to the last board at a fixed z = 2 on 1920 x 1080 (auto would show it whole at 1), the
// game sees a 960 x 540 screen: the window takes the board's width (768) and the screen's height,
// and the view scrolls 13 rows down (45 rows less the 32 of a 540 - 16 high client), none across.
TEST(EndToEndZoom, LastStageFitsTheScreenTheGameSees) {
    e2e::XSession x(1920, 1080);
    ASSERT_TRUE(x.ok());
    std::string window = continueLastStage(x, true, 2, "zoom=2\n");
    ASSERT_FALSE(window.empty()) << "the saved stage was not continued";
    e2e::Geometry g = x.geometry(window);
    EXPECT_EQ(g.width, 768 * 2 + BAR);
    EXPECT_EQ(g.height, (540 - BAR) * 2 + BAR);
    EXPECT_GE(g.y, 0);
    EXPECT_LE(g.x + g.width, 1920);
    EXPECT_LE(g.y + g.height, 1080);
    const int cw = g.width - BAR, ch = g.height - BAR;
    for (int i = 0; i < 20; ++i) { x.click(window, cw + 8, ch - 8); x.sleepMs(80); }   // down arrow
    for (int i = 0; i < 3; ++i) { x.click(window, cw - 8, ch + 8); x.sleepMs(80); }    // right arrow
    auto view = lastStageView(cw / 2, ch / 2, 0, 13);
    ASSERT_FALSE(view.empty());
    EXPECT_EQ(differingPixels(x, g, view, cw / 2, ch / 2, 2), 0) << "not the view at origin (0, 13)";
}

// At z = 3 (fixed; auto would give the first board 5 on 2048 x 1536): clicks at a cell's first and last desktop pixels, a drag across
// a row and the corner menu's Save. user.dat then holds exactly those cells.
TEST(EndToEndZoom, ClicksAtZoomThreeEditTheCellsUnderThePointer) {
    constexpr int z = 3, clue = 3, cell = 16 * z;
    e2e::XSession x(2048, 1536);
    ASSERT_TRUE(x.ok());
    const std::string ini = "zoom=3\n";
    ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR"), {{"extras.ini", {ini.begin(), ini.end()}}}));
    std::string window = x.findWindow("^Moxbel$", 15000);
    ASSERT_FALSE(window.empty());
    waitForTitle(x, window);
    window = clickUntilCaption(x, window, 256 * z, 216 * z, "^Moxbel - Stage 1$");   // Start
    ASSERT_FALSE(window.empty()) << "Start did not start";
    // The window is fitted to the board, then the intro blinks.
    e2e::pollUntil([&] { return x.geometry(window).width == (clue + 15) * cell + BAR; });
    e2e::waitStill(x, window);
    e2e::Geometry g = x.geometry(window);
    ASSERT_EQ(g.width, (clue + 15) * cell + BAR) << "not fitted to the first board at z = 3";
    auto at = [&](int col, int row, int dx, int dy) {
        return std::to_string(g.x + (clue + col) * cell + dx) + " " + std::to_string(g.y + (clue + row) * cell + dy);
    };
    std::string cmd = "xdotool mousemove " + at(0, 0, 0, 0) + " click 1 mousemove " + at(2, 0, cell - 1, cell - 1) +
                      " click 1 mousemove " + at(14, 14, cell / 2, cell / 2) + " click 1 mousemove " +
                      at(0, 5, 1, 1) + " mousedown 1";
    for (int c = 0; c <= 4; ++c) cmd += " sleep 0.1 mousemove " + at(c, 5, cell - 2, cell / 2);
    cmd += " sleep 0.1 mouseup 1";
    x.run(cmd);
    e2e::waitStill(x, window, e2e::STILL_MS / 3);   // the clicks and the drag drawn
    // The corner above the row clues opens the game menu at the pointer: Save, then Yes.
    const int cornerX = g.x + clue * cell - 2, cornerY = g.y + 10;
    e2e::Shot before = x.screenshot();
    x.run("xdotool mousemove " + std::to_string(cornerX) + " " + std::to_string(cornerY) + " click 1");
    double covered = 0;
    e2e::pollUntil([&] { return (covered = changedNear(before, x.screenshot(), cornerX, cornerY)) > 0.8; });
    EXPECT_GT(covered, 0.8) << "no game menu at the pointer";
    x.key("s");
    ASSERT_FALSE(x.findWindow("^セーブ$", e2e::POLL_LIMIT_MS).empty()) << "no save question";
    x.key("alt+y");
    e2e::waitFileSize(x.gameDir() + "/user.dat", 4u + 15 * 15);
    auto save = readFile(x.gameDir() + "/user.dat");
    ASSERT_EQ(save.size(), 4u + 15 * 15) << "no save of stage 1 through the corner menu";
    std::vector<int> filled;
    for (int k = 0; k < 15 * 15; ++k)
        if (save[4 + k] != 7) filled.push_back(k);
    EXPECT_EQ(filled, (std::vector<int>{0, 2, 75, 76, 77, 78, 79, 14 * 15 + 14}));

    // A middle click opens the system menu at the pointer too.
    const int midX = g.x + (clue + 8) * cell, midY = g.y + (clue + 8) * cell;
    x.run("xdotool mousemove " + std::to_string(midX) + " " + std::to_string(midY));
    e2e::waitStill(x, window, e2e::STILL_MS / 3);
    before = x.screenshot();
    x.run("xdotool click 2");
    e2e::pollUntil([&] { return (covered = changedNear(before, x.screenshot(), midX, midY)) > 0.8; });
    EXPECT_GT(covered, 0.8) << "no system menu at the pointer";
    x.key("Escape");
}

}  // namespace
