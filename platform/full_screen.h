// Private to platform/: full screen for a board window. F11 fills the screen with black and shows
// the board in its middle at the largest whole zoom at which it fits; F11 or Escape gives back
// the window and zoom from before.
#pragma once
#include <QKeyEvent>
#include "platform/pf_internal.h"

namespace pf {

// F11, and Escape in full screen; true when the key was taken.
bool fullScreenKey(Window* w, const QKeyEvent* e);
// Places the board again (a new stage, a size the window system imposed).
void fullScreenRelayout(Window* w);

}  // namespace pf
