// The media list shared by the sound effects and the music: one alias per file, one current file.
#include "gml/media_list.h"

#include <vector>
#include "platform/media.h"

namespace {

// The reply is not asked for and the result is dropped. The library window is passed as the one to
// receive the notice that "notify" requests.
void send(const std::string& command) {
    pf::mciSendString(command.c_str(), nullptr, 0, gmlWindow());
}

// A name is a full path when it starts at the root (or, as on Windows, carries a drive colon).
bool isFullPath(const char* name) {
    // The second character is read only once the first is known not to be the terminator, so an
    // empty name counts as relative.
    return name[0] == '/' || name[0] == '\\' || (name[0] != '\0' && name[1] == ':');
}

}  // namespace

std::string mediaListAlias(const MediaList& list, int index) {
    return std::string(list.kind->aliasPrefix) + std::to_string(index);
}

// "snd" and "/snd" give the same path; null or empty leaves the media directory itself.
void mediaListStart(MediaList& list, bool deviceFound, const char* mediaDir) {
    list.deviceOk = deviceFound ? 1 : 0;
    list.mediaPath = gmlMediaDirectory();
    if (mediaDir != nullptr && mediaDir[0] != '\0') {
        if (mediaDir[0] == '/')
            list.mediaPath += mediaDir;
        else
            list.mediaPath += std::string("/") + mediaDir;
    }
}

GmlError mediaListLoad(MediaList& list, const char* resourceName) {
    // With loadWithoutDevice a missing resource is still reported, though mediaListAdd then adds
    // nothing.
    if (!list.deviceOk && !list.kind->loadWithoutDevice) return GML_OK;
    pf::Resource res = pf::findResource(list.kind->resourceType, resourceName);
    if (res.data == nullptr) return GML_E_RESOURCE;
    // The resource is not zero-terminated; a private copy with a terminator keeps every read
    // inside it whatever a line holds.
    std::string text(reinterpret_cast<const char*>(res.data), res.size);
    std::size_t offset = 0;
    char line[257];
    while (offset < text.size()) {
        int left = static_cast<int>(text.size() - offset);
        // At most 256 characters leave room for the terminator in the 257-byte line.
        int max = left < 256 ? left : 256;
        int used = gmlReadLine(text.c_str() + offset, line, max);
        // A zero byte at the offset yields 0; without this exit the loop would never advance.
        if (used <= 0) break;
        GmlError e = mediaListAdd(list, line);
        if (e != GML_OK) return e;
        offset += static_cast<std::size_t>(used);
    }
    return GML_OK;
}

GmlError mediaListAdd(MediaList& list, const char* fileName) {
    if (!list.deviceOk) return GML_OK;
    if (list.count >= MEDIA_LIST_MAX) return GML_E_TABLE_FULL;
    std::string path = isFullPath(fileName) ? std::string(fileName) : list.mediaPath + "/" + fileName;
    // The count before the increment is the new file's index, so play and close can rebuild the
    // alias from the index alone.
    std::string alias = mediaListAlias(list, list.count);
    send(list.kind->openCommand + path + " alias " + alias + " wait");
    send("set " + alias + list.kind->timeFormatCommand);
    list.count += 1;
    return GML_OK;
}

GmlError mediaListPlay(MediaList& list, int index, int mode) {
    if (!list.deviceOk) return GML_OK;
    // Checked before the stop below, so an index past the end leaves the current file playing.
    if (index >= list.count) return GML_E_BAD_INDEX;
    if (list.playing == 1) {
        send("stop " + mediaListAlias(list, list.current));
        list.playing = 0;
        list.repeat = 0;
        list.current = -1;
    }
    // A mode of 0x10000 becomes 0 here and only stops.
    mode &= PLAY_MODE_BITS;
    if (mode == PLAY_STOP) return GML_OK;
    std::string alias = mediaListAlias(list, index);
    if (mode & PLAY_NOTIFY) {
        send("play " + alias + " from 0 notify");
        list.playing = 1;
        list.current = index;
        list.repeat = (mode & PLAY_REPEAT) ? 1 : 0;
        return GML_OK;
    }
    // This form blocks, so current stays -1 and no later notice can match it.
    send("play " + alias + " from 0 wait");
    send("stop " + alias + " wait");
    return GML_OK;
}

int mediaListNotify(MediaList& list, pf::LPARAM param) {
    if (list.current < 0) return 0;
    unsigned id = pf::mciGetDeviceID(mediaListAlias(list, list.current).c_str());
    // Only the low 16 bits of the device id are compared.
    if ((static_cast<std::uintptr_t>(param) & 0xFFFF) != (id & 0xFFFF)) return 0;
    if (list.repeat == 1) {
        send("play " + mediaListAlias(list, list.current) + " from 0 notify");
        return 1;
    }
    mediaListPlay(list, list.current, PLAY_STOP);
    return 1;
}

void mediaListClose(MediaList& list) {
    // Counting down to 0 lets the next load number its aliases from 0 again.
    while (list.count > 0) {
        list.count -= 1;
        send("close " + mediaListAlias(list, list.count) + " wait");
    }
}

// deviceOk is cleared last, because mediaListPlay does nothing without it and the stop would be
// lost.
void mediaListEnd(MediaList& list) {
    if (list.current >= 0) mediaListPlay(list, list.current, PLAY_STOP);
    mediaListClose(list);
    list.deviceOk = 0;
}
