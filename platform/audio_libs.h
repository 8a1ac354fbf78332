// SDL_mixer and FluidSynth, with the thirty-odd libraries they bring, are loaded at the first
// sound rather than at start-up: linking them would add their relocations and symbol lookups to
// every start. The Mix_* and fluid_* functions the media layer calls are forwarders defined here.
#pragma once

namespace pf {

// Loads both libraries on the first call; false (and silence) when either is missing.
bool audioLibrariesLoad();

}  // namespace pf
