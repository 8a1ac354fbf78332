// The blitters beside memcpy of the same bytes: a whole 512 × 384 screen area, and the 16 × 16
// cells the board is drawn from (many small rows, where per-call and per-row costs show).
// Each benchmark reports bytes per second; the ratio to the memcpy of the same shape is the
// figure that matters (run with --benchmark_counters_tabular=true for a compact table).
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>
#include "gml/gml.h"

namespace {

struct Bitmap {
    BitmapInfoHeader header{};
    std::vector<std::uint8_t> pixels;
    int stride = 0;
    Bitmap(int width, int height, bool topDown) {
        header.biSize = 40;
        header.biWidth = width;
        header.biHeight = topDown ? -height : height;
        header.biPlanes = 1;
        header.biBitCount = 8;
        stride = gmlRowStride(width, 8);
        pixels.resize(static_cast<std::size_t>(stride) * height);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 37) % 251);
    }
};

// Called through a pointer so that the compiler cannot turn it into inline moves of its own.
void* (*volatile memcpyCall)(void*, const void*, std::size_t) = std::memcpy;

enum Kind { kMemcpy, kOpaque, kKeyed, kKeyFill };

// Copies `cells` areas of w × h from a bottom-up sheet into a top-down screen.
void run(benchmark::State& state, Kind kind, int w, int h, int cells) {
    Bitmap screen(512, 384, true), sheet(512, 384, false);
    const int perRow = 512 / w;
    for (auto _ : state) {
        for (int c = 0; c < cells; ++c) {
            const int x = (c % perRow) * w, y = ((c / perRow) * h) % 384;
            switch (kind) {
            case kMemcpy:
                for (int r = 0; r < h; ++r)
                    memcpyCall(&screen.pixels[static_cast<std::size_t>(y + r) * screen.stride + x],
                                &sheet.pixels[static_cast<std::size_t>(383 - y - r) * sheet.stride + x], w);
                break;
            case kOpaque: gmlBlt(&screen.header, screen.pixels.data(), x, y, &sheet.header, sheet.pixels.data(), x, y, w, h); break;
            case kKeyed:
                gmlBltKey(&screen.header, screen.pixels.data(), x, y, &sheet.header, sheet.pixels.data(), x, y, w, h, 6);
                break;
            case kKeyFill:
                gmlBltKeyFill(&screen.header, screen.pixels.data(), x, y, &sheet.header, sheet.pixels.data(), x, y, w, h, 6,
                              252);
                break;
            }
        }
        benchmark::DoNotOptimize(screen.pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(w) * h * cells);
}

// One whole-screen area per iteration, or the 768 cells that tile the screen.
void Screen_Memcpy(benchmark::State& s) { run(s, kMemcpy, 512, 384, 1); }
void Screen_Opaque(benchmark::State& s) { run(s, kOpaque, 512, 384, 1); }
void Screen_Keyed(benchmark::State& s) { run(s, kKeyed, 512, 384, 1); }
void Screen_KeyFill(benchmark::State& s) { run(s, kKeyFill, 512, 384, 1); }
void Cells16_Memcpy(benchmark::State& s) { run(s, kMemcpy, 16, 16, 768); }
void Cells16_Opaque(benchmark::State& s) { run(s, kOpaque, 16, 16, 768); }
void Cells16_Keyed(benchmark::State& s) { run(s, kKeyed, 16, 16, 768); }
void Cells16_KeyFill(benchmark::State& s) { run(s, kKeyFill, 16, 16, 768); }

BENCHMARK(Screen_Memcpy);
BENCHMARK(Screen_Opaque);
BENCHMARK(Screen_Keyed);
BENCHMARK(Screen_KeyFill);
BENCHMARK(Cells16_Memcpy);
BENCHMARK(Cells16_Opaque);
BENCHMARK(Cells16_Keyed);
BENCHMARK(Cells16_KeyFill);

}  // namespace

BENCHMARK_MAIN();
