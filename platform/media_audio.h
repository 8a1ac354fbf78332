// The one SDL audio output shared by the WAVE channels and the MIDI synthesiser. The device is
// closed after some seconds of silence, so an idle game has no audio thread waking it, and opened
// again by the next play; what the mixer forgets on closing (the channel count, the finished
// callback, the music hook) is kept here and given back on reopening.
#pragma once
#include <SDL_mixer.h>

namespace pf {

// Whether there is an output: SDL's audio subsystem starts a driver. The answer is remembered
// until mediaAudioClose.
bool mediaAudioPresent();
// Loads the mixer and opens it (the first play), or reopens the device after a rest; false when
// there is no output or no mixer. A failure is remembered until mediaAudioClose.
bool mediaAudioOpen();
bool mediaAudioIsOpen();     // the device is open now (not resting, not failed)
int mediaAudioRate();        // frames per second of the output (stereo, 16-bit)
void mediaAudioClose();

// Settings the mixer loses when its device closes; each applies at once when open.
void mediaAudioNeedChannels(int count);
void mediaAudioSetChannelFinished(void (*callback)(int channel));
void mediaAudioSetMusicHook(void (*hook)(void*, Uint8*, int));

// Closes the device now if nothing sounds; the rest timer calls it on its own.
bool mediaAudioRestIfSilent();

// Tests: the rest timer's period (two silent checks in a row close the device).
void mediaAudioTestSetCheckInterval(int ms);

}  // namespace pf
