// The joystick calibration dialog on SDL's virtual joystick: one step per button press, a held
// button advancing once, the readouts, and OK handing the new record to the library.
#include <SDL.h>

#include <cstring>

#include "tests/app/game_fixture.h"
#include "tests/gml/calibration_axes.h"

using testgame::GameTest;

namespace {

// Drives the joystick dialog procedure with no user: a virtual SDL stick supplies axes and button
// 0, and WM_TIMER messages sent by hand stand in for the passing of time. The stick is attached
// before the game starts, so the library finds it. A test installs a driver that dialogBoxParam
// runs while the dialog is open; the driver feeds timer messages and ends with OK or Cancel. The
// outcome is then read from the dialog's result, the calibration step and the library's record.
class CalibrationTest : public GameTest {
protected:
    SDL_Joystick* stick = nullptr;
    int deviceIndex = -1;

    void SetUp() override {
        GameTest::SetUp();
        // Has to be set before SDL is initialised, or SDL may install its own SIGINT and SIGTERM
        // handlers in the test process.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        // Two axes, four buttons and no hats. The result is a device index, or negative on
        // failure.
        deviceIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 0);
        ASSERT_GE(deviceIndex, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(deviceIndex);
        ASSERT_NE(stick, nullptr);
        set(0, 0, false);
        start();
    }
    void TearDown() override {
        GameTest::TearDown();
        // TearDown runs even when an ASSERT ended SetUp early, so the stick may still be null and
        // the index -1. The open stick is closed before its device is detached.
        if (stick) SDL_JoystickClose(stick);
        if (deviceIndex >= 0) SDL_JoystickDetachVirtual(deviceIndex);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    // Stick position in SDL's range and button 0.
    void set(int x, int y, bool button) {
        // The callers stay within -32768 to 32767, so the narrowing to Sint16 loses nothing.
        SDL_JoystickSetVirtualAxis(stick, 0, static_cast<Sint16>(x));
        SDL_JoystickSetVirtualAxis(stick, 1, static_cast<Sint16>(y));
        SDL_JoystickSetVirtualButton(stick, 0, button ? 1 : 0);
    }
};

}  // namespace

TEST_F(CalibrationTest, StepsAdvanceOncePerPressAndOkAppliesTheRecord) {
    ASSERT_EQ(gmlHasJoystick(), 1);
    JoystickCalibration before{};
    gmlGetJoystickCalibration(&before);
    ASSERT_NE(before.buttonMask1, 0) << "the library maps joystick buttons to Button 1";

    // step and next are the step number and the instruction expected after the press, not before
    // it.
    struct Press { int x, y; int step; const char* next; };
    const Press presses[] = {
        {0, 0, 2, "ジョイスティックの左方向キーを押しながらボタンを押して下さい"},
        {-32768, 0, 3, "ジョイスティックの下方向キーを押しながらボタンを押して下さい"},
        {0, 32767, 4, "ジョイスティックの右方向キーを押しながらボタンを押して下さい"},
        {32767, 0, 5, "ジョイスティックの上方向キーを押しながらボタンを押して下さい"},
        {0, -32768, 6, "ジョイスティックの設定を決定する場合は、OKボタンを押して下さい"},
        {100, 100, 6, "ジョイスティックの設定を決定する場合は、OKボタンを押して下さい"},
    };
    // Proves that the driver ran; otherwise the expectations inside it could be skipped unnoticed.
    bool driven = false;
    pf::testSetDialogDriver([&](pf::HWND dlg, const char* name) {
        driven = true;
        EXPECT_STREQ(name, "JoyStickBox");
        EXPECT_EQ(getCalibrationStep(), 1);
        EXPECT_EQ(pf::getDlgItemText(dlg, IDC_JOY_TEXT), "ジョイスティックの方向キーを押さずにボタンを押して下さい");
        auto timer = [&] { pf::sendMessage(dlg, pf::WM_TIMER, JOY_DIALOG_TIMER_ID, 0); };
        for (const Press& p : presses) {
            set(p.x, p.y, false);
            // A timer tick with the button up comes first, so that the next tick sees a new press.
            // Without it the button held from the previous row would not advance the step.
            timer();
            set(p.x, p.y, true);
            timer();
            EXPECT_EQ(getCalibrationStep(), p.step);
            EXPECT_EQ(pf::getDlgItemText(dlg, IDC_JOY_TEXT), p.next);
            timer();   // still held: counts once
            timer();
            EXPECT_EQ(getCalibrationStep(), p.step) << "a held button advances one step only";
            // The readout shifts SDL's signed range to start at zero: -32768 shows as 0, 0 as
            // 32768 and 32767 as 65535.
            EXPECT_EQ(pf::getDlgItemText(dlg, IDC_JOY_X), "X=" + std::to_string(p.x + 32768));
            EXPECT_EQ(pf::getDlgItemText(dlg, IDC_JOY_Y), "Y=" + std::to_string(p.y + 32768));
        }
        set(0, 0, false);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
    });
    EXPECT_EQ(pf::dialogBoxParam(getInstance(), "JoyStickBox", window, joystickDialogProc, 0), 1);
    EXPECT_TRUE(driven);
    JoystickCalibration after{};
    gmlGetJoystickCalibration(&after);
    // These are the shifted positions of the first five presses. The sixth, at (100, 100), would
    // read 32868 and must leave no trace in the record.
    EXPECT_EQ(testgml::axesOf(after), (testgml::CalibrationAxes{.centerX = 32768, .centerY = 32768, .leftX = 0,
                                                                .rightX = 65535, .upY = 0, .downY = 65535}));
    EXPECT_EQ(after.buttonMask1, before.buttonMask1) << "the masks are never changed here";
    EXPECT_EQ(after.buttonMask4, before.buttonMask4);
}

TEST_F(CalibrationTest, CancelLeavesTheLibraryCalibration) {
    JoystickCalibration before{};
    gmlGetJoystickCalibration(&before);
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
        set(-32768, 0, true);
        // One tick is enough here: a button already down at the dialog's first tick counts as a
        // press.
        pf::sendMessage(dlg, pf::WM_TIMER, JOY_DIALOG_TIMER_ID, 0);
        EXPECT_EQ(getCalibrationStep(), 2);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDCANCEL, 0);
    });
    EXPECT_EQ(pf::dialogBoxParam(getInstance(), "JoyStickBox", window, joystickDialogProc, 0), 0);
    JoystickCalibration after{};
    gmlGetJoystickCalibration(&after);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);
}

// The step outlives the dialog; the whole game's reset puts it back to the first instruction.
TEST_F(CalibrationTest, TheGameResetForgetsTheStep) {
    pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
        set(0, 0, true);
        pf::sendMessage(dlg, pf::WM_TIMER, JOY_DIALOG_TIMER_ID, 0);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
    });
    pf::dialogBoxParam(getInstance(), "JoyStickBox", window, joystickDialogProc, 0);
    // Checked after the dialog has closed with OK, so the reset below has a step other than 1 to
    // undo.
    ASSERT_EQ(getCalibrationStep(), 2);
    resetWholeGame();
    EXPECT_EQ(getCalibrationStep(), 1);
}
