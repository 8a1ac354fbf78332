// The key map: every run and single key it maps, the keys just outside its runs, and the keypad's
// own codes against the main keyboard's.
#include <gtest/gtest.h>
#include <Qt>
#include "platform/key_map.h"
#include "platform/win.h"

using namespace pf;

namespace {

struct KeyCase {
    const char* name;
    int qtKey;
    bool keypad;
    unsigned vk;
};

constexpr bool MAIN = false, PAD = true;

const KeyCase keyCases[] = {
    {"A", Qt::Key_A, MAIN, 'A'},
    {"M", Qt::Key_M, MAIN, 'M'},
    {"Z", Qt::Key_Z, MAIN, 'Z'},
    {"0", Qt::Key_0, MAIN, '0'},
    {"5", Qt::Key_5, MAIN, '5'},
    {"9", Qt::Key_9, MAIN, '9'},
    {"F1", Qt::Key_F1, MAIN, VK_F1},
    {"F4", Qt::Key_F4, MAIN, VK_F4},
    {"F12", Qt::Key_F12, MAIN, VK_F12},
    {"Left", Qt::Key_Left, MAIN, VK_LEFT},
    {"Up", Qt::Key_Up, MAIN, VK_UP},
    {"Right", Qt::Key_Right, MAIN, VK_RIGHT},
    {"Down", Qt::Key_Down, MAIN, VK_DOWN},
    {"Home", Qt::Key_Home, MAIN, VK_HOME},
    {"End", Qt::Key_End, MAIN, VK_END},
    {"PageUp", Qt::Key_PageUp, MAIN, VK_PRIOR},
    {"PageDown", Qt::Key_PageDown, MAIN, VK_NEXT},
    {"Insert", Qt::Key_Insert, MAIN, VK_INSERT},
    {"Delete", Qt::Key_Delete, MAIN, VK_DELETE},
    {"Space", Qt::Key_Space, MAIN, VK_SPACE},
    {"Shift", Qt::Key_Shift, MAIN, VK_SHIFT},
    {"Control", Qt::Key_Control, MAIN, VK_CONTROL},
    {"Alt", Qt::Key_Alt, MAIN, VK_MENU},
    {"Return", Qt::Key_Return, MAIN, VK_RETURN},
    {"Enter", Qt::Key_Enter, MAIN, VK_RETURN},
    {"Escape", Qt::Key_Escape, MAIN, VK_ESCAPE},
    {"Backspace", Qt::Key_Backspace, MAIN, VK_BACK},
    {"Tab", Qt::Key_Tab, MAIN, VK_TAB},
    {"Menu", Qt::Key_Menu, MAIN, VK_APPS},
    // Just outside the runs, and keys the game has no code for.
    {"@ before A", Qt::Key_At, MAIN, 0},
    {"[ after Z", Qt::Key_BracketLeft, MAIN, 0},
    {"/ before 0", Qt::Key_Slash, MAIN, 0},
    {": after 9", Qt::Key_Colon, MAIN, 0},
    {"F13 after F12", Qt::Key_F13, MAIN, 0},
    {"Clear off the keypad", Qt::Key_Clear, MAIN, 0},
    {"Meta", Qt::Key_Meta, MAIN, 0},
    {"CapsLock", Qt::Key_CapsLock, MAIN, 0},
    {"Plus", Qt::Key_Plus, MAIN, 0},
    {"unknown", Qt::Key_unknown, MAIN, 0},
    // The keypad with NumLock on: its digits.
    {"pad 0", Qt::Key_0, PAD, VK_NUMPAD0},
    {"pad 1", Qt::Key_1, PAD, VK_NUMPAD1},
    {"pad 5", Qt::Key_5, PAD, VK_NUMPAD5},
    {"pad 9", Qt::Key_9, PAD, VK_NUMPAD9},
    // With NumLock off: the same keys as navigation, still the keypad codes.
    {"pad Insert", Qt::Key_Insert, PAD, VK_NUMPAD0},
    {"pad End", Qt::Key_End, PAD, VK_NUMPAD1},
    {"pad Down", Qt::Key_Down, PAD, VK_NUMPAD2},
    {"pad PageDown", Qt::Key_PageDown, PAD, VK_NUMPAD3},
    {"pad Left", Qt::Key_Left, PAD, VK_NUMPAD4},
    {"pad Clear", Qt::Key_Clear, PAD, VK_NUMPAD5},
    {"pad Right", Qt::Key_Right, PAD, VK_NUMPAD6},
    {"pad Home", Qt::Key_Home, PAD, VK_NUMPAD7},
    {"pad Up", Qt::Key_Up, PAD, VK_NUMPAD8},
    {"pad PageUp", Qt::Key_PageUp, PAD, VK_NUMPAD9},
    // The keypad's other keys are their main-keyboard twins; its + and − are the zoom's.
    {"pad Enter", Qt::Key_Enter, PAD, VK_RETURN},
    {"pad Delete", Qt::Key_Delete, PAD, VK_DELETE},
    {"pad Plus", Qt::Key_Plus, PAD, 0},
    {"pad Minus", Qt::Key_Minus, PAD, 0},
    {"pad letter", Qt::Key_A, PAD, 'A'},
};

TEST(KeyMapTest, EachKeyGivesItsVirtualKeyCode) {
    for (const KeyCase& c : keyCases) EXPECT_EQ(virtualKeyFor(c.qtKey, c.keypad), c.vk) << c.name;
}

}  // namespace
