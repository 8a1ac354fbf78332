#include "puzzle/game_context.h"

namespace {

// Constant-initialised, so it holds the defaults before any start-up code runs.
GameContext context = {
    "",
    [] { return pf::HWND(nullptr); },
    [] { return 0; },
    [](int) { return 0; },
    [](int) {},
    [] { return 0; },
    [] { return 0; },
    [] { return 0; },
    [] { return 0; },
    [](const char*) { return std::string(); },
    [] { return 0; },
    [] {},
};

}  // namespace

const GameContext& game() { return context; }
void setGameContext(const GameContext& c) { context = c; }
