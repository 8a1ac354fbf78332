// The one SDL audio output shared by the WAVE channels and the MIDI synthesiser.
#pragma once

namespace pf {

// Opens SDL's audio subsystem and the mixer on first use; false when there is no output.
// The answer is remembered until mediaAudioClose.
bool mediaAudioOpen();
bool mediaAudioIsOpen();
int mediaAudioRate();        // frames per second of the open output (stereo, 16-bit)
void mediaAudioClose();

}  // namespace pf
