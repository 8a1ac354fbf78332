// The zoom choice on a 1920 x 1080 screen: auto gives 2, a fixed choice is held to what the
// screen can show, a step refits the board window as a stage set-up does, and the choice lives in
// extras.ini and the Extras dialog.
#include "app/zoom.h"

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include "app/extra_commands.h"
#include "app/extras.h"
#include "tests/app/game_fixture.h"

namespace {

class ZoomChoiceTest : public testgame::GameTest {
protected:
    std::string extrasFile() {
        std::ifstream in(dir + "/" + EXTRAS_FILE_NAME, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    pf::Rect client() {
        pf::Rect r;
        pf::getClientRect(window, &r);
        return r;
    }
};

TEST_F(ZoomChoiceTest, AutoFitsTheOpeningWindowToThreeQuartersOfTheScreen) {
    start();
    ASSERT_EQ(zoomChoice(), ZOOM_AUTO);
    EXPECT_EQ(pf::getZoom(window), 2);
    EXPECT_EQ(client().right, 512);
    EXPECT_EQ(client().bottom, 384);
    EXPECT_EQ(pf::getSystemMetrics(pf::SM_CXSCREEN), 960);
    EXPECT_EQ(pf::getSystemMetrics(pf::SM_CYSCREEN), 540);
    struct Case { int choice, zoom; };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{5, 2}, Case{ZOOM_AUTO, 2}, Case{-3, 2}}) {
        setZoomChoice(c.choice);
        applyZoomChoice(window);
        EXPECT_EQ(pf::getZoom(window), c.zoom) << "choice " << c.choice;
        EXPECT_EQ(client().right, 512) << "the opening window keeps its 512 x 384 game pixels";
    }
}

TEST_F(ZoomChoiceTest, AStepRefitsTheLastBoardToTheScreenTheGameSees) {
    start();
    setOptions(0, 0, 1);
    // A fixed 2: auto would show this board whole at 1.
    setZoomChoice(2);
    applyZoomChoice(window);
    enterPlay(19);
    int lo = 0, hi = 0;
    // At 2x the game sees 960 x 540: the whole width (768), the height less a bar, 13 rows to scroll.
    EXPECT_EQ(client().right, 768);
    EXPECT_EQ(client().bottom, 540 - pf::getSystemMetrics(pf::SM_CYHSCROLL));
    pf::getScrollRange(window, pf::SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 13);
    EXPECT_TRUE(pf::isScrollBarEnabled(window, pf::SB_VERT));
    EXPECT_FALSE(pf::isScrollBarEnabled(window, pf::SB_HORZ));

    stepZoom(window, -1);
    EXPECT_EQ(pf::getZoom(window), 1);
    EXPECT_EQ(zoomChoice(), 1);
    EXPECT_NE(extrasFile().find("\nzoom=1\n"), std::string::npos) << "a step is stored with the extras";
    EXPECT_EQ(client().bottom, 720) << "fitted again to the whole board";
    EXPECT_FALSE(pf::isScrollBarEnabled(window, pf::SB_VERT));

    stepZoom(window, +1);
    EXPECT_EQ(pf::getZoom(window), 2);
    EXPECT_NE(extrasFile().find("\nzoom=2\n"), std::string::npos);
    EXPECT_EQ(client().bottom, 540 - pf::getSystemMetrics(pf::SM_CYHSCROLL));
    pf::getScrollRange(window, pf::SB_VERT, &lo, &hi);
    EXPECT_EQ(hi, 13);
    stepZoom(window, +1);
    EXPECT_EQ(pf::getZoom(window), 2) << "3x would not fit 512 x 384 on this screen";
}

TEST_F(ZoomChoiceTest, ExtrasFileHoldsAutoOrAFixedZoom) {
    struct Case { const char* file; int choice; };
    for (const Case& c : {Case{"zoom=3\n", 3}, Case{"zoom=auto\n", ZOOM_AUTO}, Case{"zoom=0\n", ZOOM_AUTO},
                          Case{"zoom=9\n", ZOOM_AUTO}, Case{"zoom=Auto\n", ZOOM_AUTO}, Case{"zoom=1\n", 1},
                          Case{"zoom=8\n", 8},
                          Case{"", ZOOM_AUTO}}) {
        SCOPED_TRACE(c.file);
        setZoomChoice(2);   // a load starts from the default
        testgame::writeBytes(dir + "/" + EXTRAS_FILE_NAME, std::vector<unsigned char>(c.file, c.file + std::strlen(c.file)));
        loadExtras();
        EXPECT_EQ(zoomChoice(), c.choice);
    }
    setZoomChoice(ZOOM_AUTO);
    ASSERT_EQ(saveExtras(), 1);
    EXPECT_NE(extrasFile().find("\nzoom=auto\n"), std::string::npos);
    for (int z : {4, pf::MAX_ZOOM}) {
        setZoomChoice(z);
        EXPECT_EQ(zoomChoice(), z);
        ASSERT_EQ(saveExtras(), 1);
        setZoomChoice(ZOOM_AUTO);
        loadExtras();
        EXPECT_EQ(zoomChoice(), z) << "a chosen zoom comes back";
    }
}

// The dialog: "-" leaves auto for a fixed zoom one step down; OK zooms the window at once.
TEST_F(ZoomChoiceTest, TheExtrasDialogChoosesAutoOrAFixedZoom) {
    start();
    setOptions(0, 0, 0);
    enterPlay(0);
    ASSERT_EQ(pf::getZoom(window), 2);
    std::string shown;
    unsigned autoBefore = 9, autoAfter = 9;
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
        autoBefore = pf::isDlgButtonChecked(dlg, IDC_ZOOM_AUTO);
        pf::sendMessage(dlg, pf::WM_COMMAND, IDC_ZOOM_OUT, 0);
        pf::sendMessage(dlg, pf::WM_COMMAND, IDC_ZOOM_OUT, 0);   // 1 is the least
        shown = pf::getDlgItemText(dlg, IDC_ZOOM_TEXT);
        autoAfter = pf::isDlgButtonChecked(dlg, IDC_ZOOM_AUTO);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
    });
    ASSERT_TRUE(handleExtraCommand(IDM_EXTRAS));
    EXPECT_EQ(autoBefore, 1u);
    EXPECT_EQ(autoAfter, 0u);
    EXPECT_EQ(shown, "1 倍");
    EXPECT_EQ(zoomChoice(), 1);
    EXPECT_EQ(pf::getZoom(window), 1);
    EXPECT_NE(extrasFile().find("\nzoom=1\n"), std::string::npos);

    // Back to auto: ticking it shows what auto gives here.
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
        pf::checkDlgButton(dlg, IDC_ZOOM_AUTO, 1);
        pf::sendMessage(dlg, pf::WM_COMMAND, IDC_ZOOM_AUTO, 0);
        shown = pf::getDlgItemText(dlg, IDC_ZOOM_TEXT);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
    });
    ASSERT_TRUE(handleExtraCommand(IDM_EXTRAS));
    EXPECT_EQ(shown, "2 倍");
    EXPECT_EQ(zoomChoice(), ZOOM_AUTO);
    EXPECT_EQ(pf::getZoom(window), 2);
    pf::testSetDialogDriver(nullptr);
}

// A zoom larger than this screen allows (2 here) is the player's choice for a larger screen: OK
// with the zoom controls untouched keeps it in extras.ini, with the rest of the file.
TEST_F(ZoomChoiceTest, ExtrasOkKeepsAZoomTheScreenCannotShow) {
    const std::string file = "# mine\nzoom=8\nfromANewerVersion=1\n";
    testgame::writeBytes(dir + "/" + EXTRAS_FILE_NAME, std::vector<unsigned char>(file.begin(), file.end()));
    start();
    ASSERT_EQ(zoomChoice(), 8);
    enterPlay(0);
    EXPECT_EQ(pf::getZoom(window), 2);
    std::string shown;
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
        shown = pf::getDlgItemText(dlg, IDC_ZOOM_TEXT);
        pf::checkDlgButton(dlg, IDC_DIM_CLUES, 1);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
    });
    ASSERT_TRUE(handleExtraCommand(IDM_EXTRAS));
    pf::testSetDialogDriver(nullptr);
    EXPECT_EQ(shown, "2 倍") << "the dialog shows the zoom the screen gives";
    EXPECT_EQ(zoomChoice(), 8);
    EXPECT_EQ(pf::getZoom(window), 2);
    EXPECT_EQ(extrasFile(), "# mine\nzoom=8\nfromANewerVersion=1\ndimSatisfiedClues=1\noneStateDrags=0\n"
                           "language=auto\nshowClock=0\ntickRepeat=0\ndarkFills=0\n");
}

// extras.ini made read-only: a step of + or − says nothing, yet holds for the rest of the run
// (a new stage, the Extras dialog opened and cancelled), and the file stays as it was.
TEST_F(ZoomChoiceTest, AStepThatCannotBeSavedStillHolds) {
    const std::string file = "zoom=2\n";
    testgame::writeBytes(dir + "/" + EXTRAS_FILE_NAME, std::vector<unsigned char>(file.begin(), file.end()));
    chmod((dir + "/" + EXTRAS_FILE_NAME).c_str(), 0444);
    start();
    setOptions(0, 0, 1);
    enterPlay(0);
    ASSERT_EQ(pf::getZoom(window), 2);
    stepZoom(window, -1);
    EXPECT_EQ(pf::getZoom(window), 1);
    EXPECT_TRUE(pf::testTakeMessageBoxLog().empty()) << "a step shows no box";
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) { pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDCANCEL, 0); });
    ASSERT_TRUE(handleExtraCommand(IDM_EXTRAS));
    pf::testSetDialogDriver(nullptr);
    enterPlay(1);
    applyZoomChoice(window);
    EXPECT_EQ(zoomChoice(), 1);
    EXPECT_EQ(pf::getZoom(window), 1);
    EXPECT_EQ(extrasFile(), file);
}

}  // namespace
