// The first joystick, read through SDL2's joystick API, in the shape the game expects.
#pragma once
#include <cstdint>

namespace pf {

struct JoyCaps {
    std::uint32_t wXmin = 0, wXmax = 0, wYmin = 0, wYmax = 0, wZmin = 0, wZmax = 0;
    std::uint32_t wNumButtons = 0;
};
struct JoyInfo { std::uint32_t wXpos = 0, wYpos = 0, wZpos = 0, wButtons = 0; };

// 0 when joystick `id` exists (its axes are reported as 0..65535), non-zero otherwise.
unsigned joyGetDevCaps(unsigned id, JoyCaps* caps);
// 0 and the position when joystick `id` answers, non-zero otherwise.
unsigned joyGetPos(unsigned id, JoyInfo* info);
void joystickShutdown();

}  // namespace pf
