#include "platform/audio_libs.h"

#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>

// The shared-object names of the versions built against.
static_assert(SDL_MIXER_MAJOR_VERSION == 2, "libSDL2_mixer-2.0.so.0 is SDL_mixer 2");
// These checks see only the headers at build time. They matter because dlsym returns a bare
// address and checks no signature: headers of another major version could make a forwarder call a
// function with the wrong arguments.
static_assert(FLUIDSYNTH_VERSION_MAJOR == 2 && FLUIDSYNTH_VERSION_MINOR >= 2, "libfluidsynth.so.3 is FluidSynth 2.2 on");

namespace pf {
namespace {

enum Library { Mixer, Synth };

// Both statics are initialised by the first call, whichever library it asks for, so asking for
// Mixer opens Synth too. The handles are not closed again, which keeps the function pointers
// cached in the forwarders valid.
void* handle(Library which) {
    // Magic statics: the first sound loads them once, whichever thread asks first. Lazy binding
    // makes that about 11 ms instead of 35: most of their functions are never called.
    static void* mixer = dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
    // RTLD_LOCAL keeps the library's symbols out of the global scope, where they would share their
    // names with the forwarders below.
    static void* synth = dlopen("libfluidsynth.so.3", RTLD_LAZY | RTLD_LOCAL);
    return which == Mixer ? mixer : synth;
}

// Null means that the library did not open or that it has no such function; the forwarders treat
// the two alike. Searching through the library's own handle finds the real function and not the
// forwarder of the same name.
void* lookup(Library which, const char* name) {
    void* h = handle(which);
    return h ? dlsym(h, name) : nullptr;
}

}  // namespace

// The && may skip the second call, but both libraries have been tried by then, since the first
// call to handle opens the two together.
bool audioLibrariesLoad() { return handle(Mixer) && handle(Synth); }

}  // namespace pf

// Each forwarder finds its function once; a missing one answers as a failure would.
#define FORWARD(lib, ret, name, params, args, failed)                                  \
    extern "C" ret name params {                                                      \
        using Fn = ret(*) params;                                                     \
        static Fn fn = reinterpret_cast<Fn>(pf::lookup(pf::lib, #name));             \
        if (!fn) return failed;                                                       \
        return fn args;                                                               \
    }
// For functions without a result: a missing one does nothing, and the caller gets no sign of it.
// #name builds the lookup string from the token that also names the forwarder, so the two cannot
// drift apart.
#define FORWARD_VOID(lib, name, params, args)                                          \
    extern "C" void name params {                                                     \
        using Fn = void(*) params;                                                    \
        static Fn fn = reinterpret_cast<Fn>(pf::lookup(pf::lib, #name));             \
        if (fn) fn args;                                                              \
    }

using MixHook = void (*)(void*, Uint8*, int);
using MixFinished = void (*)(int);

#include "platform/audio_libs_functions.h"
