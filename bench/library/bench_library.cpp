// The puzzle library's speed: generating a unique, line-solvable puzzle of each size and
// difficulty (the median over seeds, beside the Portable Puzzle Collection's Pattern run in the
// same process when it is installed), and opening a large file with its verdict.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/generator.h"
#include "core/non_format.h"
#include "core/verdict.h"

namespace {

constexpr const char* PATTERN_PROGRAM = "/usr/games/sgt-pattern";
constexpr int PATTERN_PUZZLES = 31;
// Pattern needs about 25 s a puzzle at 50 x 50: that size runs only when asked for.
constexpr const char* PATTERN_LARGE_ENV = "MOXBEL_BENCH_PATTERN_50";

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Pattern's median generation time at side x side in milliseconds, 0 when it cannot run.
double patternMedianMillis(int side) {
    static std::map<int, double> known;
    if (known.count(side)) return known[side];
    double result = 0;
    if (side < 50 || std::getenv(PATTERN_LARGE_ENV)) {
        const std::string command = std::string(PATTERN_PROGRAM) + " --generate " + std::to_string(PATTERN_PUZZLES) +
                                    " --time-generation " + std::to_string(side) + "x" + std::to_string(side) + " 2>/dev/null";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            std::vector<double> times;
            char line[256];
            while (std::fgets(line, sizeof line, pipe)) {
                const char* colon = std::strrchr(line, ':');
                if (colon) times.push_back(std::atof(colon + 1) * 1000.0);
            }
            pclose(pipe);
            result = median(times);
        }
    }
    return known[side] = result;
}

void generate(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const auto difficulty = static_cast<core::Grade>(state.range(1));
    std::vector<double> millis;
    std::uint32_t seed = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        core::PuzzleFile f = core::generatePuzzle({side, side, difficulty, seed++});
        benchmark::DoNotOptimize(f.goal.data());
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    const double ours = median(millis);
    const double pattern = patternMedianMillis(side);
    state.counters["median_ms"] = ours;
    if (pattern > 0) {
        state.counters["pattern_ms"] = pattern;
        state.counters["ratio"] = ours / pattern;  // easy: at most 1; hard: at most 2
    }
    state.SetLabel(core::gradeWord(difficulty));
}

// A side x side file of a random picture, written without its goal.
std::string randomFileText(int side) {
    core::PuzzleFile f;
    f.width = f.height = side;
    std::uint64_t x = 88172645463325252ull;
    for (int i = 0; i < side * side; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;
        f.goal.push_back((x % 100) < 60);
    }
    core::cluesFromGoal(f);
    f.goal.clear();
    return core::writeNonText(f);
}

void openWithVerdict(benchmark::State& state) {
    const std::string text = randomFileText(static_cast<int>(state.range(0)));
    std::vector<double> millis;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        core::PuzzleFile f;
        core::PuzzleReadError e;
        if (!core::readNonText(text, f, e)) state.SkipWithError("the file did not read");
        const core::PuzzleVerdict v = core::judgePuzzle(f);
        benchmark::DoNotOptimize(v.solutions);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_ms"] = median(millis);  // at most 100 ms at 99 x 99
}

}  // namespace

BENCHMARK(generate)
    ->ArgsProduct({{15, 20, 25, 30, 40, 50}, {0, 1, 2}})
    ->Iterations(31)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(openWithVerdict)->Arg(30)->Arg(64)->Arg(99)->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
