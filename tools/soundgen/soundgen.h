// The game's sound effects and tunes, made from readable sources: effects as synthesis
// recipes, tunes as note lists and chord charts.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct GeneratedFile {
    std::string name;
    Bytes bytes;
};

std::vector<GeneratedFile> makeWaveEffects();
std::vector<GeneratedFile> makeMidiTunes();
