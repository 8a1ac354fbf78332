#include "core/generator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "core/line_passes.h"

namespace core {

namespace {

// splitmix64: small, fast, and the same numbers everywhere.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return static_cast<int>((next() >> 32) * static_cast<std::uint64_t>(n) >> 32); }
    bool chance(std::uint32_t per65536) { return (next() >> 48) < per65536; }
};

// Fill densities (out of 65536) at 15 cells a side, and their rise per cell beyond: fuller
// pictures give line logic more to start from, and large sparse boards would need too many
// repairs.
constexpr std::uint32_t DENSITY_OF[] = {41300, 36000, 32000};  // about 0.63, 0.55, 0.49
constexpr std::uint32_t DENSITY_STEP_OF[] = {0, 80, 115};
constexpr int DENSITY_BASE_SIDE = 15;
constexpr int MAX_ATTEMPTS = 400;
// The line cache pays for itself only where lines are long and many repairs reuse them.
constexpr int CACHE_FROM_SIDE = 25;

struct Attempt {
    std::vector<bool> grid;
    bool solved = false;
};

// Repairs the picture until line logic solves it: each round flips one cell that line logic
// left open, which changes the clues of its row and column and so what the lines can prove.
bool repairUntilSolvable(std::vector<bool>& grid, int w, int h, Random& rng, ls::LineCache* cache) {
    const int maxRepairs = w * h;
    ls::GridState state;
    std::vector<int> open;
    for (int round = 0; round <= maxRepairs; ++round) {
        const ls::Puzzle puzzle = ls::puzzleFromGrid(grid, w, h);
        const int undecided = ls::undecidedAfterLineLogic(puzzle, cache, &state);
        if (undecided == 0) return true;
        if (undecided < 0) return false;
        open.clear();
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c)
                if (!ls::knownFilled(state, r, c) && !ls::knownEmpty(state, r, c)) open.push_back(r * w + c);
        const int cell = open[rng.below(static_cast<int>(open.size()))];
        grid[cell] = !grid[cell];
    }
    return false;
}

PuzzleFile fileOfGrid(const std::vector<bool>& grid, const PuzzleCode& code) {
    PuzzleFile f;
    f.width = code.width;
    f.height = code.height;
    f.goal.assign(grid.begin(), grid.end());
    cluesFromGoal(f);
    f.title = formatPuzzleCode(code);
    return f;
}

}  // namespace

PuzzleFile generatePuzzle(const PuzzleCode& code) {
    const int w = code.width, h = code.height;
    const int want = static_cast<int>(code.difficulty);
    Random rng{code.seed * 0x100000001B3ull ^ (static_cast<std::uint64_t>(w) << 40) ^
               (static_cast<std::uint64_t>(h) << 48) ^ (static_cast<std::uint64_t>(want) << 56)};
    ls::LineCache* cache = (w >= CACHE_FROM_SIDE || h >= CACHE_FROM_SIDE) ? ls::createLineCache() : nullptr;
    std::vector<bool> best;
    int bestDistance = 1 << 30;
    std::vector<bool> grid(static_cast<size_t>(w) * h);
    const int side = std::max(std::max(w, h), DENSITY_BASE_SIDE);
    const std::uint32_t density = DENSITY_OF[want] + (side - DENSITY_BASE_SIDE) * DENSITY_STEP_OF[want];
    for (int attempt = 0; attempt < MAX_ATTEMPTS && bestDistance > 0; ++attempt) {
        for (size_t i = 0; i < grid.size(); ++i) grid[i] = rng.chance(density);
        if (!repairUntilSolvable(grid, w, h, rng, cache)) continue;
        const LinePasses lp = countLinePasses(ls::puzzleFromGrid(grid, w, h), cache);
        const int grade = static_cast<int>(gradeOfPasses(lp.passes, w, h));
        // Hard asks for at least that much work; the others for their own band.
        const int distance = want == static_cast<int>(Grade::Hard) && grade >= want ? 0 : std::abs(grade - want);
        if (distance < bestDistance) bestDistance = distance, best = grid;
    }
    if (cache) ls::destroyLineCache(cache);
    if (best.empty()) best.assign(grid.size(), true);  // never reached in practice; a full board solves at once
    return fileOfGrid(best, code);
}

}  // namespace core
