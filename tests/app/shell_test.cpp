// Start-up, its failures, and the window procedure's routing that depends on the state.
#include <algorithm>

#include "tests/app/game_fixture.h"

using testgame::GameTest;

namespace {

// Checks the window the fixture makes, the start-up step and the state-dependent routing of window
// messages. Tests that need a running game call start() first; the others work on the hidden
// window before the library is ready, or run the start-up step themselves. Messages go through the
// real window procedure, and the results are read back from the game state, the screen surface and
// the message box log. Box answers must be queued before the call that opens the box.
class ShellTest : public GameTest {};

// Zeroes both outputs first, so a size query that writes nothing gives 0 x 0 instead of the
// callers' uninitialised values.
void screenSize(int* w, int* h) {
    *w = *h = 0;
    gmlGetScreenSize(w, h);
}

}  // namespace

TEST_F(ShellTest, WindowHasItsClientSizeCaptionAndAboutItem) {
    pf::Rect client;
    ASSERT_TRUE(pf::getClientRect(window, &client));
    EXPECT_EQ(client.right - client.left, 512);
    EXPECT_EQ(client.bottom - client.top, 384);
    EXPECT_EQ(pf::getWindowText(window), "Moxbel");
    // The mask keeps the caption, system menu, sizing frame, minimise and maximise bits. 0xCA
    // leaves the sizing frame and the maximise box unset.
    EXPECT_EQ(static_cast<std::uint32_t>(pf::getWindowLong(window, pf::GWL_STYLE)) & 0x00CF0000u, 0x00CA0000u);
    EXPECT_FALSE(pf::isWindowVisible(window));
    bool about = false, tasklist = false;
    for (const auto& item : pf::menuItems(pf::getSystemMenu(window, false))) {
        if (item.id == IDM_ABOUT) about = item.text == "バージョン情報...";
        if (item.id == pf::SC_TASKLIST) tasklist = true;
    }
    EXPECT_TRUE(about);
    EXPECT_FALSE(tasklist);
}

TEST_F(ShellTest, StartUpReachesTheBootStateWithTheDefaultPalette) {
    start();
    EXPECT_EQ(getGameState(), STATE_BOOT);
    EXPECT_TRUE(gmlIsReady());
    EXPECT_TRUE(pf::testTakeMessageBoxLog().empty());
    const void* handle = nullptr;
    const LogPalette* palette = gmlFindResource("DEFAULT", &handle);
    ASSERT_NE(palette, nullptr);
    const PaletteEntry& e = palette->palPalEntry[249];
    // Packs the entry as 0x00RRGGBB. Entry 249 of the default palette is pure red, FF0000, so
    // swapped red and blue channels would show up here.
    std::uint32_t rgb = (std::uint32_t(e.peRed) << 16) | (std::uint32_t(e.peGreen) << 8) | e.peBlue;
    EXPECT_EQ(gmlScreenColors()[249], rgb);
}

// The music list is read even without a music device, so its absence always fails the start.
TEST_F(ShellTest, FailingStartUpStepShowsOneBoxAndNeverShowsTheWindow) {
    // An empty stand-in hides the embedded list.
    pf::testAddResource("Midi", "MUSIC", {});
    ASSERT_EQ(pf::findResource("Midi", "MUSIC").data, nullptr);

    // The start-up step on the fixture's hidden window.
    pf::testQueueMessageBoxAnswer(pf::IDOK);
    EXPECT_EQ(startGame(), 0);
    auto log = pf::testTakeMessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].caption, "エラー");
    EXPECT_EQ(log[0].text, gmlErrorMessage(GML_E_RESOURCE));
    EXPECT_EQ(log[0].owner, window);
    EXPECT_FALSE(pf::isWindowVisible(window));
    gmlTerm();

    // The whole entry point: exit code 0, one box, and the window it made is gone unshown.
    pf::testQueueMessageBoxAnswer(pf::IDOK);
    pf::testQueueMessageBoxAnswer(pf::IDOK);   // a second box would be answered, and counted
    EXPECT_EQ(winMain(pf::moduleHandle(), pf::moduleHandle(), "", pf::SW_SHOWNORMAL), 0);
    EXPECT_EQ(pf::testTakeMessageBoxLog().size(), 1u);
    EXPECT_EQ(getMainWindow(), nullptr);
    EXPECT_FALSE(gmlIsReady());
    // The entry point left no main window registered, so the fixture's own is put back.
    setMainWindow(window);
    pf::resetQuit();
    pf::testRemoveResource("Midi", "MUSIC");
    EXPECT_NE(pf::findResource("Midi", "MUSIC").data, nullptr);
}

TEST_F(ShellTest, TimerIdOtherThanOneDoesNothing) {
    start();
    pf::sendMessage(window, pf::WM_TIMER, 2, 0);
    EXPECT_EQ(getGameState(), STATE_BOOT);
    // 0x10002 has 2 in its low 16 bits and is refused; 0x10001 has 1 and steps the game from boot
    // to the company logo.
    EXPECT_EQ(stepGame(0x10002), 0);
    EXPECT_EQ(stepGame(0x10001), 1) << "only the low 16 bits name the timer";
    EXPECT_EQ(getGameState(), STATE_COMPANY_LOGO);
}

TEST_F(ShellTest, SizeMessagesByState) {
    start();
    struct Case { int state; bool resizes; bool clears; };
    const Case cases[] = {
        {STATE_COMPANY_LOGO, false, false}, {STATE_TITLE_SCROLL, false, false},
        {STATE_TITLE_MENU, false, false},   {STATE_ENDING, false, false},
        {STATE_FINISHED, false, false},     {STATE_ENDING_PREP, true, true},
        {STATE_PLAY, true, false},          {STATE_STAGE_CLEAR, true, false},
    };
    for (const Case& c : cases) {
        // Each case starts from 512 x 384 again, because a resizing state leaves 600 x 420 behind.
        // The 77 in the first pixel tells an untouched surface from a cleared one.
        gmlResizeScreen(512, 384);
        int stride = 0;
        gmlScreenPixelsMutable(&stride)[0] = 77;
        setGameState(c.state);
        pf::sendMessage(window, pf::WM_SIZE, pf::SIZE_RESTORED, pf::makeLParam(600, 420));
        int w, h;
        screenSize(&w, &h);
        EXPECT_EQ(w, c.resizes ? 600 : 512) << c.state;
        EXPECT_EQ(h, c.resizes ? 420 : 384) << c.state;
        if (c.clears) {
            EXPECT_EQ(gmlScreenPixels(&stride)[0], 0) << c.state;
        }
        // Play and stage clear resize without clearing, so neither branch checks their pixel.
        if (!c.resizes) {
            EXPECT_EQ(gmlScreenPixels(&stride)[0], 77) << c.state;
        }
    }
    // Minimising never resizes the surface.
    gmlResizeScreen(512, 384);
    // Play does resize on a restore, so an unchanged size here must come from the minimise code.
    setGameState(STATE_PLAY);
    pf::sendMessage(window, pf::WM_SIZE, pf::SIZE_MINIMIZED, pf::makeLParam(0, 0));
    int w, h;
    screenSize(&w, &h);
    EXPECT_EQ(w, 512);
    EXPECT_EQ(h, 384);
}

TEST_F(ShellTest, MessagesBeforeTheLibraryIsReadyGoToTheDefault) {
    ASSERT_FALSE(gmlIsReady());
    setGameState(STATE_PLAY);
    pf::sendMessage(window, pf::WM_SIZE, pf::SIZE_RESTORED, pf::makeLParam(600, 420));
    pf::sendMessage(window, pf::WM_TIMER, GAME_TIMER_ID, 0);
    pf::sendMessage(window, pf::WM_KEYDOWN, pf::VK_F4, 0);
    pf::pumpMessages();
    EXPECT_EQ(getGameState(), STATE_PLAY) << "no tick ran";
    EXPECT_TRUE(pf::testTakeMessageBoxLog().empty()) << "no shortcut ran";
}
