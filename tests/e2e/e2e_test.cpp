// The built game in a real X window: started, looked at and played with real X input.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include "gml/gml.h"
#include "platform/win.h"
#include "puzzle/picture.h"
#include "puzzle/view.h"
#include "tests/e2e/game_files.h"
#include "tests/e2e/xsession.h"

namespace {

using e2e::clickUntilCaption;
using game_files::env;
using game_files::readFile;
using game_files::paletteColour;
using game_files::Picture;
using game_files::readPicture;

bool isBlack(std::uint32_t c) { return (c & 0xF0F0F0) == 0; }

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(x.ok()) << "Xvfb did not start";
        // At zoom 1, which the cell arithmetic here counts on (auto would zoom the board).
        const std::string ini = "zoom=1\n";
        ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR"), {{"extras.ini", {ini.begin(), ini.end()}}}));
        window = x.findWindow("^Moxbel$", 15000);
        ASSERT_FALSE(window.empty()) << "no window named Moxbel";
    }
    // Waits until the pixel at client (cx, cy) satisfies pred, up to timeoutMs.
    template <class Pred>
    bool waitPixel(int cx, int cy, Pred pred, int timeoutMs) {
        for (int waited = 0; waited <= timeoutMs; waited += 200) {
            e2e::Geometry g = x.geometry(window);
            e2e::Shot s = x.screenshot();
            if (s.width && pred(s.at(g.x + cx, g.y + cy))) return true;
            x.sleepMs(200);
        }
        return false;
    }
    void pointAtWindow() {
        e2e::Geometry g = x.geometry(window);
        x.run("xdotool mousemove " + std::to_string(g.x + 4) + " " + std::to_string(g.y + 4) +
              " windowfocus --sync " + window);
    }
    e2e::XSession x;
    std::string window;
};

TEST_F(EndToEnd, OpensItsWindowAndFadesInTheLogo) {
    e2e::Geometry g = x.geometry(window);
    EXPECT_EQ(g.width, 512);
    EXPECT_EQ(g.height, 384);
    // The logo sits in the middle of a black screen; by the hold phase it is at full brightness.
    ASSERT_TRUE(waitPixel(256, 192, [](std::uint32_t c) { return !isBlack(c); }, 8000))
        << "the company logo never appeared";
    e2e::Shot s = x.screenshot();
    EXPECT_TRUE(isBlack(s.at(g.x + 2, g.y + 2)));
    EXPECT_TRUE(isBlack(s.at(g.x + 509, g.y + 381)));
}

TEST_F(EndToEnd, SolvesStageOneSavesLoadsAndCloses) {
    const std::string src = env("MOXBEL_SOURCE_DIR");
    Picture pict = readPicture(src + "/resources/pictures/PICT0.pt");
    auto palette = readFile(src + "/resources/palette/DEFAULT.pal");
    ASSERT_EQ(pict.width, 15);
    ASSERT_EQ(palette.size(), 1048u);

    // The title's tiled background replaces the black logo screen; then the menu appears.
    ASSERT_TRUE(waitPixel(2, 2, [](std::uint32_t c) { return !isBlack(c); }, 20000)) << "no title screen";
    e2e::waitStill(x, window);
    ASSERT_FALSE(clickUntilCaption(x, window, 256, 216, "^Moxbel - Stage 1$").empty()) << "Start did not start";

    // The board window shrinks to the first board (3 clue columns and rows + 15 cells = 288 px).
    e2e::Geometry g;
    for (int i = 0; i < 50; ++i) {
        g = x.geometry(window);
        if (g.width >= 288 && g.width < 320 && g.height >= 288 && g.height < 320) break;
        x.sleepMs(200);
    }
    ASSERT_GE(g.width, 288);
    ASSERT_LT(g.width, 320) << "the window was not fitted to the first board";
    e2e::waitStill(x, window);   // the stage intro blinks for 2.7 s

    // Every filled cell but the last row's by mouse; the last row by pointing at a cell (which only
    // moves the cursor) and pressing Space.
    const int last = pict.height - 1;
    std::string clicks;
    for (int r = 0; r < last; ++r)
        for (int c = 0; c < pict.width; ++c)
            if (pict.cells[r * pict.width + c] == pict.fill)
                clicks += " mousemove " + std::to_string(g.x + (3 + c) * 16 + 8) + " " +
                          std::to_string(g.y + (3 + r) * 16 + 8) + " click 1";
    x.run("xdotool" + clicks);
    x.run("xdotool windowfocus --sync " + window);
    for (int c = 0; c < pict.width; ++c)
        if (pict.cells[last * pict.width + c] == pict.fill) {
            x.run("xdotool mousemove " + std::to_string(g.x + (3 + c) * 16 + 8) + " " +
                  std::to_string(g.y + (3 + last) * 16 + 8));
            x.hold("space", 150);
        }
    // A loaded machine may still have been in the stage intro for the first clicks, which play
    // ignores: any picture cell not yet filled (black) is clicked again.
    for (int attempt = 0; attempt < 4; ++attempt) {
        e2e::Shot now = x.screenshot();
        std::string again;
        for (int r = 0; r < pict.height; ++r)
            for (int c = 0; c < pict.width; ++c) {
                int px = g.x + (3 + c) * 16 + 8, py = g.y + (3 + r) * 16 + 8;
                if (pict.cells[r * pict.width + c] == pict.fill && !isBlack(now.at(px, py)))
                    again += " mousemove " + std::to_string(px) + " " + std::to_string(py) + " click 1";
            }
        if (again.empty()) break;
        x.run("xdotool" + again);
        x.sleepMs(300);
    }

    // The clear scene uncovers the picture in its own colours, one row per tick.
    int matches = 0;
    e2e::pollUntil([&] {
        g = x.geometry(window);
        e2e::Shot s = x.screenshot();
        matches = 0;
        for (int r = 0; r < pict.height && s.width; ++r)
            for (int c = 0; c < pict.width; ++c)
                matches += s.at(g.x + (3 + c) * 16 + 8, g.y + (3 + r) * 16 + 8) ==
                           paletteColour(palette, pict.cells[r * pict.width + c]);
        return matches == pict.width * pict.height;
    });
    EXPECT_EQ(matches, pict.width * pict.height) << "the cleared picture is not shown in its colours";

    // "次のステージに移ります" — OK, then stage 2 is set up and introduced.
    ASSERT_FALSE(x.findWindow("^Moxbel$", e2e::POLL_LIMIT_MS).empty()) << "no stage-end message box";
    x.key("Return");
    ASSERT_FALSE(x.findWindow("^Moxbel - Stage 2$", e2e::POLL_LIMIT_MS).empty()) << "stage 2 was not set up";
    e2e::waitStill(x, window);

    pointAtWindow();
    x.key("F4");   // save: "現在の状態をセーブしますか？" Yes
    ASSERT_FALSE(x.findWindow("^セーブ$", e2e::POLL_LIMIT_MS).empty()) << "no save question";
    x.key("alt+y");
    e2e::waitFileSize(x.gameDir() + "/user.dat", 4u + 20 * 15);
    auto save = readFile(x.gameDir() + "/user.dat");
    ASSERT_EQ(save.size(), 4u + 20 * 15) << "user.dat of stage 2 expected";
    EXPECT_EQ(save[0], 1);
    EXPECT_EQ(save[1], 0);

    x.key("F5");   // load: Yes, the stage intro runs again
    ASSERT_FALSE(x.findWindow("^ロード$", e2e::POLL_LIMIT_MS).empty()) << "no load question";
    x.key("alt+y");
    e2e::waitNoWindow(x, "^ロード$");
    e2e::waitStill(x, window);

    pointAtWindow();
    x.key("Escape");   // the close offer: No closes without saving
    ASSERT_FALSE(x.findWindow("^セーブ$", e2e::POLL_LIMIT_MS).empty()) << "no close offer";
    x.key("alt+n");
    EXPECT_EQ(x.waitGameExit(5000), 0);
}

}  // namespace

namespace {

// The last stage without automatic fitting: the 48 x 45-cell view is scrolled with the scroll
// bars' arrows, and the window shows exactly what the board view draws at that origin.
TEST(EndToEndScrolled, LastStageScrolledShowsTheBoardViewsPixels) {
    e2e::XSession x;
    ASSERT_TRUE(x.ok());
    std::vector<std::uint8_t> options = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};   // music on, no sound, no fitting
    std::vector<std::uint8_t> save = {19, 0, 0, 0};                              // stage 20, no hints
    save.resize(4 + 35 * 35, 7);
    ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR"), {{"option.dat", options}, {"user.dat", save}}));
    std::string window = x.findWindow("^Moxbel$", 15000);
    ASSERT_FALSE(window.empty());
    e2e::waitForTitle(x, window);
    window = clickUntilCaption(x, window, 256, 242, "^Moxbel - Stage 20$");   // Continue
    ASSERT_FALSE(window.empty()) << "the saved stage was not continued";
    e2e::waitStill(x, window);           // the stage intro

    e2e::Geometry g = x.geometry(window);
    const int cw = g.width - 16, ch = g.height - 16;   // both scroll bars are 16 pixels
    // Five clicks on the right arrow, three on the down arrow: origin (5, 3).
    for (int i = 0; i < 5; ++i) { x.click(window, cw - 8, ch + 8); x.sleepMs(120); }
    for (int i = 0; i < 3; ++i) { x.click(window, cw + 8, ch - 8); x.sleepMs(120); }

    // The same view drawn here, off screen, by the game's own board view.
    static char arg0[] = "e2e";
    static char* argv[] = {arg0, nullptr};
    pf::initApplication(1, argv);
    gmlCreateScreen();
    ASSERT_EQ(gmlResizeScreen(cw, ch), GML_OK);
    gmlStartCharacters(6);
    for (const char* name : {"BOARD", "NUMERIC", "SELCUR"}) ASSERT_EQ(gmlLoadCharacter(name), GML_OK);
    ASSERT_EQ(loadPicture("PICT19"), 1);
    setBoardOrigin(5, 3);
    ASSERT_EQ(drawBoard(nullptr, MODE_PLAY), 1);
    auto palette = readFile(env("MOXBEL_SOURCE_DIR") + "/resources/palette/DEFAULT.pal");
    int stride = 0;
    const std::uint8_t* pixels = gmlScreenPixels(&stride);
    // Compared until they agree (the intro may still be blinking on a loaded machine), 6 s at most.
    int wrong = -1, firstX = -1, firstY = -1;
    for (int waited = 0; waited <= 6000 && wrong != 0; waited += 300) {
        x.sleepMs(300);
        e2e::Shot shot = x.screenshot();
        ASSERT_GT(shot.width, 0);
        wrong = 0;
        for (int y = 0; y < ch; ++y)
            for (int px = 0; px < cw; ++px)
                if (shot.at(g.x + px, g.y + y) != paletteColour(palette, pixels[y * stride + px]) && wrong++ == 0) {
                    firstX = px;
                    firstY = y;
                }
    }
    EXPECT_EQ(wrong, 0) << "pixels differ from the board view at origin (5, 3); first at " << firstX << ","
                        << firstY;
    freePuzzle();
    gmlEndCharacters();
    gmlDestroyScreen();
}

}  // namespace

namespace {

std::vector<std::uint8_t> savedGame(int stage, int hints, int cells) {
    std::vector<std::uint8_t> bytes = {std::uint8_t(stage), 0, std::uint8_t(hints), 0};
    bytes.resize(4 + static_cast<std::size_t>(cells), CELL_BLANK);
    return bytes;
}

std::vector<std::string> namesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// An installed game cannot write its own directory (not even as root here: a read-only mount):
// Continue reads the save in $XDG_DATA_HOME/moxbel, a save goes there, and the game's directory
// is left as it was.
TEST(EndToEndInstalled, AGameInAReadOnlyDirectoryKeepsItsFilesInTheDataHome) {
    e2e::XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    // A save beside the game (stage 6) that must not be the one read.
    const auto beside = savedGame(5, 0, 25 * 20);
    ASSERT_TRUE(x.startReadOnlyGame(env("MOXBEL_BINARY_DIR"), {{"user.dat", beside}}));
    const std::string data = x.dataHome() + "/moxbel";
    std::filesystem::create_directories(data);
    {
        std::ofstream out(data + "/user.dat", std::ios::binary);
        const auto stage3 = savedGame(2, 7, 20 * 20);
        out.write(reinterpret_cast<const char*>(stage3.data()), std::streamsize(stage3.size()));
    }
    const auto gameFiles = namesIn(x.gameDir());
    const std::string window = x.findWindow("^Moxbel$", 15000);
    const auto log = readFile(x.gameDir() + "/game.log");
    ASSERT_FALSE(window.empty()) << "no window named Moxbel: " << std::string(log.begin(), log.end());

    // Continue, once the title menu is there: stage 3 from the data home.
    std::string playing;
    for (int tries = 0; tries < 5 && playing.empty(); ++tries)
        playing = clickUntilCaption(x, window, 256, 242, "^Moxbel - Stage [0-9]+$");
    ASSERT_FALSE(playing.empty()) << "Continue did not start a stage";
    EXPECT_FALSE(x.findWindow("^Moxbel - Stage 3$", 1000).empty()) << "the save beside the game was read";
    e2e::waitStill(x, playing);   // the stage intro

    const auto before = std::filesystem::last_write_time(data + "/user.dat");
    x.run("xdotool mousemove --window " + playing + " 100 100");
    x.key("F4");   // save: Yes
    ASSERT_FALSE(x.findWindow("^セーブ$", e2e::POLL_LIMIT_MS).empty()) << "no save question";
    x.key("alt+y");
    e2e::pollUntil([&] { return std::filesystem::last_write_time(data + "/user.dat") != before; });
    e2e::waitFileSize(data + "/user.dat", 4u + 20 * 20);
    auto saved = readFile(data + "/user.dat");
    ASSERT_EQ(saved.size(), 4u + 20 * 20);
    EXPECT_EQ(saved[0], 2);
    EXPECT_EQ(saved[2], 7) << "the hint count of the loaded save";
    EXPECT_NE(std::filesystem::last_write_time(data + "/user.dat"), before) << "the save did not go to the data home";
    EXPECT_EQ(namesIn(x.gameDir()), gameFiles);
    EXPECT_EQ(readFile(x.gameDir() + "/user.dat"), beside);

    x.key("Escape");   // the close offer: No
    ASSERT_FALSE(x.findWindow("^セーブ$", e2e::POLL_LIMIT_MS).empty()) << "no close offer";
    x.key("alt+n");
    EXPECT_EQ(x.waitGameExit(5000), 0);
}

}  // namespace
