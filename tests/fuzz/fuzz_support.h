// Shared set-up for the fuzz harnesses: the desktop layer once, and a private data directory.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>
#include "app/settings.h"
#include "platform/win.h"
#include "tests/support/temp_dir.h"

namespace fuzz {

inline void initOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    // The final 0 keeps a platform already set in the environment; otherwise Qt draws offscreen
    // and needs no display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Static, so the argument strings outlive this call.
    static char arg0[] = "fuzz";
    static char* argv[] = {arg0, nullptr};
    pf::initApplication(1, argv);
}

inline const std::string& dataDir() {
    static std::string dir = [] {
        const std::string d = testsupport::makeTempDir("moxbel-fuzz");
        return d.empty() ? std::string("/tmp") : d;
    }();
    return dir;
}

inline void writeDataFile(const char* name, const std::uint8_t* data, std::size_t size) {
    std::string path = dataDir() + "/" + name;
    // Opening with "wb" empties the file first, so no tail of a longer earlier input remains; a
    // failed open is passed over silently.
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

// Splits the input at the first `parts - 1` zero bytes.
inline std::vector<std::vector<std::uint8_t>> split(const std::uint8_t* data, std::size_t size, int parts) {
    // With parts = 2 the bytes 1 0 2 0 3 give {1} and {2 0 3}: later zeros stay as data.
    std::vector<std::vector<std::uint8_t>> out(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && static_cast<int>(out.size()) < parts) out.emplace_back();
        else out.back().push_back(data[i]);
    }
    // Pads with empty parts, so callers may index every part.
    out.resize(parts);
    return out;
}

}  // namespace fuzz
