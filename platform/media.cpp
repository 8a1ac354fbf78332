// The multimedia command strings the sound and music code sends, interpreted on our own
// players: "open waveaudio!<path> alias <a> wait", "open sequencer!<path> alias <a> wait",
// "set <a> time format ...", "play <a> from 0 notify|wait", "stop <a> [wait]", "close <a> wait".
#include "platform/media.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <vector>

#include "platform/media_audio.h"
#include "platform/media_devices.h"

namespace pf {
namespace {

// Turns each command string into calls on the wave and MIDI players, with a table from alias to
// player slot in between. mciSendString splits the text into lower-case words; "open" adds an
// entry, and "set", "play", "stop" and "close" look their alias up first, so it must have been
// opened before. The id given at open goes to the player with a play that does not wait, and
// mciGetDeviceID returns the same id. While a test hook is set, commands go to the hook instead
// and only ids are tracked, in a table of their own.
constexpr unsigned MMSYSERR_NODRIVER = 6;
constexpr unsigned MCIERR_UNRECOGNIZED_COMMAND = 261,
    MCIERR_HARDWARE = 262, MCIERR_INVALID_DEVICE_NAME = 263, MCIERR_MISSING_PARAMETER = 273,
    MCIERR_DUPLICATE_ALIAS = 289;
constexpr std::size_t kLargestFile = 32u << 20;   // anything bigger is not one of our media files

enum class Kind { Wave, Midi };
struct Device {
    unsigned id;
    Kind kind;
    // What waveOpen or midiOpen returned; `kind` decides which family of calls it may be passed
    // to.
    int slot;
};

std::map<std::string, Device> devices;   // by alias, lower case (aliases ignore case)
std::map<std::string, unsigned> hookIds;
unsigned nextId = 1;
MciHook hook;
// Negative means not forced; 0 or more is returned as the probe's result, so 0 forces "present".
int forcedWave = -1, forcedMidi = -1;

std::string lower(std::string s) {
    // Taken as unsigned char because std::tolower is undefined for negative values, which bytes of
    // a UTF-8 path can be.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(lower(w));
    return out;
}

// Empty also for a file over the limit: a cut-off one is dropped, not played in part.
std::vector<std::uint8_t> readFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    bool whole = false;
    if (readRegularFile(path.c_str(), kLargestFile, bytes, &whole) != FileRead::Ok || !whole) return {};
    return bytes;
}

// Ids run from 1 to 65535; 0 is skipped because mciGetDeviceID returns it for an unknown alias.
unsigned takeId() {
    unsigned id = nextId++;
    if (nextId > 0xFFFF) nextId = 1;     // the notice carries the id in 16 bits
    return id;
}

struct OpenRequest {
    std::string type, path, alias;
    std::vector<std::string> flags;
};

// "open <type>!<path> alias <name> [flags]": the path may hold spaces, so " alias " is looked
// for from the right.
bool parseOpen(const std::string& command, OpenRequest& out) {
    std::string rest = command.substr(5);
    std::size_t bang = rest.find('!');
    if (bang == std::string::npos) return false;
    out.type = lower(rest.substr(0, bang));
    out.type.erase(0, out.type.find_first_not_of(' '));
    std::string low = lower(rest);
    std::size_t at = low.rfind(" alias ");
    // For "open waveaudio!C.wav alias Bgm wait", bang is 9 and at is 15, so the path is the 5
    // characters from 10, in their own case, the alias "bgm" and the flags {"wait"}. An " alias "
    // before the bang would make that length wrap around.
    if (at == std::string::npos || at < bang) return false;
    out.path = rest.substr(bang + 1, at - bang - 1);
    std::vector<std::string> tail = words(rest.substr(at + 7));
    if (tail.empty()) return false;
    out.alias = tail[0];
    out.flags.assign(tail.begin() + 1, tail.end());
    return true;
}

void closeDevice(const Device& d) {
    if (d.kind == Kind::Wave) waveClose(d.slot);
    else midiClose(d.slot);
}

unsigned hookCommand(const std::string& command, HWND callback) {
    std::vector<std::string> w = words(command);
    if (!w.empty() && w[0] == "open") {
        OpenRequest r;
        // The id is set before the hook runs, so the hook can already ask for it; opening a known
        // alias again keeps its id.
        if (parseOpen(command, r) && !hookIds.count(r.alias)) hookIds[r.alias] = takeId();
    } else if (w.size() >= 2 && w[0] == "close") {
        hookIds.erase(w[1]);
    }
    return hook(command, callback);
}

unsigned openCommand(const std::string& command) {
    OpenRequest r;
    if (!parseOpen(command, r)) return MCIERR_MISSING_PARAMETER;
    Kind kind;
    if (r.type == "waveaudio") kind = Kind::Wave;
    else if (r.type == "sequencer") kind = Kind::Midi;
    else return MCIERR_INVALID_DEVICE_NAME;
    // Checked before a slot is taken: overwriting the entry would lose the first device's slot,
    // which could then not be closed by alias.
    if (devices.count(r.alias)) return MCIERR_DUPLICATE_ALIAS;
    if (!mediaAudioPresent()) return MCIERR_HARDWARE;
    // A missing or damaged file still opens: as a silent device whose plays never end.
    std::vector<std::uint8_t> bytes = readFile(r.path);
    int slot = kind == Kind::Wave ? waveOpen(bytes) : midiOpen(bytes);
    if (slot < 0) return MCIERR_HARDWARE;
    devices[r.alias] = Device{takeId(), kind, slot};
    return 0;
}

bool hasWord(const std::vector<std::string>& w, const char* word) {
    // Starts after the command and the alias, so an alias named "wait" is not taken for the flag.
    // Needs at least two words, which mciSendString has checked.
    return std::find(w.begin() + 2, w.end(), word) != w.end();
}

}  // namespace

void postEndNotice(HWND callback, unsigned deviceId) {
    postMessage(callback, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(deviceId));
}

unsigned waveOutGetDevCaps() {
    // A forced result wins over the hook, and the hook over the real hardware.
    if (forcedWave >= 0) return static_cast<unsigned>(forcedWave);
    if (hook) return 0;
    return mediaAudioPresent() ? 0 : MMSYSERR_NODRIVER;
}

unsigned midiOutGetDevCaps() {
    if (forcedMidi >= 0) return static_cast<unsigned>(forcedMidi);
    if (hook) return 0;
    return (mediaAudioPresent() && midiSoundfontPresent()) ? 0 : MMSYSERR_NODRIVER;
}

unsigned mciSendString(const char* command, char* returnBuffer, unsigned returnLength, HWND callback) {
    if (returnBuffer && returnLength) returnBuffer[0] = '\0';
    if (command == nullptr) return MCIERR_UNRECOGNIZED_COMMAND;
    std::string text(command);
    if (hook) return hookCommand(text, callback);
    std::vector<std::string> w = words(text);
    if (w.empty()) return MCIERR_UNRECOGNIZED_COMMAND;
    if (w[0] == "open") return openCommand(text);
    if (w.size() < 2) return MCIERR_MISSING_PARAMETER;
    // Handled before the lookup, as "all" is no alias; it succeeds with nothing open too.
    if (w[0] == "close" && w[1] == "all") {
        for (auto& [alias, d] : devices) closeDevice(d);
        devices.clear();
        return 0;
    }
    auto it = devices.find(w[1]);
    if (it == devices.end()) return MCIERR_INVALID_DEVICE_NAME;
    const Device d = it->second;
    if (w[0] == "set") return 0;          // time formats change nothing we report
    if (w[0] == "play") {
        // With both words present "wait" wins, and no notice is asked for.
        if (hasWord(w, "wait")) {
            if (d.kind == Kind::Wave) wavePlayAndWait(d.slot);
            else midiPlayAndWait(d.slot);
        } else {
            bool notify = hasWord(w, "notify");
            if (d.kind == Kind::Wave) wavePlay(d.slot, notify, callback, d.id);
            else midiPlay(d.slot, notify, callback, d.id);
        }
        return 0;
    }
    if (w[0] == "stop") {
        if (d.kind == Kind::Wave) waveStop(d.slot);
        else midiStop(d.slot);
        return 0;
    }
    if (w[0] == "close") {
        closeDevice(d);
        devices.erase(it);
        return 0;
    }
    return MCIERR_UNRECOGNIZED_COMMAND;
}

unsigned mciGetDeviceID(const char* alias) {
    if (alias == nullptr) return 0;
    std::string key = lower(alias);
    if (hook) {
        auto it = hookIds.find(key);
        return it == hookIds.end() ? 0 : it->second;
    }
    auto it = devices.find(key);
    return it == devices.end() ? 0 : it->second.id;
}

void mediaShutdown() {
    // The table is emptied along with the players, so a later command for an old alias gets
    // MCIERR_INVALID_DEVICE_NAME and not a closed slot.
    for (auto& [alias, d] : devices) closeDevice(d);
    devices.clear();
    waveCloseAll();
    midiCloseAll();
    mediaAudioClose();
}

void testSetMciHook(MciHook h) {
    hook = std::move(h);
    // Ids from an earlier hook must not answer for the new one. Real devices stay open, and an
    // empty hook makes them reachable again.
    hookIds.clear();
}

void testSetDeviceProbes(int wave, int midi) {
    forcedWave = wave;
    forcedMidi = midi;
}

}  // namespace pf
