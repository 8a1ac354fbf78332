// SDL audio for the media layer: audio subsystem only (the joystick code inits its own), opened
// lazily at the first device probe so that nothing is paid before the game asks for sound.
#include "platform/media_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace pf {
namespace {
enum class State { Unknown, Open, Failed };
State state = State::Unknown;
int rate = 44100;
}  // namespace

bool mediaAudioOpen() {
    if (state != State::Unknown) return state == State::Open;
    SDL_SetMainReady();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    state = State::Failed;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // A fixed format (no changes allowed: SDL converts if the device differs), so the MIDI
    // renderer can write interleaved 16-bit stereo straight into the mixer's buffer. 512 frames
    // keep the end of a piece exact to about 12 ms.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 512, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    state = State::Open;
    return true;
}

bool mediaAudioIsOpen() { return state == State::Open; }
int mediaAudioRate() { return rate; }

void mediaAudioClose() {
    if (state == State::Open) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state = State::Unknown;
}

}  // namespace pf
