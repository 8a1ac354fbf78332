// A SoundFont 2 file cut down to the presets the pieces use. FluidSynth builds a zone with its
// full generator table for every instrument zone of every preset at load time, whether or not a
// piece plays it, so a whole General MIDI font costs megabytes before a note sounds. The cut
// copy keeps the original sample data where it lies on disk and replaces only the preset data.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

struct PresetId {
    std::uint16_t bank = 0, program = 0;
    bool operator==(const PresetId& o) const { return bank == o.bank && program == o.program; }
};

// Rebuilds the body of a "pdta" list (the nine sub-chunks, without the LIST header) keeping
// only the presets in `keep` and the instruments they use; the sample headers stay whole so the
// sample data needs no change. False on a damaged table (an index out of range or going back).
bool trimPresetData(const std::uint8_t* pdta, std::size_t size, const std::vector<PresetId>& keep,
                    std::vector<std::uint8_t>* out);

// The layout of a trimmed file: bytes [0, fileCopyEnd) come from the original file (with the
// RIFF size in bytes 4-7 replaced), then the new "pdta" list from memory.
struct TrimmedSoundfont {
    std::string path;
    std::uint64_t fileCopyEnd = 0;
    std::uint32_t riffSize = 0;
    std::vector<std::uint8_t> tail;   // "LIST", size, "pdta", body
    std::uint64_t size() const { return fileCopyEnd + tail.size(); }
};

// Plans the trimmed copy of the soundfont at `path`. False when the file is not a SoundFont
// whose preset data comes last, or the table is damaged: the caller then loads the whole file.
bool planTrimmedSoundfont(const std::string& path, const std::vector<PresetId>& keep, TrimmedSoundfont* plan);

// Reads `count` bytes at `offset` of the trimmed file; false past its end or on a read error.
bool readTrimmedSoundfont(const TrimmedSoundfont& plan, int fd, std::uint64_t offset, void* buf, std::size_t count);

}  // namespace pf
