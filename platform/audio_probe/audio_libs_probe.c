/* Linked against SDL_mixer and FluidSynth, which the game itself loads only at its first sound,
   and using every function the game looks up in them: dpkg-shlibdeps reads this program to name
   the packages (and versions) of those libraries for the game's package. Never installed. In C,
   so that it needs no more than the C library besides them. */
#include <SDL_mixer.h>
#include <fluidsynth.h>

#define FORWARD(lib, ret, name, params, args, failed) (void*)&name,
#define FORWARD_VOID(lib, name, params, args) (void*)&name,

static void* const USED_FUNCTIONS[] = {
#include "platform/audio_libs_functions.h"
};

int main(int argc, char** argv) {
    (void)argv;
    return USED_FUNCTIONS[(unsigned)argc % (sizeof USED_FUNCTIONS / sizeof USED_FUNCTIONS[0])] ? 0 : 1;
}
