// Which General MIDI soundfont the music plays with: TimGM6mb (small, and what the tunes were
// voiced for) wherever it lies, otherwise the first General MIDI font in the usual folders.
#pragma once
#include <string>
#include <vector>

namespace pf {

// The folders distributions install soundfonts into, in the order they are searched.
std::vector<std::string> soundfontFolders();

// The path of the font to use under `folders`, or "" when none is there. Only regular files
// (or links to them) count, and only fonts whose presets cover every program of bank 0.
std::string findGeneralMidiSoundfont(const std::vector<std::string>& folders);

// Whether the SoundFont file at `path` has a bank 0 preset for each of the 128 programs.
bool isGeneralMidiSoundfont(const std::string& path);

}  // namespace pf
