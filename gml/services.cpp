// Small services several parts of the game share: the palette resource, the executable's
// directory, one line of resource text and the random seed.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include "gml/gml.h"
#include "core/le_bytes.h"

namespace {
// RIFF header (12 bytes) and the "data" chunk header (8 bytes) come before the palette itself.
constexpr std::size_t kRiffPaletteOffset = 20;
constexpr std::size_t kLogPaletteHeader = 4;
}  // namespace

const LogPalette* gmlFindResource(const char* name, const void** handleOut) {
    pf::Resource r = pf::findResource("Palette", name);
    if (!r.data) return nullptr;
    if (handleOut) *handleOut = r.data;
    // A damaged file must not make anyone read past its end.
    if (r.size < kRiffPaletteOffset + kLogPaletteHeader + 4) return nullptr;
    const std::uint8_t* p = r.data + kRiffPaletteOffset;
    std::size_t count = core::readLe16(p + 2);
    if (kRiffPaletteOffset + kLogPaletteHeader + 4 * count > r.size) return nullptr;
    if (handleOut) *handleOut = nullptr;
    return reinterpret_cast<const LogPalette*>(p);
}

std::string gmlModuleDirectory() {
    std::string path = pf::moduleFileName();
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return {};
    path.resize(slash);
    return path;
}

// MOXBEL_INSTALLED_MEDIA_DIR (from the build): the installed media directory relative to the
// installed executable's.
std::string gmlMediaDirectoryFor(const std::string& moduleDirectory) {
    if (moduleDirectory.empty()) return moduleDirectory;
    const std::filesystem::path installed =
        (std::filesystem::path(moduleDirectory) / MOXBEL_INSTALLED_MEDIA_DIR).lexically_normal();
    std::error_code ec;
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
    return moduleDirectory;
}

std::string gmlMediaDirectory() { return gmlMediaDirectoryFor(gmlModuleDirectory()); }

void gmlModulePath(char* buffer, int size) {
    if (!buffer || size <= 0) return;
    std::size_t n = pf::getModuleFileName(buffer, static_cast<std::size_t>(size));
    if (n >= static_cast<std::size_t>(size)) n = static_cast<std::size_t>(size) - 1;
    buffer[n] = '\0';
    for (std::size_t i = n; i-- > 1;) {
        if (buffer[i] == '/') {
            buffer[i] = '\0';
            return;
        }
    }
    buffer[0] = '\0';
}

int gmlReadLine(const char* source, char* destination, int max) {
    if (max <= 0) {
        if (destination) destination[0] = '\0';
        return 0;
    }
    int copied = 0;
    while (copied < max) {
        char c = source[copied];
        if (c == '\0') break;
        if (c == '\r') {
            destination[copied] = '\0';
            return copied + 2;   // steps over the CR and the LF after it
        }
        destination[copied] = c;
        ++copied;
    }
    destination[copied] = '\0';
    return copied;
}

int gmlRandomize(int range) {
    if (range == 0) {
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        return 0;
    }
    return std::rand() % range;
}
