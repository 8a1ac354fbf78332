// Sound effects: the WAVE member of the media-list family.
#include "gml/media_list.h"
#include "gml/sound_state.h"
#include "platform/media.h"

namespace {
const MediaListKind waveKind{"Wave", "GML_WAVEOUT", "open waveaudio!", " time format samples wait", false};
MediaList sounds(&waveKind);
}  // namespace

GmlError gmlStartSound(const char* mediaDir) {
    // Zero from waveOutGetDevCaps is the success code, so the comparison yields true when there is
    // an output device. The result is GML_OK either way.
    mediaListStart(sounds, pf::waveOutGetDevCaps() == 0, mediaDir);
    return GML_OK;
}

GmlError gmlLoadSounds(const char* name) { return mediaListLoad(sounds, name); }
GmlError gmlAddSound(const char* fileName) { return mediaListAdd(sounds, fileName); }
GmlError gmlPlaySound(int index, int mode) { return mediaListPlay(sounds, index, mode); }

int gmlSoundNotify(unsigned msg, pf::LPARAM param) {
    // With no device the answer is 0 whatever the message. With one, other messages answer 1 and
    // only MM_MCINOTIFY goes on to the list.
    if (!sounds.deviceOk) return 0;
    if (msg != pf::MM_MCINOTIFY) return 1;
    return mediaListNotify(sounds, param);
}

void gmlCloseSounds() { mediaListClose(sounds); }
void gmlEndSound() { mediaListEnd(sounds); }

void gmlSoundTestReset() { sounds = MediaList(&waveKind); }
const MediaList& gmlSoundTestState() { return sounds; }
