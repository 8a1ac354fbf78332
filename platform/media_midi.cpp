// MIDI files on one FluidSynth synthesiser rendered into SDL_mixer's music hook. One soundfont
// copy serves every piece; a fresh player per play always starts at tick 0; the end is taken at
// the End of Track tick from the player's tick callback, so a piece restarted on its notice
// loops without the seconds of silence the library's own end detection would leave. The font is
// cut to the presets of the pieces opened before the first play; a piece opened later that needs
// another preset brings the whole font in on top.
#include <SDL_mixer.h>
#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/media_audio.h"
#include "platform/media.h"
#include "platform/media_check.h"
#include "platform/media_devices.h"
#include "platform/media_soundfont.h"
#include "platform/soundfont_find.h"

namespace pf {
namespace {

constexpr int kSlots = 64;
// The tunes' level: with it they play within a few dB of the effects, and the loudest tune with
// the loudest effect on top of it still stays under full scale.
constexpr double kGain = 0.8;
// Voices sounding at once. Past it FluidSynth takes the oldest released note, the faintest tail,
// for the new one: the tunes' band levels stay within 0.1 dB of 96 voices, at a fifth less CPU.
constexpr int kPolyphony = 32;
constexpr double kShortestNotified = 0.05;

struct Slot {
    bool used = false;
    bool valid = false;
    std::vector<std::uint8_t> bytes;
    MidiInfo info;
};

// GUI-thread state.
std::array<Slot, kSlots> slots;
bool synthTried = false;
std::vector<std::string> fontFolders = soundfontFolders();
std::string fontPath;          // the General MIDI font found, "" before the search or without one
bool fontSearched = false;

const std::string& soundfont() {
    if (!fontSearched) {
        fontPath = findGeneralMidiSoundfont(fontFolders);
        fontSearched = true;
    }
    return fontPath;
}

// Shared with the audio thread, under `lock` (taken inside SDL's audio lock by the hook: never
// call Mix_* while holding it).
std::mutex lock;
std::condition_variable ended;
fluid_settings_t* settings = nullptr;
fluid_synth_t* synth = nullptr;
int soundfontId = -1;
int wholeFontId = -1;                // the uncut font, once a later piece needed it
std::vector<PresetId> cutPresets;    // what the first font holds
fluid_player_t* player = nullptr;
int playingSlot = -1;          // the slot whose play is under way
int playerSlot = -1;           // the slot the current player belongs to
std::uint32_t endTick = 0;
bool endReached = false;
bool notifyOnEnd = false;
HWND notifyWindow = nullptr;
unsigned notifyDevice = 0;
std::uint64_t framesSinceStart = 0;
constexpr int kStepFrames = 64;          // the synthesiser's own block
constexpr int kAheadFrames = 2048;       // 93 ms at 22050 Hz
std::vector<std::int16_t> ahead(2 * kAheadFrames);   // interleaved stereo rendered ahead
int aheadHave = 0;
int aheadPos = 0;
std::uint64_t playSerial = 0;

void quietLog(int, const char*, void*) {}

int onTick(void*, int tick) {          // runs inside the render, with `lock` held
    if (static_cast<std::uint32_t>(tick) >= endTick) endReached = true;
    return FLUID_OK;
}

// Renders up to kAheadFrames of the piece in steps of kStepFrames, stopping at its end; true when
// the end was reached. Runs with `lock` held.
bool renderAheadLocked() {
    aheadHave = 0;
    aheadPos = 0;
    bool end = false;
    while (aheadHave < kAheadFrames && !end) {
        fluid_synth_write_s16(synth, kStepFrames, ahead.data() + 2 * aheadHave, 0, 2, ahead.data() + 2 * aheadHave, 1, 2);
        aheadHave += kStepFrames;
        if (player == nullptr || playingSlot < 0) continue;
        framesSinceStart += kStepFrames;
        if (!endReached && fluid_player_get_status(player) == FLUID_PLAYER_DONE) endReached = true;
        end = endReached;
    }
    return end;
}

// The device asks for a few milliseconds at a time; the synthesiser renders a longer stretch
// ahead in one go, while its tables are still in the cache, which costs a good part less. The
// effects are mixed by SDL_mixer into the same buffer and keep the device's latency; a new piece
// starts with the next buffer, and a stop or a change of piece is heard once what was rendered
// ahead has played (at most kAheadFrames). The stretch ends at the end of a piece, so a piece
// restarted on its notice follows it without a gap.
void render(void*, Uint8* stream, int len) {
    HWND target = nullptr;
    unsigned id = 0;
    bool justEnded = false;   // the notice goes out while the end is still ahead in the stretch
    {
        std::lock_guard<std::mutex> g(lock);
        if (synth == nullptr) return;
        auto* out = reinterpret_cast<std::int16_t*>(stream);
        int frames = len / 4;
        while (frames > 0) {
            if (aheadHave == aheadPos) {
                bool wasPlaying = player != nullptr && playingSlot >= 0;
                if (!wasPlaying && fluid_synth_get_active_voice_count(synth) == 0) return;   // stays silent
                if (renderAheadLocked() && wasPlaying) {
                    justEnded = true;
                    double elapsed = double(framesSinceStart) / mediaAudioRate();
                    if (notifyOnEnd && elapsed >= kShortestNotified) {
                        target = notifyWindow;
                        id = notifyDevice;
                    }
                    notifyOnEnd = false;
                    playingSlot = -1;       // the player stays until the next play or stop deletes it
                }
            }
            int n = std::min(frames, aheadHave - aheadPos);
            std::memcpy(out, ahead.data() + 2 * aheadPos, static_cast<std::size_t>(n) * 4);
            out += 2 * n;
            aheadPos += n;
            frames -= n;
        }
    }
    if (justEnded) ended.notify_all();
    if (target) postEndNotice(target, id);
}

// Deletes the current player (never while rendering: the caller holds `lock`) and lets the
// sounding notes die away.
void dropPlayerLocked() {
    if (player) {
        delete_fluid_player(player);
        player = nullptr;
    }
    playerSlot = -1;
    playingSlot = -1;
    notifyOnEnd = false;
    if (synth)
        for (int ch = 0; ch < 16; ++ch) fluid_synth_all_notes_off(synth, ch);
}

std::vector<PresetId> presetsOf(const MidiInfo& info) {
    std::vector<PresetId> ids{{0, 0}};   // channels without a program change
    for (std::uint8_t p : info.programs) ids.push_back({0, p});
    // Drum kits are chosen by the drum channel's program, which the check does not record.
    if (info.usesDrums)
        for (std::uint16_t p = 0; p < 128; ++p) ids.push_back({128, p});
    return ids;
}

bool cutFontHas(const PresetId& id) { return std::find(cutPresets.begin(), cutPresets.end(), id) != cutPresets.end(); }

void pinPrograms(const MidiInfo& info) {   // caller holds `lock`
    if (!synth || soundfontId < 0) return;
    for (const PresetId& id : presetsOf(info)) {
        int font = cutFontHas(id) ? soundfontId : wholeFontId;
        if (font >= 0) fluid_synth_pin_preset(synth, font, id.bank, id.program);
    }
}

// A piece opened after the font was cut may need presets it lacks.
void coverPresets(const MidiInfo& info) {
    if (!synth || wholeFontId >= 0) return;
    bool missing = false;
    for (const PresetId& id : presetsOf(info)) missing = missing || !cutFontHas(id);
    if (!missing) return;
    int id = fluid_synth_sfload(synth, soundfont().c_str(), 0);
    std::lock_guard<std::mutex> g(lock);
    wholeFontId = id == FLUID_FAILED ? -1 : id;
}

// Creates the synthesiser and loads the soundfont on the first play, not at start-up.
bool ensureSynth() {
    if (synthTried) return synth != nullptr;
    synthTried = true;
    if (!mediaAudioOpen() || !midiSoundfontPresent()) return false;
    for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, quietLog, nullptr);
    fluid_settings_t* s = new_fluid_settings();
    if (!s) return false;
    fluid_settings_setnum(s, "synth.sample-rate", mediaAudioRate());
    fluid_settings_setint(s, "synth.cpu-cores", 1);              // no worker threads
    fluid_settings_setint(s, "synth.dynamic-sample-loading", 1); // only the samples the pieces use
    fluid_settings_setint(s, "synth.polyphony", kPolyphony);
    fluid_settings_setnum(s, "synth.gain", kGain);
    fluid_settings_setint(s, "synth.chorus.active", 0);
    fluid_settings_setint(s, "player.reset-synth", 0);   // a reset would cut the tails at a loop
    fluid_synth_t* sy = new_fluid_synth(s);
    if (!sy) {
        delete_fluid_settings(s);
        return false;
    }
    std::vector<PresetId> keep;
    for (const Slot& slot : slots)
        if (slot.used && slot.valid)
            for (const PresetId& id : presetsOf(slot.info))
                if (std::find(keep.begin(), keep.end(), id) == keep.end()) keep.push_back(id);
    bool cut = false;
    int id = loadSoundfont(sy, s, soundfont().c_str(), keep, &cut);
    if (id == FLUID_FAILED) {
        delete_fluid_synth(sy);
        delete_fluid_settings(s);
        return false;
    }
    {
        std::lock_guard<std::mutex> g(lock);
        settings = s;
        synth = sy;
        soundfontId = id;
        wholeFontId = cut ? -1 : id;
        cutPresets = cut ? keep : std::vector<PresetId>{};
        for (const Slot& slot : slots)
            if (slot.used && slot.valid) pinPrograms(slot.info);
    }
    mediaAudioSetMusicHook(render);
    return true;
}

bool start(int slot, bool notify, HWND callback, unsigned deviceId) {
    if (slot < 0 || slot >= kSlots || !slots[slot].used) return false;
    const Slot& s = slots[slot];
    {
        std::lock_guard<std::mutex> g(lock);
        dropPlayerLocked();            // also a play of the same piece starts afresh at 0
    }
    if (!s.valid || !ensureSynth() || !mediaAudioOpen()) return false;   // reopens a resting device
    std::lock_guard<std::mutex> g(lock);
    fluid_player_t* p = new_fluid_player(synth);
    if (!p) return false;
    fluid_player_set_tick_callback(p, onTick, nullptr);
    if (fluid_player_add_mem(p, s.bytes.data(), s.bytes.size()) != FLUID_OK || fluid_player_play(p) != FLUID_OK) {
        delete_fluid_player(p);
        return false;
    }
    for (int ch = 0; ch < 16; ++ch) fluid_synth_cc(synth, ch, 121, 0);   // controllers of the last piece
    player = p;
    playerSlot = slot;
    playingSlot = slot;
    endTick = s.info.endTick;
    endReached = false;
    notifyOnEnd = notify;
    notifyWindow = callback;
    notifyDevice = deviceId;
    framesSinceStart = 0;
    ++playSerial;
    return true;
}

}  // namespace

bool midiSoundfontPresent() { return !soundfont().empty(); }

void midiTestSetSoundfontFolders(const std::vector<std::string>& folders) {
    fontFolders = folders.empty() ? soundfontFolders() : folders;
    fontSearched = false;
}

int midiOpen(const std::vector<std::uint8_t>& bytes) {
    int slot = -1;
    for (int i = 0; i < kSlots; ++i)
        if (!slots[i].used) { slot = i; break; }
    if (slot < 0) return -1;
    Slot& s = slots[slot];
    s = Slot{};
    s.used = true;
    s.valid = inspectMidi(bytes.data(), bytes.size(), &s.info);
    if (s.valid) {
        s.bytes = bytes;
        coverPresets(s.info);
        std::lock_guard<std::mutex> g(lock);
        pinPrograms(s.info);
    }
    return slot;
}

void midiPlay(int slot, bool notify, HWND callback, unsigned deviceId) { start(slot, notify, callback, deviceId); }

void midiPlayAndWait(int slot) {
    if (!start(slot, false, nullptr, 0)) return;
    std::unique_lock<std::mutex> g(lock);
    std::uint64_t serial = playSerial;
    auto limit = std::chrono::milliseconds(static_cast<long>(slots[slot].info.seconds * 1000) + 2000);
    ended.wait_for(g, limit, [&] { return playSerial != serial || playingSlot != slot; });
}

void midiStop(int slot) {
    std::lock_guard<std::mutex> g(lock);
    if (player && playerSlot == slot) dropPlayerLocked();
}

void midiClose(int slot) {
    if (slot < 0 || slot >= kSlots || !slots[slot].used) return;
    midiStop(slot);
    slots[slot] = Slot{};
}

bool midiSounding() {
    std::lock_guard<std::mutex> g(lock);
    return playingSlot >= 0 || aheadPos < aheadHave || (synth && fluid_synth_get_active_voice_count(synth) > 0);
}

bool testMusicHasPreset(int bank, int program) {
    std::lock_guard<std::mutex> g(lock);
    if (!synth) return false;
    for (int i = 0; i < fluid_synth_sfcount(synth); ++i)
        if (fluid_sfont_get_preset(fluid_synth_get_sfont(synth, static_cast<unsigned>(i)), bank, program)) return true;
    return false;
}

void midiCloseAll() {
    mediaAudioSetMusicHook(nullptr);
    std::lock_guard<std::mutex> g(lock);
    dropPlayerLocked();
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
    synth = nullptr;
    settings = nullptr;
    soundfontId = -1;
    wholeFontId = -1;
    cutPresets.clear();
    synthTried = false;
    aheadHave = aheadPos = 0;
    fontSearched = false;      // a font installed meanwhile is found by the next start
    for (Slot& s : slots) s = Slot{};
}

}  // namespace pf
