// The multimedia command-string interface the sound and music code speaks, played on SDL2_mixer
// (WAVE) and FluidSynth (MIDI). End-of-play notices arrive at the callback window as MM_MCINOTIFY.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include "platform/win.h"

namespace pf {

// Device probes: 0 when an output device exists (wave) or MIDI can be played (soundfont found).
unsigned waveOutGetDevCaps();
unsigned midiOutGetDevCaps();
// Sends one command string; 0 on success, non-zero error otherwise.
unsigned mciSendString(const char* command, char* returnBuffer, unsigned returnLength, HWND callback);
unsigned mciGetDeviceID(const char* alias);    // 0 when the alias is not open
// Closes every device and the audio output. Called at shutdown; safe to call twice.
void mediaShutdown();

// Tests: when set, every command string goes to the hook instead of the devices.
using MciHook = std::function<unsigned(const std::string& command, HWND callback)>;
void testSetMciHook(MciHook hook);

}  // namespace pf

namespace pf {

// Tests: the probes' answers (0 = device present, non-zero = absent; -1 = probe for real).
// While a command hook is set the probes report both devices present unless forced here, and
// every "open ... alias A" the hook sees gives A a device id (forgotten at its "close").
void testSetDeviceProbes(int wave, int midi);

// Tests: whether the loaded soundfonts hold a preset (false before the first piece played).
bool testMusicHasPreset(int bank, int program);

}  // namespace pf
