// Checks a WAVE or MIDI file before it reaches SDL_mixer or FluidSynth: a damaged file beside
// the executable must never make the audio thread spin, flood the log or hang.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pf {

bool isValidWave(const std::uint8_t* data, std::size_t size);
bool isValidMidi(const std::uint8_t* data, std::size_t size);

struct WaveInfo {
    unsigned channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::size_t dataOffset = 0, dataBytes = 0;
    double seconds = 0;
};
struct MidiInfo {
    unsigned format = 0, tracks = 0, division = 0;
    std::uint32_t endTick = 0;      // the latest End of Track over all tracks
    double seconds = 0;             // playing time up to that tick, with the tempo changes
    std::vector<std::uint8_t> programs;   // GM programs the piece selects (melodic channels)
    bool usesDrums = false;
};
bool inspectWave(const std::uint8_t* data, std::size_t size, WaveInfo* info);
bool inspectMidi(const std::uint8_t* data, std::size_t size, MidiInfo* info);

}  // namespace pf
