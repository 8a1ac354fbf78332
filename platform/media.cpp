// Multimedia command strings (first cut: hook and device ids only; no audio yet).
#include "platform/media.h"

#include <map>
#include <mutex>

namespace pf {
namespace {
std::mutex lock;
MciHook hook;
int forcedWave = -1, forcedMidi = -1;
std::map<std::string, unsigned> hookIds;
unsigned nextId = 1;
}  // namespace

unsigned waveOutGetDevCaps() {
    if (forcedWave >= 0) return static_cast<unsigned>(forcedWave);
    return hook ? 0 : 2;
}
unsigned midiOutGetDevCaps() {
    if (forcedMidi >= 0) return static_cast<unsigned>(forcedMidi);
    return hook ? 0 : 2;
}

unsigned mciSendString(const char* command, char*, unsigned, HWND callback) {
    if (hook) return hook(command, callback);
    return 263;
}

unsigned mciGetDeviceID(const char* alias) {
    std::lock_guard<std::mutex> g(lock);
    auto it = hookIds.find(alias);
    return it == hookIds.end() ? 0 : it->second;
}

void mediaShutdown() {}
void testSetMciHook(MciHook h) { hook = std::move(h); (void)nextId; }
void testSetDeviceProbes(int wave, int midi) { forcedWave = wave; forcedMidi = midi; }

}  // namespace pf
