// SDL audio for the media layer: audio subsystem only (the joystick code inits its own). The
// start-up probe only starts SDL's audio driver; the mixer comes with the first play.
#include "platform/media_audio.h"

#include <SDL.h>

#include <cstddef>
#include <cstdio>

#include <QCoreApplication>
#include <QTimer>

#include "platform/audio_libs.h"
#include "platform/media_devices.h"
#include "platform/startup_env.h"

namespace pf {
namespace {
enum class State { Unknown, Present, Open, Resting, Failed };
State state = State::Unknown;
// "moxbel: no sound device: music and sound effects are off", once on the terminal.
constexpr const char* NO_SOUND_DEVICE_TEXT = "moxbel: 音を出す装置がないため、音楽と効果音は鳴りません";
// 22050 Hz is the effects' own rate, and the synthesiser's cost is per output frame: half the
// frames of 44100 Hz halve the music's CPU, while the tunes keep all but their top octave (above
// 11 kHz, some 45 dB under their loudest band). 256 frames are 11.6 ms, the latency of before.
constexpr int kRate = 22050;
constexpr int kFrames = 256;
int rate = kRate;
int channels = 0;
void (*channelFinished)(int) = nullptr;
void (*musicHook)(void*, Uint8*, int) = nullptr;

// Two checks in a row that hear nothing close the device: between 6 and 9 seconds of silence.
int checkMs = 3000;
QTimer* restTimer = nullptr;
bool silentAtLastCheck = false;

bool sounding() { return Mix_Playing(-1) > 0 || midiSounding(); }

void onRestCheck() {
    if (state != State::Open) return;
    bool silent = !sounding();
    if (silent && silentAtLastCheck) {
        mediaAudioRestIfSilent();
        return;
    }
    silentAtLastCheck = silent;
}

void startRestTimer() {
    silentAtLastCheck = false;
    if (!QCoreApplication::instance()) return;   // no event loop: the device stays open
    if (!restTimer) {
        restTimer = new QTimer(QCoreApplication::instance());
        restTimer->setInterval(checkMs);
        restTimer->setTimerType(Qt::CoarseTimer);   // very coarse would round a short test period to 0
        QObject::connect(restTimer, &QTimer::timeout, onRestCheck);
    }
    restTimer->start();
}

bool openDevice() {
    // A fixed format (no changes allowed: SDL converts if the device differs), so the MIDI
    // renderer can write interleaved 16-bit stereo straight into the mixer's buffer, and chunks
    // loaded before a rest stay right after it. One buffer keeps the end of a piece exact to
    // about 12 ms.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kFrames, nullptr, 0) != 0) return false;
    int outChannels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &outChannels);
    if (channels > Mix_AllocateChannels(-1)) Mix_AllocateChannels(channels);
    if (channelFinished) Mix_ChannelFinished(channelFinished);
    if (musicHook) Mix_HookMusic(musicHook, nullptr);
    state = State::Open;
    startRestTimer();
    return true;
}

void noSound(void*, Uint8* stream, int len) { SDL_memset(stream, 0, static_cast<std::size_t>(len)); }

// Opens and closes a device: what the mixer will do at the first play. A small buffer keeps the
// device thread's last wait, which closing waits for, short.
bool deviceOpens() {
    SDL_AudioSpec want{}, have{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 64;
    want.callback = noSound;
    SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (probe == 0) return false;
    SDL_CloseAudioDevice(probe);
    return true;
}
}  // namespace

bool mediaAudioPresent() {
    if (state != State::Unknown) return state != State::Failed;
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A driver that lists an output device is taken at its word, so the start-up does not pay for
    // a device opened and closed; one that lists none (ALSA on a machine without a sound card
    // starts anyway) must open one.
    silenceSoundLibraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || (SDL_GetNumAudioDevices(0) <= 0 && !deviceOpens())) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        std::fprintf(stderr, "%s\n", NO_SOUND_DEVICE_TEXT);
        state = State::Failed;
        return false;
    }
    state = State::Present;
    return true;
}

bool mediaAudioOpen() {
    if (state == State::Open) return true;
    if (!mediaAudioPresent()) return false;
    if (audioLibrariesLoad() && openDevice()) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state = State::Failed;
    return false;
}

bool mediaAudioIsOpen() { return state == State::Open; }
int mediaAudioRate() { return rate; }

void mediaAudioNeedChannels(int count) {
    if (count <= channels) return;
    channels = count;
    if (state == State::Open && channels > Mix_AllocateChannels(-1)) Mix_AllocateChannels(channels);
}

void mediaAudioSetChannelFinished(void (*callback)(int)) {
    channelFinished = callback;
    if (state == State::Open) Mix_ChannelFinished(callback);
}

void mediaAudioSetMusicHook(void (*hook)(void*, Uint8*, int)) {
    musicHook = hook;
    if (state == State::Open) Mix_HookMusic(hook, nullptr);
}

bool mediaAudioRestIfSilent() {
    if (state != State::Open || sounding()) return false;
    if (restTimer) restTimer->stop();
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    state = State::Resting;
    return true;
}

void mediaAudioTestSetCheckInterval(int ms) {
    checkMs = ms;
    if (restTimer) restTimer->setInterval(ms);
}

void mediaAudioClose() {
    if (restTimer) restTimer->stop();
    if (state == State::Open) Mix_CloseAudio();
    if (state != State::Unknown && state != State::Failed) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state = State::Unknown;
    channels = 0;
    channelFinished = nullptr;
    musicHook = nullptr;
}

}  // namespace pf
