// The game in English under a real X server when the desktop speaks English: the game menu, the
// Options dialog and the stage-end box, against the same in Japanese. The screenshots are kept in
// build/e2e-shots/ to be looked at.
#include <gtest/gtest.h>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "tests/e2e/game_files.h"
#include "tests/e2e/xsession.h"

namespace {

using game_files::env;

constexpr int CLUES = 3;                 // stage 1 has three clue columns and three clue rows
constexpr int MENU_W = 220, MENU_H = 240;   // room for the game menu below and right of the click

std::vector<std::uint32_t> crop(const e2e::Shot& s, int x, int y, int w, int h) {
    std::vector<std::uint32_t> out;
    for (int r = y; r < y + h; ++r)
        for (int c = x; c < x + w; ++c) out.push_back(s.at(c, r));
    return out;
}

// A visible window whose name is exactly `name`, compared here: xdotool's own pattern does not
// match every non-Latin name.
std::string windowNamed(e2e::XSession& x, const std::string& name, int timeoutMs) {
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        std::istringstream ids(x.run("xdotool search --onlyvisible --name ."));
        for (std::string id; ids >> id;) {
            std::string shown = x.run("xdotool getwindowname " + id);
            while (!shown.empty() && shown.back() == '\n') shown.pop_back();
            if (shown == name) return id;
        }
        x.sleepMs(100);
    }
    return {};
}

// What one run shows, by what it is.
struct Seen {
    std::vector<std::uint32_t> menu, box;
    e2e::Geometry optionsGeometry;
};

// Stage 1 continued from a save whose board holds the whole picture; the menu, Options, then one
// cell taken away and put back, which clears the stage and brings the stage-end box.
void playStageOne(const std::string& lang, const std::string& optionsCaption, Seen* seen) {
    e2e::XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    const auto pict = game_files::readPicture(env("MOXBEL_SOURCE_DIR") + "/resources/pictures/PICT0.pt");
    ASSERT_EQ(pict.width, 15);
    std::vector<std::uint8_t> save = {0, 0, 0, 0};
    for (std::uint8_t v : pict.cells) save.push_back(v == pict.fill ? v : 7);
    const std::vector<std::uint8_t> options = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};   // silent, fitted
    x.setGameEnvironment({"LANG=" + lang, "LANGUAGE=", "LC_ALL=", "LC_MESSAGES="});
    // At zoom 1, which the cell arithmetic here counts on (auto would zoom the board).
    const std::string ini = "zoom=1\n";
    ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR"),
                            {{"option.dat", options}, {"user.dat", save}, {"extras.ini", {ini.begin(), ini.end()}}}));
    std::string window = x.findWindow("^Moxbel$", 15000);
    ASSERT_FALSE(window.empty()) << "no window named Moxbel";
    e2e::waitForTitle(x, window);
    const std::string stage = e2e::clickUntilCaption(x, window, 256, 242, "^Moxbel - Stage 1$");   // Continue
    ASSERT_FALSE(stage.empty()) << "the saved stage was not continued";
    e2e::waitStill(x, stage);   // the stage intro
    const e2e::Geometry g = x.geometry(stage);
    const std::string shots = env("MOXBEL_BINARY_DIR") + "/e2e-shots";
    std::filesystem::create_directories(shots);
    const std::string tag = lang.substr(0, 2);

    // The game menu, in the clue corner.
    x.run("xdotool mousemove " + std::to_string(g.x + 8) + " " + std::to_string(g.y + 8) + " click 1");
    x.sleepMs(700);
    const e2e::Shot withMenu = x.screenshot();
    ASSERT_GT(withMenu.width, 0);
    seen->menu = crop(withMenu, g.x + 8, g.y + 8, MENU_W, MENU_H);
    x.run("import -window root -crop " + std::to_string(MENU_W) + "x" + std::to_string(MENU_H) + "+" +
          std::to_string(g.x + 8) + "+" + std::to_string(g.y + 8) + " " + shots + "/menu-" + tag + ".png");

    // Options, chosen in the menu by its letter in either language, and found by its caption.
    x.key("o");
    const std::string optionsBox = windowNamed(x, optionsCaption, 4000);
    ASSERT_FALSE(optionsBox.empty()) << "no dialog named " << optionsCaption;
    x.sleepMs(300);
    seen->optionsGeometry = x.geometry(optionsBox);
    x.run("import -window " + optionsBox + " " + shots + "/options-" + tag + ".png");
    x.key("Escape");
    x.sleepMs(500);

    // A filled cell blanked and filled again completes the board: the clear scene, then the box.
    int col = 0, row = 0;
    while (!pict.filled(col, row)) col = (col + 1) % pict.width, row += col == 0;
    const std::string cell = std::to_string(g.x + (CLUES + col) * 16 + 8) + " " + std::to_string(g.y + (CLUES + row) * 16 + 8);
    x.run("xdotool mousemove " + cell + " click 1 sleep 0.4 click 1");
    const std::string box = x.findWindow("^Moxbel$", 10000);
    ASSERT_FALSE(box.empty()) << "no stage-end message box";
    x.sleepMs(300);
    const e2e::Geometry b = x.geometry(box);
    seen->box = crop(x.screenshot(), b.x, b.y, b.width, b.height);
    x.run("import -window " + box + " " + shots + "/stage-end-" + tag + ".png");
    x.key("Return");
    EXPECT_FALSE(x.findWindow("^Moxbel - Stage 2$", 4000).empty()) << "stage 2 was not set up";
}

TEST(LanguageEndToEnd, AnEnglishDesktopGetsTheMenuOptionsAndTheStageEndBoxInEnglish) {
    Seen japanese, english;
    ASSERT_NO_FATAL_FAILURE(playStageOne("ja_JP.UTF-8", "オプション", &japanese));
    ASSERT_NO_FATAL_FAILURE(playStageOne("en_US.UTF-8", "Options", &english));
    EXPECT_NE(english.menu, japanese.menu) << "the game menu looks the same in both languages";
    EXPECT_NE(english.box, japanese.box) << "the stage-end box looks the same in both languages";
    // Options keeps its layout in dialog units; the English face is another size.
    EXPECT_GT(english.optionsGeometry.width, 0);
    EXPECT_GT(japanese.optionsGeometry.width, 0);
}

}  // namespace
