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
            pf::sendMessage(window, pf::WM_KEYDOWN, pf::VK_F7, 0);
            pf::sendMessage(window, pf::WM_KEYUP, pf::VK_F7, 0);
            pf::pumpMessages();
        }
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
    for (int c = 0; c < pic.width; ++c)
        if (pic.solution[doneRow * pic.width + c] == pic.fillIndex) currentBoard().cells[doneRow * pic.width + c] = pic.fillIndex;
    redrawBoard(nullptr);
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
    EXPECT_EQ(inkAt().count(248), 1u);
    EXPECT_EQ(inkAt().count(0), 1u) << "the panel's black edge is still there";
}

// extras.ini made read-only: OK says so in the settings' warning box, owned by the dialog, and the
// extras hold until the game ends while the file stays as it was.
TEST_F(ExtrasDialogTest, OkThatCannotSaveWarnsAndTheExtrasStillHold) {
    const std::vector<unsigned char> file = {'z', 'o', 'o', 'm', '=', '1', '\n'};
    testgame::writeBytes(iniPath(), file);
    chmod(iniPath().c_str(), 0444);
    pf::HWND extras = nullptr;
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
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) { pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0); });
    pf::sendMessage(window, pf::WM_SYSCOMMAND, IDM_EXTRAS, 0);
    EXPECT_TRUE(pf::testTakeMessageBoxLog().empty());
    pf::testClearModalHooks();
    EXPECT_NE(readBytes(iniPath()), file);
}

}  // namespace
