// Every menu gives each of its items its own access letter: two items with one letter make the
// letter open neither (the menu waits for a second press and swallows the keys after it).
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/app/game_fixture.h"

using testgame::GameTest;

namespace {

// The letter after the first single '&' ("&&" is a plain ampersand), upper-cased; 0 when none.
char accessLetter(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') { ++i; continue; }
        return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

// Reports each letter that two items of one menu (not counting its sub-menus' items) share.
void expectDistinctLetters(pf::HMENU menu, const std::string& where) {
    std::map<char, std::string> seen;
    const auto items = pf::menuItems(menu);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].separator) continue;
        if (pf::HMENU sub = pf::getSubMenu(menu, static_cast<int>(i)))
            expectDistinctLetters(sub, where + " > " + items[i].text);
        const char letter = accessLetter(items[i].text);
        if (!letter) continue;
        const auto [it, fresh] = seen.emplace(letter, items[i].text);
        EXPECT_TRUE(fresh) << where << ": \"" << it->second << "\" and \"" << items[i].text << "\" share &" << letter;
    }
}

class MenuLettersTest : public GameTest {};

TEST_F(MenuLettersTest, AccessLettersAreTellTale) {
    const struct { const char* text; char letter; } cases[] = {
        {"元のサイズに戻す(&R)", 'R'}, {"やり直し(&y)\tR", 'Y'}, {"A&&B(&C)", 'C'}, {"バージョン情報...", 0}, {"&&", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(accessLetter(c.text), c.letter) << c.text;
}

TEST_F(MenuLettersTest, TheSystemMenuAsThePlayerSeesItHasNoSharedLetter) {
    start();
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));   // a board window: every item is there
    pf::HMENU system = pf::getSystemMenu(window, false);
    ASSERT_NE(system, nullptr);
    ASSERT_GT(pf::menuItems(system).size(), 7u) << "the game's own items are in it";
    expectDistinctLetters(system, "system menu");
}

// Every menu resource the script embeds, found by its line in the script.
TEST_F(MenuLettersTest, EveryMenuResourceHasNoSharedLetter) {
    const char* source = std::getenv("MOXBEL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream script(std::string(source) + "/resources/resources.txt");
    ASSERT_TRUE(script.good());
    int menus = 0;
    for (std::string line; std::getline(script, line);) {
        std::istringstream words(line);
        std::string type, name;
        if (!(words >> type >> name) || type != "Menu") continue;
        pf::HMENU menu = pf::loadMenu(pf::moduleHandle(), name.c_str());
        ASSERT_NE(menu, nullptr) << name;
        expectDistinctLetters(menu, name);
        pf::destroyMenu(menu);
        ++menus;
    }
    EXPECT_GE(menus, 1);
}

}  // namespace
