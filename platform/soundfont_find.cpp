/*
 * Chooses a soundfont by reading what candidate files contain, not by trusting their names.
 * findGeneralMidiSoundfont walks the folders twice, first for kPreferred alone, then for the known
 * names followed by the sorted names from otherFonts, and stops at the first path
 * isGeneralMidiSoundfont accepts. That check steps through the RIFF chunks to the preset headers
 * and reads no sample data. Nothing is cached, so a repeated call reads the disk again.
 */
#include "platform/soundfont_find.h"
#include "core/le_bytes.h"
#include "platform/win.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cstdint>
#include <cstring>

namespace pf {
namespace {

constexpr const char* kPreferred = "TimGM6mb.sf2";
// Names that usually are General MIDI fonts, tried first in each folder; default-GM.sf2 is the
// one the system chose among several.
constexpr const char* kKnownNames[] = {"default-GM.sf2", "FluidR3_GM.sf2"};
constexpr int kPrograms = 128;
constexpr std::size_t kPresetRecord = 38;
constexpr std::size_t kMostPresets = 65536;   // a phdr larger than this is not a real font

// Only the name is lowered, so `suffix` must be lower case already: "A.SF2" matches ".sf2".
bool hasSuffix(const std::string& name, const char* suffix) {
    std::size_t n = std::strlen(suffix);
    if (name.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != suffix[i]) return false;
    return true;
}

// The other .sf2 files of a folder, by name, so the choice does not depend on the directory order.
std::vector<std::string> otherFonts(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    // A folder that cannot be opened counts as empty, so the search goes on to the next one.
    if (!d) return names;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (!hasSuffix(name, ".sf2") || name == kPreferred) continue;
        if (std::find(std::begin(kKnownNames), std::end(kKnownNames), name) != std::end(kKnownNames)) continue;
        names.push_back(name);
    }
    closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

std::vector<std::string> soundfontFolders() { return {"/usr/share/sounds/sf2", "/usr/share/soundfonts"}; }

bool isGeneralMidiSoundfont(const std::string& path) {
    const int fd = openRegularFile(path.c_str());   // never opens a pipe or a device
    if (fd < 0) return false;
    // One bit per program, so duplicate presets count once. A failed check below leaves the bits
    // clear, and the single return then answers false.
    std::bitset<kPrograms> programs;
    struct stat st;
    std::uint8_t head[12];
    if (fstat(fd, &st) == 0 && readFileAt(fd, head, 12, 0) && std::memcmp(head, "RIFF", 4) == 0 &&
        std::memcmp(head + 8, "sfbk", 4) == 0) {
        // The smaller of the real size and the declared one, so neither a truncated file nor
        // trailing bytes mislead the walk.
        std::uint64_t end = std::min<std::uint64_t>(static_cast<std::uint64_t>(st.st_size), 8 + std::uint64_t(core::readLe32(head + 4)));
        std::uint64_t off = 12;
        std::uint8_t list[12];
        while (off + 12 <= end && readFileAt(fd, list, 12, off)) {
            std::uint32_t len = core::readLe32(list + 4);
            if (std::memcmp(list, "LIST", 4) == 0 && std::memcmp(list + 8, "pdta", 4) == 0) {
                std::uint8_t sub[8];   // "phdr" comes first in the preset data
                if (!readFileAt(fd, sub, 8, off + 12) || std::memcmp(sub, "phdr", 4) != 0) break;
                std::size_t count = core::readLe32(sub + 4) / kPresetRecord;
                // Checked before the allocation, which therefore stays within 65536 * 38 bytes.
                // The 20 is the LIST header (8), "pdta" (4) and the phdr header (8).
                if (count > kMostPresets || off + 20 + count * kPresetRecord > end) break;
                std::vector<std::uint8_t> records(count * kPresetRecord);
                if (!readFileAt(fd, records.data(), records.size(), off + 20)) break;
                for (std::size_t i = 0; i + 1 < count; ++i) {   // the last record ends the table
                    const std::uint8_t* r = &records[i * kPresetRecord];
                    unsigned program = core::readLe16(r + 20), bank = core::readLe16(r + 22);
                    if (bank == 0 && program < kPrograms) programs.set(program);
                }
                break;
            }
            // Chunks are padded to an even length: a len of 5 advances 8 + 5 + 1 = 14 bytes.
            off += 8 + std::uint64_t(len) + (len & 1);
        }
    }
    close(fd);
    return programs.all();
}

std::string findGeneralMidiSoundfont(const std::vector<std::string>& folders) {
    // A full pass of its own, so the preferred font in the last folder still beats another font in
    // the first.
    for (const std::string& folder : folders)
        if (isGeneralMidiSoundfont(folder + "/" + kPreferred)) return folder + "/" + kPreferred;
    for (const std::string& folder : folders) {
        std::vector<std::string> names(std::begin(kKnownNames), std::end(kKnownNames));
        for (const std::string& other : otherFonts(folder)) names.push_back(other);
        for (const std::string& name : names)
            if (isGeneralMidiSoundfont(folder + "/" + name)) return folder + "/" + name;
    }
    return "";
}

}  // namespace pf
