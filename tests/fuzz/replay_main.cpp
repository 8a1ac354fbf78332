// Replays a fuzz corpus through its harness without libFuzzer, so that the suite keeps every
// input that once found a fault.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// One entry of the HARNESSES table that main searches by name.
struct Harness {
    const char* name;
    int (*testOneInput)(const std::uint8_t* data, std::size_t size);
};
#include "harnesses.inc"

}  // namespace

int main(int argc, char** argv) {
    const Harness* harness = nullptr;
    if (argc == 3)
        for (const Harness& h : HARNESSES)
            if (std::strcmp(h.name, argv[1]) == 0) harness = &h;
    // A wrong argument count and an unknown name both end here, with exit code 2.
    if (!harness) {
        std::fprintf(stderr, "usage: %s HARNESS CORPUS_DIR (HARNESS one of", argv[0]);
        for (const Harness& h : HARNESSES) std::fprintf(stderr, " %s", h.name);
        std::fprintf(stderr, ")\n");
        return 2;
    }
    int count = 0;
    // Only regular files directly in the directory are replayed, in no fixed order. A harness that
    // aborts ends the whole run, so the count below is printed only when every input came through.
    for (const auto& entry : std::filesystem::directory_iterator(argv[2])) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        harness->testOneInput(bytes.data(), bytes.size());
        ++count;
    }
    std::printf("%d inputs replayed\n", count);
    // An empty corpus counts as a failure, so a wrong directory cannot pass unnoticed.
    return count > 0 ? 0 : 1;
}
