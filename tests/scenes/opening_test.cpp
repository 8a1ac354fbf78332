// The company logo, the title slide and the title menu, on the real surface.
#include <algorithm>

#include "tests/app/game_fixture.h"
#include "tests/scenes/surface.h"

using testgame::GameTest;
using testgame::snapshot;

namespace {

class OpeningTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start();
    }
    // Runs the scene of `state` from its entry.
    void enter(int state) {
        setGameState(state);
        setScenePhase(PHASE_ENTER);
        tick();
    }
    // The title menu's buttons: x 216, tops 204, 230, 256, 282, 80 x 24.
    pf::LPARAM buttonPoint(int i) { return pf::makeLParam(216 + 40, 204 + (i - 1) * 26 + 12); }
    void press(pf::WPARAM keys, pf::LPARAM at) { pf::sendMessage(window, pf::WM_LBUTTONDOWN, keys, at); }
    void move(pf::WPARAM keys, pf::LPARAM at) { pf::sendMessage(window, pf::WM_MOUSEMOVE, keys, at); }
    void release(pf::LPARAM at) { pf::sendMessage(window, pf::WM_LBUTTONUP, 0, at); }
};

// The brightness a palette channel shows at a level, as the fade applies it.
int faded(int channel, int level) { return std::max(0, channel + level); }

}  // namespace

TEST_F(OpeningTest, CompanyLogoFadesInHoldsFadesOutIn104Ticks) {
    const void* handle = nullptr;
    const LogPalette* palette = gmlFindResource("DEFAULT", &handle);
    ASSERT_NE(palette, nullptr);
    // A bright animatable entry, so every step of the fade shows.
    int entry = 10;
    for (int i = 10; i < 246; ++i)
        if (palette->palPalEntry[i].peRed > palette->palPalEntry[entry].peRed) entry = i;
    const int base = palette->palPalEntry[entry].peRed;
    ASSERT_GT(base, 200);
    auto red = [&] { return static_cast<int>((gmlScreenColors()[entry] >> 16) & 0xFF); };

    int stride = 0;
    gmlScreenPixelsMutable(&stride)[0] = 99;
    enter(STATE_COMPANY_LOGO);
    EXPECT_EQ(gmlScreenPixels(&stride)[0], 0) << "cleared to colour 0 at entry";
    EXPECT_EQ(red(), 0) << "black at entry";
    for (int t = 1; t <= 104; ++t) {
        int level;
        if (t <= 26) level = std::min(0, -255 + 10 * t);
        else if (t <= 52) level = 0;
        else if (t <= 78) level = std::max(-255, -10 * (t - 52));
        else level = -255;
        tick();
        if (t < 104) {
            ASSERT_EQ(getGameState(), STATE_COMPANY_LOGO) << t;
            ASSERT_EQ(red(), faded(base, level)) << "tick " << t;
        }
    }
    EXPECT_EQ(getGameState(), STATE_TITLE_SCROLL);
    EXPECT_EQ(red(), base) << "normal colours once the scene is done";
    auto screen = testgame::wholeScreen();
    EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](std::uint8_t p) { return p == 0; }));
    EXPECT_EQ(gmlCharacterCount(), 0);
}

// Only the animatable colours fade; a pixel in a fixed colour would stay lit on the dark screen.
// The logo scene is the one fade of the game: every tick of it, from its entry to its end, shows
// only fading colours or the black background, and at the darkest levels the window is all black.
TEST_F(OpeningTest, EverythingOnScreenDuringTheLogoFadeFades) {
    auto badPixels = [] {
        auto screen = testgame::wholeScreen();
        return std::count_if(screen.begin(), screen.end(), [](std::uint8_t p) { return p != 0 && (p < 10 || p > 245); });
    };
    auto litPixels = [] {
        auto screen = testgame::wholeScreen();
        const std::uint32_t* colors = gmlScreenColors();
        return std::count_if(screen.begin(), screen.end(), [&](std::uint8_t p) { return colors[p] != 0; });
    };
    enter(STATE_COMPANY_LOGO);
    EXPECT_GT(gmlCharacterCount(), 0) << "the logo is on screen";
    EXPECT_EQ(badPixels(), 0) << "at entry";
    EXPECT_EQ(litPixels(), 0) << "black before the fade-in";
    for (int t = 1; getGameState() == STATE_COMPANY_LOGO && t < 200; ++t) {
        tick();
        ASSERT_EQ(badPixels(), 0) << "tick " << t;
        if (t >= 78) {
            ASSERT_EQ(litPixels(), 0) << "the dark pause, tick " << t;
        }
    }
    EXPECT_EQ(getGameState(), STATE_TITLE_SCROLL);
}

TEST_F(OpeningTest, TitleSlidesInNineteenTicksToWhereTheMenuDrawsIt) {
    enter(STATE_TITLE_SCROLL);
    auto title = [] { return snapshot(120, 40, 272, 112); };
    std::vector<std::uint8_t> afterEach;
    for (int t = 1; t <= 19; ++t) {
        tick();
        ASSERT_EQ(getGameState(), STATE_TITLE_SCROLL) << t;
    }
    auto slid = title();
    auto above = snapshot(120, 32, 272, 8);
    tick();
    EXPECT_EQ(getGameState(), STATE_TITLE_MENU) << "the scene ends on the tick after the last move";
    EXPECT_EQ(title(), slid) << "the last tick draws nothing";
    EXPECT_EQ(gmlCharacterCount(), 0);
    tick();   // the menu enters and draws its title
    EXPECT_EQ(title(), slid);
    EXPECT_EQ(snapshot(120, 32, 272, 8), above) << "the map above the title, untouched";
}

TEST_F(OpeningTest, TitleMenuKeyboardSelection) {
    enter(STATE_TITLE_MENU);
    struct Step { std::uint16_t bits; int selection; };
    const Step steps[] = {
        {PAD_DOWN, 1}, {PAD_UP, 4}, {PAD_DOWN, 1}, {PAD_RIGHT, 2}, {PAD_LEFT, 1}, {PAD_LEFT, 4},
        {PAD_DOWN, 1}, {0, 1}, {PAD_BUTTON2, 1}, {PAD_BUTTON4, 1},
    };
    for (const Step& s : steps) {
        gmlSetInput(s.bits);
        tick();
        EXPECT_EQ(getMenuSelection(), s.selection) << s.bits;
        EXPECT_EQ(getGameState(), STATE_TITLE_MENU) << "Enter (button 4) never confirms";
    }
    // Up first: from nothing it goes to Quit.
    resetOpening();
    enter(STATE_TITLE_MENU);
    gmlSetInput(PAD_UP);
    tick();
    EXPECT_EQ(getMenuSelection(), 4);
}

TEST_F(OpeningTest, TitleMenuConfirmations) {
    struct Case { int selection; int state; int phase; };
    const Case cases[] = {
        {0, STATE_TITLE_MENU, SCENE_CONTINUE}, {1, STATE_NEW_GAME, PHASE_ENTER},
        {2, STATE_CONTINUE_GAME, PHASE_ENTER}, {3, STATE_TITLE_OPTIONS, SCENE_CONTINUE},
        {4, STATE_QUIT_GAME, PHASE_ENTER},
    };
    for (const Case& c : cases) {
        resetOpening();
        enter(STATE_TITLE_MENU);
        if (c.selection) drawTitleMenu(c.selection, 0);
        auto highlighted = snapshot(216, 204, 80, 24 * 4 + 6);
        gmlSetInput(PAD_BUTTON1);
        tick();
        EXPECT_EQ(getGameState(), c.state) << c.selection;
        EXPECT_EQ(getScenePhase(), c.phase) << c.selection;
        EXPECT_EQ(gmlGetInput(), 0) << c.selection;
        if (c.phase == PHASE_ENTER) {
            EXPECT_EQ(gmlCharacterCount(), 0);
            EXPECT_NE(snapshot(216, 204, 80, 24 * 4 + 6), highlighted) << "the pressed button stays on screen";
        } else {
            EXPECT_EQ(snapshot(216, 204, 80, 24 * 4 + 6), highlighted) << "nothing drawn";
            EXPECT_EQ(getMenuSelection(), c.selection);
        }
        gmlFreeCharacters();
        gmlFreeMap();
    }
}

TEST_F(OpeningTest, TitleMenuMouse) {
    enter(STATE_TITLE_MENU);
    auto buttons = [] { return snapshot(216, 204, 80, 24 * 4 + 6); };
    auto plain = buttons();
    // Pressing on Continue draws it pressed.
    press(pf::MK_LBUTTON, buttonPoint(2));
    EXPECT_EQ(getMenuSelection(), 2);
    auto pressedLook = buttons();
    EXPECT_NE(pressedLook, plain);
    // Moving off every button while held selects nothing; the gap between buttons holds none.
    move(pf::MK_LBUTTON, pf::makeLParam(216 + 40, 204 + 24 + 1));
    EXPECT_EQ(getMenuSelection(), 0);
    EXPECT_EQ(buttons(), plain);
    move(pf::MK_LBUTTON, buttonPoint(2));
    EXPECT_EQ(buttons(), pressedLook);
    // Releasing over it highlights it and confirms on the next tick.
    release(buttonPoint(2));
    EXPECT_EQ(getMenuSelection(), 2);
    EXPECT_NE(buttons(), pressedLook);
    EXPECT_NE(buttons(), plain);
    EXPECT_EQ(gmlGetInput(), PAD_BUTTON1);
    tick();
    EXPECT_EQ(getGameState(), STATE_CONTINUE_GAME);
}

TEST_F(OpeningTest, TitleMenuReleaseOverNothingConfirmsNothing) {
    enter(STATE_TITLE_MENU);
    // A move without a button highlights; with both buttons it is not a press.
    move(0, buttonPoint(3));
    EXPECT_EQ(getMenuSelection(), 3);
    auto highlighted = snapshot(216, 204, 80, 24 * 4 + 6);
    move(pf::MK_LBUTTON | pf::MK_RBUTTON, buttonPoint(3));
    EXPECT_EQ(snapshot(216, 204, 80, 24 * 4 + 6), highlighted);
    press(pf::MK_LBUTTON, buttonPoint(3));
    move(pf::MK_LBUTTON, pf::makeLParam(5, 5));
    release(pf::makeLParam(5, 5));   // the look changes from (0, pressed): Button 1 with nothing selected
    EXPECT_EQ(getMenuSelection(), 0);
    EXPECT_EQ(gmlGetInput(), PAD_BUTTON1);
    tick();
    EXPECT_EQ(getGameState(), STATE_TITLE_MENU) << "the confirmation does nothing";
    EXPECT_EQ(gmlGetInput(), 0);
    release(pf::makeLParam(5, 5));   // the look does not change: nothing is confirmed
    EXPECT_EQ(gmlGetInput(), 0);
    // Every entry draws the buttons unselected, whatever an earlier visit left.
    drawTitleMenu(2, 1);
    gmlFreeCharacters();
    gmlFreeMap();
    enter(STATE_TITLE_MENU);
    EXPECT_EQ(getMenuSelection(), 0);
    EXPECT_EQ(drawTitleMenu(0, 0), 0);
}
