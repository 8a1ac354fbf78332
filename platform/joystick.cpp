// The first joystick on SDL2's joystick subsystem, in the shape of the Windows joystick calls:
// axes as 0..65535, buttons as a bit mask, state pumped on the caller's (GUI) thread.
#include "platform/joystick.h"
#include <SDL.h>

namespace pf {
namespace {

bool subsystemUp = false;
SDL_Joystick* joystick = nullptr;

bool ensureSubsystem() {
    if (subsystemUp) return true;
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The game has no SDL window, so SDL would otherwise think it never has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    // The state is polled; nobody drains SDL's event queue, so do not fill it.
    SDL_JoystickEventState(SDL_IGNORE);
    subsystemUp = true;
    return true;
}

// The open first joystick, opening it (again) when it was unplugged or never opened.
SDL_Joystick* firstJoystick() {
    if (!ensureSubsystem()) return nullptr;
    SDL_JoystickUpdate();
    if (joystick && !SDL_JoystickGetAttached(joystick)) {
        SDL_JoystickClose(joystick);
        joystick = nullptr;
    }
    if (!joystick && SDL_NumJoysticks() > 0) joystick = SDL_JoystickOpen(0);
    return joystick;
}

std::uint32_t axisValue(SDL_Joystick* j, int axis) {
    if (axis >= SDL_JoystickNumAxes(j)) return 32768;   // a missing axis rests at the centre
    return static_cast<std::uint32_t>(static_cast<int>(SDL_JoystickGetAxis(j, axis)) + 32768);
}

}  // namespace

unsigned joyGetDevCaps(unsigned id, JoyCaps* caps) {
    if (id != 0 || !caps) return 1;
    SDL_Joystick* j = firstJoystick();
    if (!j) return 1;
    *caps = JoyCaps{};
    caps->wXmax = caps->wYmax = caps->wZmax = 65535;
    int buttons = SDL_JoystickNumButtons(j);
    caps->wNumButtons = static_cast<std::uint32_t>(buttons > 32 ? 32 : buttons);
    return 0;
}

unsigned joyGetPos(unsigned id, JoyInfo* info) {
    if (id != 0 || !info) return 1;
    SDL_Joystick* j = firstJoystick();
    if (!j) return 1;
    info->wXpos = axisValue(j, 0);
    info->wYpos = axisValue(j, 1);
    info->wZpos = axisValue(j, 2);
    std::uint32_t mask = 0;
    int buttons = SDL_JoystickNumButtons(j);
    for (int b = 0; b < buttons && b < 32; ++b)
        if (SDL_JoystickGetButton(j, b)) mask |= std::uint32_t{1} << b;
    info->wButtons = mask;
    return 0;
}

void joystickShutdown() {
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
    if (subsystemUp) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    subsystemUp = false;
}

}  // namespace pf
