// The game fixture is shared by every test directory.
#pragma once
#include "tests/support/game_fixture.h"
