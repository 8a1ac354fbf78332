// The keyboard as a pad: four directions and four buttons, held as level flags.
#include <algorithm>
#include <cstring>
#include <deque>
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

// Desktop repeat (the game's choice; the library's default is the level set above): every press is
// one step, in the order pressed, and a held direction steps again only after the desktop's
// repeat delay, then at its rate. The reads take the presses in order: buttons first, then
// directions, as the play tick acts on them, so a read never holds a press that came after a
// later one of the same kind (Space Right Space is two reads).
constexpr std::size_t MAX_PRESSES = 8;   // presses kept for a game that does not read meanwhile
constexpr int DIRECTIONS = 4;
constexpr std::uint16_t DIRECTION_BITS[DIRECTIONS] = {PAD_UP, PAD_DOWN, PAD_RIGHT, PAD_LEFT};
struct HeldDirection {
    bool held = false;
    bool pressRead = false;       // its press has been read: from now on the repeat counts
    std::int64_t pressedAt = 0;
    std::int64_t nextRepeat = 0;
};
struct DesktopRepeat {
    bool on = false;
    int delayMs = pf::DEFAULT_REPEAT_DELAY_MS;
    int ratePerSecond = pf::DEFAULT_REPEAT_RATE;
    std::deque<std::uint16_t> presses;
    HeldDirection directions[DIRECTIONS];
    std::uint16_t setBits = 0;    // what the last gmlSetInput stored: a level, as without repeat
};
DesktopRepeat desk;

int directionIndex(std::uint16_t bit) {
    for (int i = 0; i < DIRECTIONS; ++i)
        if (DIRECTION_BITS[i] == bit) return i;
    return -1;
}

std::uint16_t axisOf(std::uint16_t bit) {
    return (bit & (PAD_UP | PAD_DOWN)) ? (PAD_UP | PAD_DOWN) : (PAD_LEFT | PAD_RIGHT);
}

void clearAll(std::uint16_t bits) {
    inputBits = bits;
    unread = 0;
    tapped = 0;
    desk.presses.clear();
    for (HeldDirection& d : desk.directions) d = HeldDirection{};
    desk.setBits = bits;
}

// A press read (or dropped): a held direction's repeat counts from its press on.
void pressDone(std::uint16_t press) {
    const int i = directionIndex(press);
    if (i < 0 || !desk.directions[i].held || desk.directions[i].pressRead) return;
    desk.directions[i].pressRead = true;
    desk.directions[i].nextRepeat = desk.directions[i].pressedAt + desk.delayMs;
}

// A game that reads nothing for a while keeps the latest presses.
void pushPress(std::uint16_t bit) {
    if (desk.presses.size() >= MAX_PRESSES) {
        pressDone(desk.presses.front());
        desk.presses.pop_front();
    }
    desk.presses.push_back(bit);
}

void deskKeyDown(const Action& a) {
    const int i = directionIndex(a.bit);
    if (i < 0) {   // a button: every key-down counts, the desktop's own repeats too
        pushPress(a.bit);
        return;
    }
    HeldDirection& d = desk.directions[i];
    if (d.held) return;   // the desktop's repeat of a held direction: the schedule below has it
    // The later direction wins: the opposite one stops repeating.
    const int opposite = directionIndex(a.opposite);
    desk.directions[opposite] = HeldDirection{};
    d.held = true;
    d.pressRead = false;
    d.pressedAt = pf::tickCountMs();
    pushPress(a.bit);
}

void deskKeyUp(const Action& a) {
    const int i = directionIndex(a.bit);
    if (i >= 0) desk.directions[i] = HeldDirection{};
}

// The repeats due now of the held directions whose axis the read has free.
std::uint16_t dueRepeats(std::uint16_t taken) {
    const std::int64_t now = pf::tickCountMs();
    const std::int64_t interval = 1000 / std::max(1, desk.ratePerSecond);
    std::uint16_t bits = 0;
    for (int i = 0; i < DIRECTIONS; ++i) {
        HeldDirection& d = desk.directions[i];
        if (!d.held || !d.pressRead || (taken & axisOf(DIRECTION_BITS[i]))) continue;
        if (now < d.nextRepeat) continue;
        bits = static_cast<std::uint16_t>(bits | DIRECTION_BITS[i]);
        // One step a read at most; a rate faster than the reads does not pile up.
        const std::int64_t since = now - d.pressedAt - desk.delayMs;
        d.nextRepeat = d.pressedAt + desk.delayMs + (since / interval + 1) * interval;
    }
    return bits;
}

std::uint16_t deskRead(bool consume) {
    std::uint16_t bits = 0;
    std::size_t taken = 0;
    for (std::uint16_t press : desk.presses) {
        const bool direction = (press & PAD_DIRECTIONS) != 0;
        if (direction ? (bits & axisOf(press)) != 0 : (bits & (PAD_DIRECTIONS | press)) != 0) break;
        bits = static_cast<std::uint16_t>(bits | press);
        ++taken;
    }
    if (!consume) {
        std::uint16_t held = 0;
        for (int i = 0; i < DIRECTIONS; ++i)
            if (desk.directions[i].held) held = static_cast<std::uint16_t>(held | DIRECTION_BITS[i]);
        return static_cast<std::uint16_t>(bits | desk.setBits | held);
    }
    for (std::size_t k = 0; k < taken; ++k) {
        pressDone(desk.presses.front());
        desk.presses.pop_front();
    }
    bits = static_cast<std::uint16_t>(bits | dueRepeats(bits));
    return static_cast<std::uint16_t>(bits | desk.setBits);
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
        if (desk.on) {
            if (msg == pf::WM_KEYDOWN) deskKeyDown(a);
            else deskKeyUp(a);
            continue;
        }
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
    if (desk.on) return deskRead(true);
    std::uint16_t bits = gmlPeekInput();
    unread = 0;
    tapped = 0;
    return bits;
}

std::uint16_t gmlPeekInput() {
    if (desk.on) return deskRead(false);
    return static_cast<std::uint16_t>(inputBits | tapped);
}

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

void gmlForgetReadInput() {
    // With desktop repeat the presses not read yet and the held keys stay: they are the
    // player's next ones (Space Right Space fills two cells).
    if (desk.on) desk.setBits = 0;
    else gmlSetInput(0);
}

void gmlSetDesktopRepeat(int on) {
    desk = DesktopRepeat{};
    desk.on = on != 0;
    pf::keyRepeatSettings(&desk.delayMs, &desk.ratePerSecond);
    clearAll(0);
}

void gmlSetRepeatTiming(int delayMs, int ratePerSecond) {
    desk.delayMs = delayMs > 0 ? delayMs : pf::DEFAULT_REPEAT_DELAY_MS;
    desk.ratePerSecond = ratePerSecond > 0 ? ratePerSecond : pf::DEFAULT_REPEAT_RATE;
}

int gmlDesktopRepeatOn() { return desk.on ? 1 : 0; }
