// Private to platform/: Qt's key codes to the virtual-key codes the game's procedures read.
#pragma once

namespace pf {

// The virtual-key code of Qt key `qtKey` (Qt::Key), or 0 for a key the game has no code for.
// `keypad` says the key came from the numeric keypad, which has codes of its own.
unsigned virtualKeyFor(int qtKey, bool keypad);

}  // namespace pf
