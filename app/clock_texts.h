// The texts the clock adds to what the player reads, in one place (the caption's own format is
// the game's "%s - Stage %d", followed by the time).
#pragma once

#include "platform/texts.h"

// After the stage's number in the caption: " - 4:07".
constexpr const char* CLOCK_CAPTION_FORMAT = "%s - Stage %d - %s";
// A line of the stage-end box: "4:07 — new best".
constexpr const char* CLOCK_NEW_BEST_FORMAT = pf::textKey("%s — 新記録");
// A line of the stage-end box: "4:07 (best 3:50)".
constexpr const char* CLOCK_OLD_BEST_FORMAT = pf::textKey("%s（最高 %s）");
