// Music: the MIDI member of the media-list family.
#include "gml/media_list.h"
#include "gml/sound_state.h"
#include "platform/media.h"

namespace {
// The final true makes gmlLoadMusic look up its resource even when no MIDI device was found.
const MediaListKind midiKind{"Midi", "GML_MIDIOUT", "open sequencer!", " time format song pointer", true};
MediaList music(&midiKind);
}  // namespace

GmlError gmlStartMusic(const char* mediaDir) {
    // A query result of 0 means a device exists; without one the start still succeeds and later
    // plays do nothing.
    mediaListStart(music, pf::midiOutGetDevCaps() == 0, mediaDir);
    return GML_OK;
}

GmlError gmlLoadMusic(const char* name) { return mediaListLoad(music, name); }
GmlError gmlAddMusic(const char* fileName) { return mediaListAdd(music, fileName); }
GmlError gmlPlayMusic(int index, int mode) { return mediaListPlay(music, index, mode); }

int gmlMusicNotify(unsigned msg, pf::LPARAM param) {
    if (!music.deviceOk) return 0;
    if (msg == pf::MM_MCINOTIFY) return mediaListNotify(music, param);
    // The MIDI output messages in this range are claimed as handled but need no action.
    if (msg >= pf::MM_MOM_OPEN && msg <= pf::MM_MOM_DONE) return 1;
    return 0;
}

int gmlHasMusicDevice() { return music.deviceOk; }
// Only plays started with PLAY_NOTIFY count, as blocking ones never set playing.
int gmlIsMusicPlaying() { return (music.deviceOk && music.playing) ? 1 : 0; }
void gmlCloseMusic() { mediaListClose(music); }
void gmlEndMusic() { mediaListEnd(music); }

// Forgets the state without sending stop or close commands.
void gmlMusicTestReset() { music = MediaList(&midiKind); }
const MediaList& gmlMusicTestState() { return music; }
