/*
 * Checks how key messages and joystick positions turn into the pad bits the game reads. The
 * keyboard tests feed messages to the library and compare the reads that follow; the joystick
 * tests attach a virtual SDL device, move it and poll it. Keyboard state is global and outlives a
 * test, so each keyboard test installs a key table before it checks anything, which also empties
 * the set. SDL_MAIN_HANDLED has to be defined ahead of SDL.h to keep SDL from replacing main, and
 * the joystick fixture then calls SDL_SetMainReady itself.
 */
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "gml/gml.h"
#include "tests/gml/calibration_axes.h"

namespace {

using pf::WM_KEYDOWN;
using pf::WM_KEYUP;

// Besides key messages a sequence may hold the game's read of the set, a focus change or a
// setter call, as they happen between two ticks.
constexpr unsigned READ = 0, SET = 1;
// msg is a window message or one of the two pseudo messages above. code is the virtual key for key
// messages and the new set for SET; READ and the focus messages leave it at 0.
struct Key {
    unsigned msg, code;
};
struct KeyCase {
    const char* name;
    std::vector<Key> keys;
    // Also what a peek just before that read must return.
    std::uint16_t want;    // the next read
    std::uint16_t then;    // the read after it
};

TEST(Keyboard, KeySequences) {
    // Of two opposite directions the later press wins and removes the earlier one for good: after
    // down, up and the release of up, the result is 0 although down was never released. A key and
    // its keypad twin share one bit, so releasing keypad 7 ends a press of space. A tap pending
    // between reads is dropped by a focus change or by the setter.
    const KeyCase cases[] = {
        {"up while down held", {{WM_KEYDOWN, pf::VK_DOWN}, {WM_KEYDOWN, pf::VK_UP}}, PAD_UP, PAD_UP},
        {"up released, down still held", {{WM_KEYDOWN, pf::VK_DOWN}, {READ, 0}, {WM_KEYDOWN, pf::VK_UP}, {READ, 0}, {WM_KEYUP, pf::VK_UP}}, 0, 0},
        {"left then right", {{WM_KEYDOWN, pf::VK_LEFT}, {WM_KEYDOWN, pf::VK_RIGHT}}, PAD_RIGHT, PAD_RIGHT},
        {"right then left", {{WM_KEYDOWN, pf::VK_RIGHT}, {WM_KEYDOWN, pf::VK_LEFT}}, PAD_LEFT, PAD_LEFT},
        {"space and shift", {{WM_KEYDOWN, pf::VK_SPACE}, {WM_KEYDOWN, pf::VK_SHIFT}}, 0x30, 0x30},
        {"pressed, read, released", {{WM_KEYDOWN, pf::VK_RETURN}, {READ, 0}, {WM_KEYUP, pf::VK_RETURN}}, 0, 0},
        {"auto-repeat", {{WM_KEYDOWN, pf::VK_CONTROL}, {WM_KEYDOWN, pf::VK_CONTROL}}, PAD_BUTTON3, PAD_BUTTON3},
        {"a letter and F1", {{WM_KEYDOWN, 'A'}, {WM_KEYDOWN, pf::VK_F1}}, 0, 0},
        {"diagonal", {{WM_KEYDOWN, pf::VK_UP}, {WM_KEYDOWN, pf::VK_LEFT}}, PAD_UP | PAD_LEFT, PAD_UP | PAD_LEFT},
        {"keypad", {{WM_KEYDOWN, pf::VK_NUMPAD7}, {WM_KEYDOWN, pf::VK_NUMPAD9}, {WM_KEYDOWN, pf::VK_NUMPAD1},
                    {WM_KEYDOWN, pf::VK_NUMPAD3}, {WM_KEYDOWN, pf::VK_NUMPAD8}, {WM_KEYDOWN, pf::VK_NUMPAD4}}, 0xF9, 0xF9},
        {"keypad down and right", {{WM_KEYDOWN, pf::VK_NUMPAD2}, {WM_KEYDOWN, pf::VK_NUMPAD6}}, PAD_DOWN | PAD_RIGHT, PAD_DOWN | PAD_RIGHT},
        {"keypad release", {{WM_KEYDOWN, pf::VK_SPACE}, {READ, 0}, {WM_KEYUP, pf::VK_NUMPAD7}}, 0, 0},
        // A tap between two reads: the next read sees the key down, the one after sees it up.
        {"tap", {{WM_KEYDOWN, pf::VK_RETURN}, {WM_KEYUP, pf::VK_RETURN}}, PAD_BUTTON4, 0},
        {"tap of the keypad twin", {{WM_KEYDOWN, pf::VK_SPACE}, {WM_KEYUP, pf::VK_NUMPAD7}}, PAD_BUTTON1, 0},
        {"two taps of one key", {{WM_KEYDOWN, pf::VK_SPACE}, {WM_KEYUP, pf::VK_SPACE}, {WM_KEYDOWN, pf::VK_SPACE}, {WM_KEYUP, pf::VK_SPACE}}, PAD_BUTTON1, 0},
        {"auto-repeat then release", {{WM_KEYDOWN, pf::VK_CONTROL}, {READ, 0}, {WM_KEYDOWN, pf::VK_CONTROL}, {WM_KEYUP, pf::VK_CONTROL}}, PAD_BUTTON3, 0},
        {"tap beside a held key", {{WM_KEYDOWN, pf::VK_UP}, {WM_KEYDOWN, pf::VK_SPACE}, {WM_KEYUP, pf::VK_SPACE}}, PAD_UP | PAD_BUTTON1, PAD_UP},
        {"tapped up while down held", {{WM_KEYDOWN, pf::VK_DOWN}, {READ, 0}, {WM_KEYDOWN, pf::VK_UP}, {WM_KEYUP, pf::VK_UP}}, PAD_UP, 0},
        {"tapped down, then up pressed", {{WM_KEYDOWN, pf::VK_DOWN}, {WM_KEYUP, pf::VK_DOWN}, {WM_KEYDOWN, pf::VK_UP}}, PAD_UP, PAD_UP},
        {"tapped left, tapped right", {{WM_KEYDOWN, pf::VK_LEFT}, {WM_KEYUP, pf::VK_LEFT}, {WM_KEYDOWN, pf::VK_RIGHT}, {WM_KEYUP, pf::VK_RIGHT}}, PAD_RIGHT, 0},
        {"tapped diagonal", {{WM_KEYDOWN, pf::VK_UP}, {WM_KEYDOWN, pf::VK_LEFT}, {WM_KEYUP, pf::VK_UP}, {WM_KEYUP, pf::VK_LEFT}}, PAD_UP | PAD_LEFT, 0},
        {"tap read once", {{WM_KEYDOWN, pf::VK_SHIFT}, {WM_KEYUP, pf::VK_SHIFT}, {READ, 0}}, 0, 0},
        {"tap, then focus lost", {{WM_KEYDOWN, pf::VK_SPACE}, {WM_KEYUP, pf::VK_SPACE}, {pf::WM_KILLFOCUS, 0}}, 0, 0},
        {"key down, focus gained, key up", {{WM_KEYDOWN, pf::VK_SPACE}, {pf::WM_SETFOCUS, 0}, {WM_KEYUP, pf::VK_SPACE}}, 0, 0},
        {"tap, then cleared", {{WM_KEYDOWN, pf::VK_SPACE}, {WM_KEYUP, pf::VK_SPACE}, {SET, 0}}, 0, 0},
        {"tap, then set", {{WM_KEYDOWN, pf::VK_SPACE}, {WM_KEYUP, pf::VK_SPACE}, {SET, PAD_BUTTON3}}, PAD_BUTTON3, PAD_BUTTON3},
        {"set, then its key released", {{SET, PAD_BUTTON1}, {WM_KEYUP, pf::VK_SPACE}}, 0, 0},
    };
    for (const KeyCase& c : cases) {
        // Starts each case with nothing held and no tap pending from the case before.
        gmlSetKeyTable(nullptr);
        for (const Key& k : c.keys) {
            if (k.msg == READ) gmlGetInput();
            else if (k.msg == SET) gmlSetInput(static_cast<std::uint16_t>(k.code));
            else if (k.msg == pf::WM_KILLFOCUS || k.msg == pf::WM_SETFOCUS) ASSERT_EQ(gmlFocusEvent(k.msg, 0), 1) << c.name;
            else ASSERT_EQ(gmlKeyEvent(k.msg, k.code), 1) << c.name;
        }
        // The peek has to come before the reads: a read uses up a pending tap, while a peek leaves
        // it for the read that follows.
        EXPECT_EQ(gmlPeekInput(), c.want) << c.name << ": a peek";
        EXPECT_EQ(gmlGetInput(), c.want) << c.name;
        EXPECT_EQ(gmlGetInput(), c.then) << c.name << ": the read after";
    }
}

TEST(Keyboard, OtherMessagesFocusAndSetter) {
    gmlSetKeyTable(nullptr);
    // The return value tells whether the message was handled. A character message is not, even
    // when its code equals that of a mapped key.
    EXPECT_EQ(gmlKeyEvent(pf::WM_CHAR, pf::VK_SPACE), 0);
    EXPECT_EQ(gmlGetInput(), 0);
    gmlKeyEvent(WM_KEYDOWN, 0x10000 | pf::VK_UP);   // only the low word is the key
    EXPECT_EQ(gmlGetInput(), PAD_UP);
    EXPECT_EQ(gmlFocusEvent(pf::WM_TIMER, 0), 0);
    // An unrelated message given to the focus handler leaves the held key in place.
    EXPECT_EQ(gmlGetInput(), PAD_UP);
    EXPECT_EQ(gmlFocusEvent(pf::WM_KILLFOCUS, 0), 1);
    EXPECT_EQ(gmlGetInput(), 0);
    // The key was already dropped with the focus, so its late release changes nothing.
    gmlKeyEvent(WM_KEYUP, pf::VK_UP);
    EXPECT_EQ(gmlGetInput(), 0);
    // The setter returns the set it replaces: 0 here, then 0x10 on the next call to it.
    EXPECT_EQ(gmlSetInput(0x10), 0);
    EXPECT_EQ(gmlGetInput(), 0x10);
    EXPECT_EQ(gmlSetInput(0), 0x10);
    gmlKeyEvent(WM_KEYDOWN, pf::VK_RETURN);
    gmlKeyEvent(WM_KEYUP, pf::VK_RETURN);
    EXPECT_EQ(gmlSetInput(0), PAD_BUTTON4) << "the setter returns a tap not yet read";
}

TEST(Keyboard, SuppliedTableWithACodeInTwoEntries) {
    // Two neighbouring slots feed one pad bit. 'W' stands in slot 0, for up, and again in slot 9,
    // the second slot of button 1, so one key drives both bits and its release must clear both.
    std::uint32_t table[16] = {'W', 0, 'S', 0, 'A', 0, 'D', 0, 'J', 'W', 'K', 0, 'L', 0, 'I', 0};
    // Fills the set so that the read after the table change shows that installing a table empties
    // it.
    gmlSetInput(0xFF);
    gmlSetKeyTable(table);
    EXPECT_EQ(gmlGetInput(), 0);
    gmlKeyEvent(WM_KEYDOWN, 'W');
    EXPECT_EQ(gmlGetInput(), PAD_UP | PAD_BUTTON1);
    // The supplied table replaces the default one, so the arrow key no longer maps to anything.
    gmlKeyEvent(WM_KEYDOWN, pf::VK_UP);
    EXPECT_EQ(gmlGetInput(), PAD_UP | PAD_BUTTON1);
    gmlKeyEvent(WM_KEYUP, 'W');
    EXPECT_EQ(gmlGetInput(), 0);
    // Puts the default table back, since the table is shared by whatever test runs next.
    gmlSetKeyTable(nullptr);
}

// The joystick through SDL's virtual joystick, read by the real platform path.
class Joystick : public testing::Test {
protected:
    // Attaches no device, so a test chooses whether the stick is there before or after
    // gmlStartJoystick.
    void SetUp() override {
        SDL_SetMainReady();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    // The library lets go of the stick first, then the virtual device is removed, and the SDL
    // subsystem goes last because the calls before it still need it.
    void TearDown() override {
        gmlEndJoystick();
        unplug();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    // Attaches three axes, four buttons and no hat, with the stick centred. The ASSERT macros
    // return without a value, so this helper has to stay void.
    void plugIn() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 3, 4, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        stick = SDL_JoystickOpen(device);
        ASSERT_NE(stick, nullptr) << SDL_GetError();
        centre();
    }
    // Closes the handle before detaching the device. Resetting both fields makes a second call
    // harmless, which matters when a test unplugs the stick itself and TearDown calls this again.
    void unplug() {
        if (stick) SDL_JoystickClose(stick);
        stick = nullptr;
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        device = -1;
    }
    // Positions in the 0..65535 range the game sees.
    void move(unsigned x, unsigned y) {
        // SDL axes run from -32768 to 32767, so 0 becomes -32768 and 65535 becomes 32767. The
        // conversion to int comes first because an unsigned subtraction would wrap below 32768.
        SDL_JoystickSetVirtualAxis(stick, 0, static_cast<Sint16>(static_cast<int>(x) - 32768));
        SDL_JoystickSetVirtualAxis(stick, 1, static_cast<Sint16>(static_cast<int>(y) - 32768));
    }
    void centre() { move(32767, 32767); }
    // Sets the state of all four buttons, bit b for button b, so buttons missing from the mask are
    // released: 3 holds buttons 0 and 1, and 0 lets go of everything.
    void buttons(unsigned mask) {
        for (int b = 0; b < 4; ++b) SDL_JoystickSetVirtualButton(stick, b, (mask >> b) & 1);
    }
    int device = -1;
    SDL_Joystick* stick = nullptr;
};

TEST_F(Joystick, DefaultCalibrationAndNearestPoint) {
    plugIn();
    ASSERT_EQ(gmlStartJoystick(), 1);
    EXPECT_EQ(gmlHasJoystick(), 1);
    JoystickCalibration cal{};
    gmlGetJoystickCalibration(&cal);
    EXPECT_EQ(testgml::axesOf(cal), (testgml::CalibrationAxes{.centerX = 32767, .centerY = 32767, .leftX = 0,
                                                              .rightX = 65535, .upY = 0, .downY = 65535}));
    EXPECT_EQ(cal.buttonMask1, 1);
    EXPECT_EQ(cal.buttonMask4, 8);
    // Each axis goes to the nearest of its low end, centre and high end. 16383 is 16383 from the
    // left and 16384 from the centre, so it reads as left; 16384 is the reverse. 49151 is 16384
    // from both centre and right and stays centred, while 49152 is nearer the right.
    struct Case { unsigned x, y; std::uint16_t want; } cases[] = {
        {16383, 32767, PAD_LEFT}, {16384, 32767, 0},        {49151, 32767, 0},       {49152, 32767, PAD_RIGHT},
        {0, 32767, PAD_LEFT},     {65535, 32767, PAD_RIGHT}, {32767, 16383, PAD_UP}, {32767, 49152, PAD_DOWN},
        {32767, 16384, 0},        {0, 65535, PAD_LEFT | PAD_DOWN},
    };
    for (const Case& c : cases) {
        move(c.x, c.y);
        JoystickPosition pos{};
        // The last argument turns direction repeat on, so a direction equal to the one before is
        // still reported.
        EXPECT_EQ(gmlReadJoystick(&pos, 0, 1), c.want) << c.x << "," << c.y;
        EXPECT_EQ(pos.x, c.x);
        EXPECT_EQ(pos.y, c.y);
    }
}

TEST_F(Joystick, TiesStayWithTheCentreAndThenTheFirstEnd) {
    plugIn();
    ASSERT_EQ(gmlStartJoystick(), 1);
    // In the first case x = 50 is 50 away from both centre 100 and left 0, and y = 150 is 50 away
    // from both centre 100 and down 200, so neither axis moves. In the second, 200 is 100 away
    // from either end and 59800 from the centre, so left and up win as the first ends.
    struct Case { JoystickCalibration cal; unsigned x, y; std::uint16_t want; } cases[] = {
        // centre x, y; up, down; left, right; masks
        {{100, 100, 0, 200, 0, 1000, 1, 2, 4, 8}, 50, 150, 0},                      // centre ties either end
        {{60000, 60000, 100, 300, 100, 300, 1, 2, 4, 8}, 200, 200, PAD_LEFT | PAD_UP},  // the ends tie
    };
    for (const Case& c : cases) {
        gmlSetJoystickCalibration(&c.cal);
        move(c.x, c.y);
        EXPECT_EQ(gmlReadJoystick(nullptr, 0, 1), c.want) << c.x << "," << c.y;
    }
}

TEST_F(Joystick, RepeatMemories) {
    plugIn();
    ASSERT_EQ(gmlStartJoystick(), 1);
    // Both repeat flags are off, so an unchanged state is reported once and then reads as 0.
    auto read = [] { return gmlReadJoystick(nullptr, 0, 0); };
    buttons(1);
    EXPECT_EQ(read(), 0x10);
    EXPECT_EQ(read(), 0);
    buttons(3);
    // Adding a second button reports the whole new set, 0x30, and not just the button that was
    // added.
    EXPECT_EQ(read(), 0x30);
    EXPECT_EQ(read(), 0);
    // The read of the released state is remembered too, which lets the same button be reported
    // again afterwards.
    buttons(0);
    EXPECT_EQ(read(), 0);
    buttons(1);
    EXPECT_EQ(read(), 0x10);
    EXPECT_EQ(gmlReadJoystick(nullptr, 1, 0), 0x10);   // repeat on: every read, and the memory is cleared
    EXPECT_EQ(read(), 0x10);
    buttons(0);

    move(65535, 32767);
    EXPECT_EQ(read(), PAD_RIGHT);
    EXPECT_EQ(read(), 0);
    move(65535, 0);
    // Directions follow the same rule: moving from right to right and up reports both bits, though
    // right was already held.
    EXPECT_EQ(read(), PAD_RIGHT | PAD_UP);
    EXPECT_EQ(read(), 0);
    centre();
    EXPECT_EQ(read(), 0);
    move(65535, 32767);
    EXPECT_EQ(read(), PAD_RIGHT);
    EXPECT_EQ(gmlReadJoystick(nullptr, 0, 1), PAD_RIGHT);
    EXPECT_EQ(gmlReadJoystick(nullptr, 0, 1), PAD_RIGHT);
    EXPECT_EQ(read(), PAD_RIGHT);   // a repeating read forgot the last direction
}

TEST_F(Joystick, MasksWithSeveralBits) {
    plugIn();
    ASSERT_EQ(gmlStartJoystick(), 1);
    JoystickCalibration cal{};
    gmlGetJoystickCalibration(&cal);
    // A pad button is on when any bit of its mask is pressed. Physical button 2 lies in masks 1
    // and 2 and gives 0x30; the third mask keeps its default; an empty mask never matches, so
    // pressing 8 gives 0.
    cal.buttonMask1 = 3;
    cal.buttonMask2 = 2;
    cal.buttonMask4 = 0;
    gmlSetJoystickCalibration(&cal);
    struct Case { unsigned pressed; std::uint16_t want; } cases[] = {{1, 0x10}, {2, 0x30}, {4, 0x40}, {8, 0}};
    for (const Case& c : cases) {
        buttons(c.pressed);
        EXPECT_EQ(gmlReadJoystick(nullptr, 1, 1), c.want) << c.pressed;
    }
}

TEST_F(Joystick, AbsentAtStartStaysAbsent) {
    // The stick is looked for at the start only. Plugging one in afterwards, with a button down
    // and the axes at an end, must still read as nothing.
    EXPECT_EQ(gmlStartJoystick(), 0);
    EXPECT_EQ(gmlHasJoystick(), 0);
    // Filled with ones so that the zeroes compared below must come from the call.
    JoystickCalibration cal{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    gmlGetJoystickCalibration(&cal);
    const JoystickCalibration zero{};
    EXPECT_EQ(std::memcmp(&cal, &zero, sizeof cal), 0);
    plugIn();
    buttons(1);
    move(0, 0);
    JoystickPosition pos{1, 2, 3, 4};
    // Both repeats are on, so the 0 cannot be a held state suppressed by the repeat memory.
    EXPECT_EQ(gmlReadJoystick(&pos, 1, 1), 0);
    EXPECT_EQ(pos.x, 0u);
    EXPECT_EQ(pos.buttons, 0u);
}

TEST_F(Joystick, UnpluggedReadsNothing) {
    plugIn();
    ASSERT_EQ(gmlStartJoystick(), 1);
    buttons(1);
    EXPECT_EQ(gmlReadJoystick(nullptr, 1, 1), 0x10);
    unplug();
    JoystickPosition pos{1, 2, 3, 4};
    // The position is cleared as well as the return value, so stale coordinates do not survive the
    // unplugging.
    EXPECT_EQ(gmlReadJoystick(&pos, 1, 1), 0);
    EXPECT_EQ(pos.y, 0u);
    EXPECT_EQ(pos.buttons, 0u);
}

}  // namespace
