// The players behind the command strings: WAVE files on SDL_mixer channels, MIDI files on one
// FluidSynth synthesiser. Each open file is a slot; a slot whose file was missing or damaged
// stays silent: its plays return at once and never end, so they post no notice.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/win.h"

namespace pf {

int waveOpen(const std::vector<std::uint8_t>& bytes);   // slot, or -1 when no slot is free
void wavePlay(int slot, bool notify, HWND callback, unsigned deviceId);
void wavePlayAndWait(int slot);
void waveStop(int slot);
void waveClose(int slot);
void waveCloseAll();

int midiOpen(const std::vector<std::uint8_t>& bytes);
void midiPlay(int slot, bool notify, HWND callback, unsigned deviceId);
void midiPlayAndWait(int slot);
void midiStop(int slot);
void midiClose(int slot);
void midiCloseAll();            // also releases the synthesiser and its soundfont
bool midiSoundfontPresent();
// Tests: the folders searched for the soundfont (empty: the usual ones); searched again at once.
void midiTestSetSoundfontFolders(const std::vector<std::string>& folders);
bool midiSounding();            // a piece plays or its last notes still die away

// The successful-end notice, posted by whichever thread saw the end.
void postEndNotice(HWND callback, unsigned deviceId);

}  // namespace pf
