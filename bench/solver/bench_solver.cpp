// The uniqueness proofs of the twenty stage pictures, one 35-cell line solve, and the longer lines
// and largest puzzles the solver takes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/nonogram/picture.h"
#include "core/solver.h"

using namespace nonogram;
using namespace core;

namespace {

std::vector<Puzzle> loadStages() {
    std::vector<Puzzle> out;
    for (int s = 0; s < 20; ++s) {
        std::vector<uint8_t> bytes;
        Picture pic;
        std::string err;
        const std::string path =
            std::string(MOXBEL_SOURCE_DIR) + "/resources/pictures/PICT" + std::to_string(s) + ".pt";
        if (readFile(path, bytes) && decodePt(bytes, pic, err))
            out.push_back(puzzleFromGrid(filledMask(pic), pic.width, pic.height));
        else
            std::fprintf(stderr, "cannot load %s\n", path.c_str());
    }
    return out;
}

// All twenty proofs, without the line cache: each iteration proves every picture from scratch.
void BM_ProveAllTwenty(benchmark::State& state) {
    const std::vector<Puzzle> stages = loadStages();
    for (auto _ : state) {
        int good = 0;
        for (const Puzzle& p : stages)
            good += undecidedAfterLineLogic(p, nullptr) == 0 && countSolutions(p, 2, nullptr) == 1;
        benchmark::DoNotOptimize(good);
    }
}
BENCHMARK(BM_ProveAllTwenty)->Unit(benchmark::kMillisecond);

// A 35-cell line with ten runs and a few known cells: the line solver's typical hard case.
void BM_SolveLine35(benchmark::State& state) {
    const uint8_t runs[] = {3, 1, 2, 4, 1, 1, 3, 2, 1, 2};
    const uint64_t knownFilled = (uint64_t{1} << 5) | (uint64_t{1} << 20);
    const uint64_t knownEmpty = (uint64_t{1} << 12) | (uint64_t{1} << 30);
    for (auto _ : state) {
        uint64_t f, e;
        bool ok = solveLine(runs, 10, 35, knownFilled, knownEmpty, f, e);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_SolveLine35)->Unit(benchmark::kNanosecond);

// A 99-cell line, past one mask word: the tables' path.
void BM_SolveLine99(benchmark::State& state) {
    const uint8_t runs[] = {3, 1, 2, 4, 1, 1, 3, 2, 1, 2, 9, 5, 1, 7, 2, 3, 1, 4, 2, 6};
    uint64_t knownFilled[SOLVER_WORDS] = {(uint64_t{1} << 5) | (uint64_t{1} << 20), uint64_t{1} << 10};
    uint64_t knownEmpty[SOLVER_WORDS] = {(uint64_t{1} << 12) | (uint64_t{1} << 30), uint64_t{1} << 20};
    for (auto _ : state) {
        uint64_t f[SOLVER_WORDS], e[SOLVER_WORDS];
        bool ok = solveWideLine(runs, 20, 99, knownFilled, knownEmpty, f, e);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(f);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK(BM_SolveLine99)->Unit(benchmark::kNanosecond);

// Line logic over a random 99 x 99 picture, and its difficulty figure, without the cache.
void BM_LineLogic99x99(benchmark::State& state) {
    std::vector<bool> g(99 * 99);
    uint32_t x = 12345;
    for (size_t i = 0; i < g.size(); ++i) {
        x = x * 1103515245u + 12345u;
        g[i] = (x >> 16) % 3 != 0;
    }
    const Puzzle p = puzzleFromGrid(g, 99, 99);
    for (auto _ : state) benchmark::DoNotOptimize(difficultyOf(p, nullptr));
}
BENCHMARK(BM_LineLogic99x99)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
