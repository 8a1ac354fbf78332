// Loading the General MIDI soundfont into a synthesiser, cut down to the presets the pieces use.
#pragma once
#include <fluidsynth.h>

#include <vector>

#include "platform/soundfont_trim.h"

namespace pf {

// Loads the soundfont at `path` with only the presets in `keep` (the whole font when it cannot
// be cut; `*cut` tells which). Returns the font id, or FLUID_FAILED.
int loadSoundfont(fluid_synth_t* synth, fluid_settings_t* settings, const char* path, const std::vector<PresetId>& keep,
                  bool* cut);

}  // namespace pf
