// The Extras dialog: opened by F7 and from the system menu during play, OK stores, Cancel not.
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "app/extra_commands.h"
#include "app/extras.h"
#include "tests/app/game_fixture.h"

using testgame::GameTest;
using testgame::readBytes;

namespace {

// These tests drive the Extras dialog through the real window procedure, from key or menu command
// to the stored file and the redrawn board. The set-up leaves each test in play on stage index 0,
// the state in which the dialog can open. A test first installs a driver, which runs while the
// dialog is open, sets boxes and ends it with a WM_COMMAND. Only then does it send the opening
// message, and afterwards it checks the options in memory, extras.ini, the game state or the
// screen's pixels.
class ExtrasDialogTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        start();
        ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    }
    std::string iniPath() const { return dir + "/" + EXTRAS_FILE_NAME; }
};

TEST_F(ExtrasDialogTest, OkStoresBothBoxesAndCancelChangesNothing) {
    // The rows run in order in one game, each starting from what the row before left. Each OK row
    // changes one value, from 0,0 to 1,0 to 1,1 to 0,1, so the saved file has to differ every
    // time.
    const struct {
        bool viaMenu;
        pf::WPARAM button;
        int dim, drags;
    } cases[] = {
        {false, pf::IDCANCEL, 0, 0},
        {true, pf::IDOK, 1, 0},
        {false, pf::IDOK, 1, 1},
        {true, pf::IDCANCEL, 1, 1},
        {false, pf::IDOK, 0, 1},
    };
    // What the boxes should show when the dialog next opens. Only an OK row moves these on, so
    // after a Cancel the same values are expected again.
    int dimBefore = 0, dragsBefore = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.viaMenu << " " << c.button);
        const auto fileBefore = readBytes(iniPath());
        const auto optionBefore = readBytes(dir + "/option.dat");
        int shown = 0, stateInside = -1;
        pf::testSetDialogDriver([&](pf::HWND dlg, const char* name) {
            ++shown;
            EXPECT_STREQ(name, "ExtrasBox");
            stateInside = getGameState();
            EXPECT_EQ(pf::getWindowText(dlg), "拡張設定");
            EXPECT_EQ(pf::isDlgButtonChecked(dlg, IDC_DIM_CLUES), unsigned(dimBefore));
            EXPECT_EQ(pf::isDlgButtonChecked(dlg, IDC_ONE_STATE_DRAGS), unsigned(dragsBefore));
            pf::checkDlgButton(dlg, IDC_DIM_CLUES, c.dim);
            pf::checkDlgButton(dlg, IDC_ONE_STATE_DRAGS, c.drags);
            tick(3);   // the flow idles meanwhile, as with the Options dialog
            EXPECT_EQ(getGameState(), STATE_OPTIONS_OPEN);
            pf::sendMessage(dlg, pf::WM_COMMAND, c.button, 0);
        });
        if (c.viaMenu) {
            pf::sendMessage(window, pf::WM_SYSCOMMAND, IDM_EXTRAS, 0);
        } else {
            // The shortcut only posts its command, so the dialog opens inside pumpMessages. The
            // menu command above is sent directly and has finished when sendMessage returns.
            pf::sendMessage(window, pf::WM_KEYDOWN, pf::VK_F7, 0);
            pf::sendMessage(window, pf::WM_KEYUP, pf::VK_F7, 0);
            pf::pumpMessages();
        }
        // The driver holds references to this pass's locals, so it must go before they do.
        pf::testClearModalHooks();
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(stateInside, STATE_OPTIONS_OPEN);
        EXPECT_EQ(getGameState(), STATE_PLAY);
        EXPECT_EQ(readBytes(dir + "/option.dat"), optionBefore);
        if (c.button == pf::IDOK) {
            dimBefore = c.dim;
            dragsBefore = c.drags;
            EXPECT_NE(readBytes(iniPath()), fileBefore);
        } else {
            EXPECT_EQ(readBytes(iniPath()), fileBefore);
        }
        EXPECT_EQ(isDimSatisfiedCluesOn(), dimBefore);
        EXPECT_EQ(isOneStateDragsOn(), dragsBefore);
        // What the file holds is what the next start reads.
        resetExtras();
        // The reset has put the values in memory back to their defaults, so a 1 found below can
        // only have come from the file. After the first row there is no file yet, and the defaults
        // 0 and 0 are expected.
        loadExtras();
        EXPECT_EQ(isDimSatisfiedCluesOn(), dimBefore);
        EXPECT_EQ(isOneStateDragsOn(), dragsBefore);
    }
}

TEST_F(ExtrasDialogTest, OutsidePlayTheCommandOpensNothing) {
    int shown = 0;
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
        ++shown;
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDCANCEL, 0);
    });
    for (int state : {STATE_TITLE_MENU, STATE_STAGE_INTRO, STATE_HINT, STATE_STAGE_CLEAR}) {
        setGameState(state);
        pf::sendMessage(window, pf::WM_SYSCOMMAND, IDM_EXTRAS, 0);
        EXPECT_EQ(handleShortcutKey(pf::WM_KEYDOWN, pf::VK_F7), 0) << state;
        // Runs anything the key or the menu might have posted, so that a late dialog would still
        // be counted in this state.
        pf::pumpMessages();
        EXPECT_EQ(getGameState(), state);
    }
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(std::filesystem::exists(iniPath()));
}

// Turning the dimmed clues on redraws the board at once: the clue of a finished row turns grey.
TEST_F(ExtrasDialogTest, OkRedrawsTheBoardWhenTheCluesChange) {
    int a = 0, b = 0;
    getClueDepth(&a, &b);
    const int doneRow = 2;
    const Picture& pic = currentPicture();
    // Fills just the cells the solution wants filled, which finishes the row. The cells are
    // written directly, without a click, so the board has to be redrawn by hand afterwards.
    for (int c = 0; c < pic.width; ++c)
        if (pic.solution[doneRow * pic.width + c] == pic.fillIndex) currentBoard().cells[doneRow * pic.width + c] = pic.fillIndex;
    redrawBoard(nullptr);
    // Collects the colour indexes in one 16 by 16 tile: the last clue column before the board,
    // level with the finished row. With a clue depth b of 5, the tile starts at y = (5 + 2) * 16 =
    // 112.
    auto inkAt = [&]() {
        int stride = 0;
        const std::uint8_t* px = gmlScreenPixels(&stride);
        std::set<int> colours;
        const int x0 = (a - 1) * 16, y0 = (b + doneRow) * 16;
        for (int y = y0; y < y0 + 16; ++y)
            for (int x = x0; x < x0 + 16; ++x) colours.insert(px[y * stride + x]);
        return colours;
    };
    EXPECT_EQ(inkAt().count(248), 0u);
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
        pf::checkDlgButton(dlg, IDC_DIM_CLUES, 1);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
    });
    pf::sendMessage(window, pf::WM_SYSCOMMAND, IDM_EXTRAS, 0);
    // Nothing here calls redrawBoard after the dialog, so the grey can only come from the redraw
    // that OK causes.
    EXPECT_EQ(inkAt().count(248), 1u);
    EXPECT_EQ(inkAt().count(0), 1u) << "the panel's black edge is still there";
}

// Dark fills, turned on in the dialog: a filled cell's inside turns black whatever the picture's
// fill colour, a mark's cross red, the panel edges stay; the reveal (picture mode) keeps the
// picture's colours; both new boxes are kept in extras.ini.
TEST_F(ExtrasDialogTest, DarkFillsAndTickRepeatBoxes) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(1));   // grey on grey
    const Picture& pic = currentPicture();
    // Black is index 0, so a picture that filled with 0 would look the same with dark fills on or
    // off.
    ASSERT_NE(pic.fillIndex, 0);
    int a = 0, b = 0;
    getClueDepth(&a, &b);
    // Counts the pixels of each colour in a cell, leaving out a border of `inset` pixels. An inset
    // of 3 leaves 10 by 10, hence the 100 expected for a plain inside; an inset of 1 leaves 14 by
    // 14 and takes in the panel's edges.
    auto colours = [&](int col, int row, int inset) {
        int stride = 0;
        const std::uint8_t* px = gmlScreenPixels(&stride);
        std::multiset<int> found;
        const int x0 = (a + col) * 16, y0 = (b + row) * 16;
        for (int y = y0 + inset; y < y0 + 16 - inset; ++y)
            for (int x = x0 + inset; x < x0 + 16 - inset; ++x) found.insert(px[y * stride + x]);
        return found;
    };
    const int fill = pic.fillIndex, mark = pic.fillIndex + 1;
    currentBoard().cells[1 * pic.width + 1] = static_cast<std::uint8_t>(fill);
    currentBoard().cells[1 * pic.width + 3] = static_cast<std::uint8_t>(mark);
    redrawBoard(nullptr);
    const auto setBoxes = [&](int dark, int tickRepeat) {
        pf::testSetDialogDriver([=](pf::HWND dlg, const char*) {
            pf::checkDlgButton(dlg, IDC_DARK_FILLS, dark);
            pf::checkDlgButton(dlg, IDC_TICK_REPEAT, tickRepeat);
            pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
        });
        pf::sendMessage(window, pf::WM_SYSCOMMAND, IDM_EXTRAS, 0);
        pf::testSetDialogDriver(nullptr);
    };
    // Off: the picture's fill colour inside, a black cross.
    EXPECT_EQ(colours(1, 1, 3).count(fill), 100u);
    EXPECT_GT(colours(3, 1, 3).count(0), 0u);
    EXPECT_EQ(colours(3, 1, 3).count(249), 0u);
    setBoxes(1, 1);
    EXPECT_EQ(isDarkFillsOn(), 1);
    EXPECT_EQ(isTickRepeatOn(), 1);
    // The option and the repeat flag are opposites: ticking the box turns the desktop's key repeat
    // off for the game, and clearing it below turns it on again.
    EXPECT_EQ(gmlDesktopRepeatOn(), 0) << "a held arrow steps every tick";
    EXPECT_EQ(colours(1, 1, 3).count(0), 100u) << "the filled cell is black inside";
    const auto cross = colours(3, 1, 3);
    EXPECT_GT(cross.count(249), 0u) << "the mark's cross is red";
    EXPECT_EQ(cross.count(0), 0u);
    const auto edges = colours(3, 1, 1);
    EXPECT_GT(edges.count(0), 0u) << "the panel's dark edges are still there";
    EXPECT_GT(edges.count(255), 0u) << "and its light ones";
    drawBoard(nullptr, 1);   // the reveal
    EXPECT_EQ(colours(1, 1, 3).count(fill), 100u) << "the picture keeps its own colour";
    // In picture mode the marked cell is one plain colour with no cross, so all 100 inside pixels
    // carry the mark's index.
    EXPECT_EQ(colours(3, 1, 3).count(mark), 100u);
    const auto ini = readBytes(iniPath());
    const std::string text(ini.begin(), ini.end());
    EXPECT_NE(text.find("darkFills=1\n"), std::string::npos);
    EXPECT_NE(text.find("tickRepeat=1\n"), std::string::npos);
    // Leaves the reveal and returns to the normal board before the boxes are cleared.
    redrawBoard(nullptr);
    setBoxes(0, 0);
    EXPECT_EQ(gmlDesktopRepeatOn(), 1);
    EXPECT_EQ(colours(1, 1, 3).count(fill), 100u) << "off again: the picture's fill colour";
}

// extras.ini made read-only: OK says so in the settings' warning box, owned by the dialog, and the
// extras hold until the game ends while the file stays as it was.
TEST_F(ExtrasDialogTest, OkThatCannotSaveWarnsAndTheExtrasStillHold) {
    const std::vector<unsigned char> file = {'z', 'o', 'o', 'm', '=', '1', '\n'};
    testgame::writeBytes(iniPath(), file);
    chmod(iniPath().c_str(), 0444);
    pf::HWND extras = nullptr;
    // The warning appears while OK is still being handled, inside the sendMessage below, so its
    // answer has to be queued beforehand.
    pf::testQueueMessageBoxAnswer(pf::IDOK);
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
        extras = dlg;
        pf::checkDlgButton(dlg, IDC_DIM_CLUES, 1);
        pf::checkDlgButton(dlg, IDC_ONE_STATE_DRAGS, 1);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
    });
    pf::sendMessage(window, pf::WM_SYSCOMMAND, IDM_EXTRAS, 0);
    const auto log = pf::testTakeMessageBoxLog();
    pf::testClearModalHooks();
    // Stops the test here if the count is wrong, because the lines below index log[0].
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "設定の保存に失敗しました。\n変更した設定は、ゲームを終了するまで有効です。");
    EXPECT_EQ(log[0].caption, "拡張設定");
    EXPECT_EQ(log[0].type, pf::MB_OK | pf::MB_ICONWARNING);
    EXPECT_EQ(log[0].owner, extras) << "owned by the Extras dialog";
    EXPECT_EQ(getGameState(), STATE_PLAY);
    EXPECT_EQ(isDimSatisfiedCluesOn(), 1);
    EXPECT_EQ(isOneStateDragsOn(), 1);
    EXPECT_EQ(readBytes(iniPath()), file);
    // A save that works again says nothing.
    chmod(iniPath().c_str(), 0644);
    // Leaves the boxes alone and only presses OK. The file still changes, because a save adds the
    // keys that the single zoom line lacks.
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) { pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0); });
    pf::sendMessage(window, pf::WM_SYSCOMMAND, IDM_EXTRAS, 0);
    EXPECT_TRUE(pf::testTakeMessageBoxLog().empty());
    pf::testClearModalHooks();
    EXPECT_NE(readBytes(iniPath()), file);
}

}  // namespace
