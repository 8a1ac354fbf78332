// FluidSynth reads a cut soundfont through its file callbacks: the virtual file's name is ours,
// and every open (the load, and each later load of sample data) gets its own descriptor on the
// original file. Any other name is left to the library's own loader.
#include "platform/media_soundfont.h"
#include "platform/win.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace pf {
namespace {

constexpr const char* kTrimmedName = "moxbel:trimmed-soundfont";

TrimmedSoundfont plan;          // lives as long as the synthesiser that loaded it

struct Handle {
    int fd = -1;
    std::uint64_t pos = 0;
};

void* openFile(const char* name) {
    if (std::strcmp(name, kTrimmedName) != 0) return nullptr;
    int fd = openRegularFile(plan.path.c_str());
    if (fd < 0) return nullptr;
    return new Handle{fd, 0};
}

int readFile(void* buf, fluid_long_long_t count, void* h) {
    auto* f = static_cast<Handle*>(h);
    if (count < 0 || !readTrimmedSoundfont(plan, f->fd, f->pos, buf, static_cast<std::size_t>(count))) return FLUID_FAILED;
    f->pos += static_cast<std::uint64_t>(count);
    return FLUID_OK;
}

int seekFile(void* h, fluid_long_long_t offset, int origin) {
    auto* f = static_cast<Handle*>(h);
    long long base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? static_cast<long long>(f->pos)
                   : origin == SEEK_END ? static_cast<long long>(plan.size()) : -1;
    if (base < 0 || base + offset < 0) return FLUID_FAILED;
    f->pos = static_cast<std::uint64_t>(base + offset);
    return FLUID_OK;
}

fluid_long_long_t tellFile(void* h) { return static_cast<fluid_long_long_t>(static_cast<Handle*>(h)->pos); }

int closeFile(void* h) {
    auto* f = static_cast<Handle*>(h);
    close(f->fd);
    delete f;
    return FLUID_OK;
}

}  // namespace

int loadSoundfont(fluid_synth_t* synth, fluid_settings_t* settings, const char* path, const std::vector<PresetId>& keep,
                  bool* cut) {
    *cut = false;
    if (!isRegularFile(path)) return FLUID_FAILED;   // the library's own loader would wait on a pipe
    *cut = true;
    if (planTrimmedSoundfont(path, keep, &plan)) {
        fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
        if (loader && fluid_sfloader_set_callbacks(loader, openFile, readFile, seekFile, tellFile, closeFile) == FLUID_OK) {
            fluid_synth_add_sfloader(synth, loader);    // owned by the synthesiser from here
            int id = fluid_synth_sfload(synth, kTrimmedName, 1);
            if (id != FLUID_FAILED) return id;
        } else if (loader) {
            delete_fluid_sfloader(loader);
        }
    }
    *cut = false;
    return fluid_synth_sfload(synth, path, 1);
}

}  // namespace pf
