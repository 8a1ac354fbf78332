// One list of media files played through the multimedia command strings: the sound effects and
// the music are two instances that differ only in the parameters below.
#pragma once
#include <string>
#include "gml/gml.h"

struct MediaListKind {
    const char* resourceType;     // "Wave" or "Midi"
    const char* aliasPrefix;      // "GML_WAVEOUT" or "GML_MIDIOUT"
    const char* openCommand;      // "open waveaudio!" or "open sequencer!"
    const char* timeFormatCommand;// sent after the open, with the alias in front
    bool loadWithoutDevice;       // the music list is read even without a device
};

struct MediaList {
    explicit MediaList(const MediaListKind* k = nullptr) : kind(k) {}
    const MediaListKind* kind;
    int deviceOk = 0;
    std::string mediaPath;
    int count = 0;
    int current = -1;
    int playing = 0;
    int repeat = 0;
};

constexpr int MEDIA_LIST_MAX = 64;

void mediaListStart(MediaList& list, bool deviceFound, const char* mediaDir);
GmlError mediaListLoad(MediaList& list, const char* resourceName);
GmlError mediaListAdd(MediaList& list, const char* fileName);
GmlError mediaListPlay(MediaList& list, int index, int mode);
// The successful-end notice: 1 when it belonged to the current file (restarted or forgotten).
int mediaListNotify(MediaList& list, pf::LPARAM param);
void mediaListClose(MediaList& list);
void mediaListEnd(MediaList& list);
std::string mediaListAlias(const MediaList& list, int index);
