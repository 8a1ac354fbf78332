// The key map as two tables of runs: Qt numbers a run of keys (letters, digits, F-keys) in the
// same order as the virtual-key codes, so a run maps by its offset.
#include "platform/key_map.h"
#include <Qt>
#include <cstddef>
#include "platform/win.h"

namespace pf {

namespace {

struct KeyRun {
    int firstQt, lastQt;
    unsigned firstVk;
};

constexpr KeyRun one(int qt, unsigned vk) { return {qt, qt, vk}; }

// Keypad keys give the keypad codes whether NumLock is on (digits) or off (navigation). The
// keypad's other keys (Enter, Delete) take the codes of their main-keyboard twins.
constexpr KeyRun keypadKeys[] = {
    {Qt::Key_0, Qt::Key_9, VK_NUMPAD0},
    one(Qt::Key_Insert, VK_NUMPAD0),
    one(Qt::Key_End, VK_NUMPAD1),
    one(Qt::Key_Down, VK_NUMPAD2),
    one(Qt::Key_PageDown, VK_NUMPAD3),
    one(Qt::Key_Left, VK_NUMPAD4),
    one(Qt::Key_Clear, VK_NUMPAD5),
    one(Qt::Key_Right, VK_NUMPAD6),
    one(Qt::Key_Home, VK_NUMPAD7),
    one(Qt::Key_Up, VK_NUMPAD8),
    one(Qt::Key_PageUp, VK_NUMPAD9),
};

constexpr KeyRun keys[] = {
    {Qt::Key_A, Qt::Key_Z, 'A'},
    {Qt::Key_0, Qt::Key_9, '0'},
    {Qt::Key_F1, Qt::Key_F12, VK_F1},
    one(Qt::Key_Left, VK_LEFT),
    one(Qt::Key_Up, VK_UP),
    one(Qt::Key_Right, VK_RIGHT),
    one(Qt::Key_Down, VK_DOWN),
    one(Qt::Key_Home, VK_HOME),
    one(Qt::Key_End, VK_END),
    one(Qt::Key_PageUp, VK_PRIOR),
    one(Qt::Key_PageDown, VK_NEXT),
    one(Qt::Key_Insert, VK_INSERT),
    one(Qt::Key_Delete, VK_DELETE),
    one(Qt::Key_Space, VK_SPACE),
    one(Qt::Key_Shift, VK_SHIFT),
    one(Qt::Key_Control, VK_CONTROL),
    one(Qt::Key_Alt, VK_MENU),
    one(Qt::Key_Return, VK_RETURN),
    one(Qt::Key_Enter, VK_RETURN),
    one(Qt::Key_Escape, VK_ESCAPE),
    one(Qt::Key_Backspace, VK_BACK),
    one(Qt::Key_Tab, VK_TAB),
    one(Qt::Key_Menu, VK_APPS),
};

template <std::size_t N>
unsigned lookUp(const KeyRun (&table)[N], int qtKey) {
    for (const KeyRun& r : table)
        if (qtKey >= r.firstQt && qtKey <= r.lastQt) return r.firstVk + static_cast<unsigned>(qtKey - r.firstQt);
    return 0;
}

}  // namespace

unsigned virtualKeyFor(int qtKey, bool keypad) {
    if (keypad)
        if (unsigned vk = lookUp(keypadKeys, qtKey)) return vk;
    return lookUp(keys, qtKey);
}

}  // namespace pf
