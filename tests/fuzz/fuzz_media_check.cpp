// WAVE and MIDI files of any bytes: the checks that stand before SDL_mixer and FluidSynth answer
// without reading past the end or looping without bound.
#include "platform/media_check.h"
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pf::WaveInfo wave;
    pf::MidiInfo midi;
    pf::inspectWave(data, size, &wave);
    pf::inspectMidi(data, size, &midi);
    pf::isValidWave(data, size);
    pf::isValidMidi(data, size);
    return 0;
}
