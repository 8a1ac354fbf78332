// The keyboard as a pad: four directions and four buttons, held as level flags.
#include <cstring>
#include "gml/gml.h"

namespace {

enum { kUp, kDown, kLeft, kRight, kButton1, kButton2, kButton3, kButton4, kEntries };

constexpr std::uint32_t kDefaultTable[kEntries * 2] = {
    pf::VK_UP,     pf::VK_NUMPAD8, pf::VK_DOWN,    pf::VK_NUMPAD2, pf::VK_LEFT,   pf::VK_NUMPAD4,
    pf::VK_RIGHT,  pf::VK_NUMPAD6, pf::VK_SPACE,   pf::VK_NUMPAD7, pf::VK_SHIFT,  pf::VK_NUMPAD9,
    pf::VK_CONTROL, pf::VK_NUMPAD1, pf::VK_RETURN, pf::VK_NUMPAD3,
};

// The order entries act in, the bit each sets, and the opposite direction it clears.
struct Action {
    int entry;
    std::uint16_t bit, opposite;
};
constexpr Action kActions[kEntries] = {
    {kButton1, PAD_BUTTON1, 0}, {kButton2, PAD_BUTTON2, 0}, {kButton3, PAD_BUTTON3, 0},
    {kButton4, PAD_BUTTON4, 0}, {kUp, PAD_UP, PAD_DOWN},    {kDown, PAD_DOWN, PAD_UP},
    {kRight, PAD_RIGHT, PAD_LEFT}, {kLeft, PAD_LEFT, PAD_RIGHT},
};

std::uint32_t keyTable[kEntries * 2];
std::uint16_t inputBits = 0;   // what the held keys (or the last gmlSetInput) say
// A tap shorter than a tick must still reach the game, which reads the set once a tick: a key-down
// not yet read is remembered in `unread`; when its key-up comes first, its bit moves to `tapped`,
// which the next read still sees and then forgets.
std::uint16_t unread = 0;
std::uint16_t tapped = 0;

void clearAll(std::uint16_t bits) {
    inputBits = bits;
    unread = 0;
    tapped = 0;
}

bool entryHolds(int entry, std::uint32_t code) {
    return keyTable[entry * 2] == code || keyTable[entry * 2 + 1] == code;
}

}  // namespace

void gmlSetKeyTable(const std::uint32_t* table) {
    clearAll(0);
    std::memcpy(keyTable, table ? table : kDefaultTable, sizeof keyTable);
}

int gmlKeyEvent(unsigned msg, pf::WPARAM wparam) {
    if (msg != pf::WM_KEYDOWN && msg != pf::WM_KEYUP) return 0;
    const std::uint32_t code = static_cast<std::uint32_t>(pf::loWord(wparam));
    for (const Action& a : kActions) {
        if (!entryHolds(a.entry, code)) continue;
        if (msg == pf::WM_KEYDOWN) {
            // The later direction wins, over a tapped one too.
            inputBits = static_cast<std::uint16_t>((inputBits & ~a.opposite) | a.bit);
            tapped = static_cast<std::uint16_t>(tapped & ~a.opposite);
            unread = static_cast<std::uint16_t>((unread & ~a.opposite) | a.bit);
        } else {
            if (inputBits & unread & a.bit) tapped = static_cast<std::uint16_t>(tapped | a.bit);
            inputBits = static_cast<std::uint16_t>(inputBits & ~a.bit);
            unread = static_cast<std::uint16_t>(unread & ~a.bit);
        }
    }
    return 1;
}

std::uint16_t gmlGetInput() {
    std::uint16_t bits = gmlPeekInput();
    unread = 0;
    tapped = 0;
    return bits;
}

std::uint16_t gmlPeekInput() { return static_cast<std::uint16_t>(inputBits | tapped); }

std::uint16_t gmlSetInput(std::uint16_t bits) {
    std::uint16_t previous = gmlPeekInput();
    clearAll(bits);
    return previous;
}

int gmlFocusEvent(unsigned msg, pf::WPARAM) {
    if (msg != pf::WM_SETFOCUS && msg != pf::WM_KILLFOCUS) return 0;
    clearAll(0);
    return 1;
}
