// WAVE files on SDL_mixer channels: each open file owns one channel, so the finished-callback
// tells its device by the channel number, and a halt we asked for is told from a natural end.
// A file is checked when it opens and handed to the mixer at its first play, so the start-up,
// which opens every effect, never loads the mixer.
#include <SDL_mixer.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/media_audio.h"
#include "platform/media_check.h"
#include "platform/media_devices.h"

namespace pf {
namespace {

constexpr int kSlots = 128;
constexpr double kShortestNotified = 0.05;   // a shorter sound on repeat would restart in a spin

struct Slot {
    bool used = false;
    bool valid = false;            // false: silent
    std::vector<std::uint8_t> bytes;   // until the first play makes the chunk
    Mix_Chunk* chunk = nullptr;
    double seconds = 0;
    bool playing = false;          // a play is under way on the channel
    bool halting = false;          // the next finish is our own stop
    bool notify = false;
    HWND callback = nullptr;
    unsigned deviceId = 0;
};

std::mutex lock;                   // taken by the mixer's callback inside SDL's audio lock:
std::condition_variable ended;     // never call Mix_* while holding it
std::array<Slot, kSlots> slots;

void onChannelFinished(int channel) {
    if (channel < 0 || channel >= kSlots) return;
    HWND target = nullptr;
    unsigned id = 0;
    {
        std::lock_guard<std::mutex> g(lock);
        Slot& s = slots[channel];
        if (s.playing && !s.halting && s.notify && s.seconds >= kShortestNotified) {
            target = s.callback;
            id = s.deviceId;
        }
        s.playing = false;
    }
    ended.notify_all();
    if (target) postEndNotice(target, id);
}

void haltIfPlaying(int slot) {
    {
        std::lock_guard<std::mutex> g(lock);
        if (!slots[slot].playing) return;
        if (!mediaAudioIsOpen()) {     // the mixer's channels are gone with its device
            slots[slot].playing = false;
            return;
        }
        slots[slot].halting = true;
    }
    Mix_HaltChannel(slot);
    std::lock_guard<std::mutex> g(lock);
    slots[slot].halting = false;
    slots[slot].playing = false;
}

bool start(int slot, bool notify, HWND callback, unsigned deviceId) {
    if (slot < 0 || slot >= kSlots || !slots[slot].used) return false;
    haltIfPlaying(slot);
    if (!slots[slot].valid || !mediaAudioOpen()) return false;   // opens the mixer, or reopens it
    Mix_Chunk* chunk = slots[slot].chunk;
    if (chunk == nullptr) {
        std::vector<std::uint8_t>& bytes = slots[slot].bytes;
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        std::vector<std::uint8_t>().swap(bytes);
        std::lock_guard<std::mutex> g(lock);
        slots[slot].chunk = chunk;
        slots[slot].valid = chunk != nullptr;
        if (!chunk) return false;
    }
    {
        std::lock_guard<std::mutex> g(lock);
        Slot& s = slots[slot];
        s.playing = true;
        s.notify = notify;
        s.callback = callback;
        s.deviceId = deviceId;
    }
    if (Mix_PlayChannel(slot, chunk, 0) < 0) {
        std::lock_guard<std::mutex> g(lock);
        slots[slot].playing = false;
        return false;
    }
    return true;
}

}  // namespace

int waveOpen(const std::vector<std::uint8_t>& bytes) {
    int slot = -1;
    for (int i = 0; i < kSlots; ++i)
        if (!slots[i].used) { slot = i; break; }
    if (slot < 0) return -1;
    Slot fresh;
    fresh.used = true;
    WaveInfo info;
    if (mediaAudioPresent() && inspectWave(bytes.data(), bytes.size(), &info)) {
        mediaAudioSetChannelFinished(onChannelFinished);
        mediaAudioNeedChannels(slot + 1);
        fresh.valid = true;
        fresh.bytes = bytes;
        fresh.seconds = info.seconds;
    }
    std::lock_guard<std::mutex> g(lock);
    slots[slot] = fresh;
    return slot;
}

void wavePlay(int slot, bool notify, HWND callback, unsigned deviceId) {
    start(slot, notify, callback, deviceId);
}

void wavePlayAndWait(int slot) {
    if (!start(slot, false, nullptr, 0)) return;
    std::unique_lock<std::mutex> g(lock);
    auto limit = std::chrono::milliseconds(static_cast<long>(slots[slot].seconds * 1000) + 2000);
    ended.wait_for(g, limit, [&] { return !slots[slot].playing; });
}

void waveStop(int slot) {
    if (slot >= 0 && slot < kSlots && slots[slot].used) haltIfPlaying(slot);
}

void waveClose(int slot) {
    if (slot < 0 || slot >= kSlots || !slots[slot].used) return;
    haltIfPlaying(slot);
    Mix_Chunk* chunk = slots[slot].chunk;
    {
        std::lock_guard<std::mutex> g(lock);
        slots[slot] = Slot{};
    }
    if (chunk) Mix_FreeChunk(chunk);
}

void waveCloseAll() {
    for (int i = 0; i < kSlots; ++i) waveClose(i);
    mediaAudioSetChannelFinished(nullptr);
}

}  // namespace pf
