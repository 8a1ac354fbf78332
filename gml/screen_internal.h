// What the screen forms of the blitters need from the screen: the surface seen as a top-down
// bitmap for the length of one call.
#pragma once
#include <cstdint>
#include "gml/gml.h"

// Fills `header` with the screen's header with a negative (top-down) height and returns the
// pixels, or null when the screen has none.
std::uint8_t* gmlScreenTarget(BitmapInfoHeader* header);
