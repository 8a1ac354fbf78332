/*
 * Deduces cells line by line, and counts solutions or grades a puzzle on top of that. A line
 * solver intersects the placements of a line's runs that agree with the known cells, as bit masks
 * for shorter lines and as tables for the rest. propagate feeds rows and columns through it, by
 * way of an optional LineCache, until no line has news for the others. search guesses a cell where
 * that gets stuck and runs propagate again on each copy. GridState carries the state between them:
 * a cell has a bit in the filled or the empty mask, and neither bit means undecided.
 */
#include "core/solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <unordered_map>

namespace core {

using std::uint64_t;
using std::uint8_t;

namespace {

constexpr int kMaxRuns = SOLVER_MAX_LINE / 2 + 1;   // a line holds at most (n + 1) / 2 runs

int wordsFor(int cells) { return std::max(1, (cells + 63) / 64); }
bool bitOf(const uint64_t* m, int i) { return (m[unsigned(i) / 64] >> (unsigned(i) % 64)) & 1; }
void setBitOf(uint64_t* m, int i) { m[unsigned(i) / 64] |= uint64_t{1} << (unsigned(i) % 64); }

}  // namespace

// Dynamic programming over run placements. The line gets one virtual empty cell at its end so
// that every run is "length filled cells then one empty cell". fwd[j][i]: cells [0, i) can hold
// runs 0..j-1; bwd[j][i]: cells [i, n] can hold runs j..k-1. A cell can be empty when some
// split leaves it in a gap, filled when some placement of a run covers it.
bool solveWideLineScalar(const uint8_t* runs, int k, int n, const uint64_t* knownFilled, const uint64_t* knownEmpty,
                         uint64_t* forcedFilled, uint64_t* forcedEmpty) {
    // This also catches the arguments that solveLine and solveWideLine hand over because they are
    // out of range.
    if (n < 0 || n > SOLVER_MAX_LINE || k < 0 || k >= kMaxRuns) return false;
    uint8_t canEmpty[SOLVER_MAX_LINE + 2];
    uint8_t emptyBefore[SOLVER_MAX_LINE + 2];  // known empty cells in [0, i)
    emptyBefore[0] = 0;
    for (int i = 0; i < n; ++i) {
        canEmpty[i] = !bitOf(knownFilled, i);
        // A running count: cells [a, b) hold no known empty cell exactly when emptyBefore[a] ==
        // emptyBefore[b], which makes each placement test below a single comparison.
        emptyBefore[i + 1] = static_cast<uint8_t>(emptyBefore[i] + bitOf(knownEmpty, i));
    }
    canEmpty[n] = 1;
    emptyBefore[n + 1] = emptyBefore[n];
    const int end = n + 1;

    // Thread-local, so concurrent solves do not share tables; they keep old contents between
    // calls, hence the clearing of the rows in use.
    static thread_local uint8_t fwd[kMaxRuns][SOLVER_MAX_LINE + 3];
    static thread_local uint8_t bwd[kMaxRuns][SOLVER_MAX_LINE + 3];
    for (int j = 0; j <= k; ++j) std::memset(fwd[j], 0, end + 1);
    fwd[0][0] = 1;
    for (int j = 0; j <= k; ++j) {
        const int len = j < k ? runs[j] : 0;
        uint8_t* f = fwd[j];
        uint8_t* next = j < k ? fwd[j + 1] : nullptr;
        for (int i = 0; i < end; ++i) {
            if (!f[i]) continue;
            if (canEmpty[i]) f[i + 1] = 1;
            // A run placed at i needs its len cells free of known empties and the cell after them
            // not known filled. It takes len + 1 positions, so a run that ends at the line's last
            // cell uses the virtual cell at n as its gap.
            if (next && i + len < end && emptyBefore[i + len] == emptyBefore[i] && canEmpty[i + len])
                next[i + len + 1] = 1;
        }
    }
    if (!fwd[k][end]) return false;

    for (int j = 0; j <= k; ++j) std::memset(bwd[j], 0, end + 1);
    bwd[k][end] = 1;
    for (int i = end - 1; i >= 0; --i) bwd[k][i] = canEmpty[i] && bwd[k][i + 1];
    for (int j = k - 1; j >= 0; --j) {
        const int len = runs[j];
        uint8_t* b = bwd[j];
        const uint8_t* after = bwd[j + 1];
        for (int i = end - 1; i >= 0; --i) {
            bool ok = canEmpty[i] && b[i + 1];
            if (!ok && i + len < end && emptyBefore[i + len] == emptyBefore[i] && canEmpty[i + len])
                ok = after[i + len + 1];
            b[i] = ok;
        }
    }

    uint8_t mayEmpty[SOLVER_MAX_LINE + 1] = {};
    int coverStart[SOLVER_MAX_LINE + 2] = {};  // difference array of cells some run may cover
    for (int j = 0; j <= k; ++j) {
        const uint8_t* f = fwd[j];
        const uint8_t* b = bwd[j];
        for (int i = 0; i < n; ++i)
            if (f[i] && canEmpty[i] && b[i + 1]) mayEmpty[i] = 1;
        if (j == k) break;
        const int len = runs[j];
        const uint8_t* after = bwd[j + 1];
        for (int s = 0; s + len < end; ++s) {
            if (f[s] && emptyBefore[s + len] == emptyBefore[s] && canEmpty[s + len] && after[s + len + 1]) {
                // Marks the run's cells s to s + len - 1 in constant time; the running sum below
                // turns the marks into coverage. A run of 3 in 5 blank cells has starts 0, 1 and
                // 2, which sum to depths 1, 2, 3, 2, 1.
                coverStart[s] += 1;
                coverStart[s + len] -= 1;
                // The gap after a run is part of the run's step, so the loop over plain empty
                // steps above does not see it.
                if (s + len < n) mayEmpty[s + len] = 1;
            }
        }
    }
    const int words = wordsFor(n);
    uint64_t outFilled[SOLVER_WORDS] = {}, outEmpty[SOLVER_WORDS] = {};
    int depth = 0;
    for (int i = 0; i < n; ++i) {
        depth += coverStart[i];
        const bool mayFill = depth > 0;
        if (!mayFill && !mayEmpty[i]) return false;
        // For the run of 3 in 5, cell 2 is the one cell no placement leaves empty, so it alone is
        // forced filled. A cell already known comes out forced as well, which propagateIn depends
        // on.
        if (mayFill && !mayEmpty[i]) setBitOf(outFilled, i);
        if (!mayFill && mayEmpty[i]) setBitOf(outEmpty, i);
    }
    std::copy_n(outFilled, words, forcedFilled);
    std::copy_n(outEmpty, words, forcedEmpty);
    return true;
}

bool solveLineScalar(const uint8_t* runs, int k, int n, uint64_t knownFilled, uint64_t knownEmpty,
                     uint64_t& forcedFilled, uint64_t& forcedEmpty) {
    if (n > 64) return false;
    return solveWideLineScalar(runs, k, n, &knownFilled, &knownEmpty, &forcedFilled, &forcedEmpty);
}

namespace {

// Masks of positions: one word for lines up to 62 cells, two for lines up to 126 (positions
// 0..n+1 must fit).
__extension__ typedef unsigned __int128 Bits128;
template <class M>
constexpr int kBitsOf = static_cast<int>(sizeof(M) * 8);

// Positions reachable upwards from s, one step from p to p+1 wherever cell p may be empty:
// adding the start bits to the mask carries each of them through its run of ones.
template <class M>
inline M closeUp(M s, M mayEmpty) {
    // The xor keeps what the carry changed and the or brings back starts it lost: positions 0 and
    // 2 over the mask 1111 add up to 10100, the xor gives 11011, and bit 2 returns through s for
    // 11111.
    return s | ((mayEmpty + (s & mayEmpty)) ^ mayEmpty);
}

// Positions reachable downwards from s, one step from p to p-1 wherever cell p-1 may be empty
// (a doubling fill: each round doubles the length of the jump).
template <class M>
inline M closeDown(M s, M mayEmpty) {
    M pro = mayEmpty;
#pragma GCC unroll 8
    for (int shift = 1; shift < kBitsOf<M>; shift *= 2) {
        // A set bit p in pro means here that the shift cells from p upwards may all be empty, so a
        // jump of that length never crosses a cell that must be filled.
        s |= pro & (s >> shift);
        pro &= pro >> shift;
    }
    return s;
}

// Bits s such that bits s..s+len-1 of m are all set.
template <class M>
inline M runsOfOnes(M m, int len) {
    int span = 1;
    while (span * 2 <= len) {
        // Before this step bit s stands for span set bits from s on, and the step doubles that.
        // For len 5 the span grows to 4, and the last shift by 1 overlaps two stretches of 4 to
        // make 5.
        m &= m >> span;
        span *= 2;
    }
    return len > span ? m & (m >> (len - span)) : m;
}

// Bits s..s+len-1 for every bit s of m.
template <class M>
inline M smearUp(M m, int len) {
    int span = 1;
    while (span * 2 <= len) {
        m |= m << span;
        span *= 2;
    }
    return len > span ? m | (m << (len - span)) : m;
}

// The same dynamic programming with each table row held as a bit mask of positions; n is at
// most the mask's bits less two.
template <class M>
bool solveLineBits(const uint8_t* runs, int k, int n, M knownFilled, M knownEmpty, M& forcedFilled, M& forcedEmpty) {
    const M one = 1;
    const M cells = (one << n) - 1;
    const M canEmpty = (~knownFilled & cells) | (one << n);  // with the virtual end
    const M canFill = ~knownEmpty & cells;
    M startOk[kMaxRuns];
    for (int j = 0; j < k; ++j) {
        const int len = runs[j];
        // Bit s says that run j may start at cell s: its len cells may be filled and cell s + len
        // may be empty. A run of 0 or one longer than the line gets no start.
        startOk[j] = len == 0 || len > n ? 0 : runsOfOnes(canFill, len) & (canEmpty >> len);
    }
    M fwd[kMaxRuns + 1], bwd[kMaxRuns + 1];
    fwd[0] = closeUp(one, canEmpty);
    // fwd[j] holds the positions reachable with j runs placed; the shift moves each valid start
    // past the run and its gap, and closeUp then adds further empty cells.
    for (int j = 0; j < k; ++j) fwd[j + 1] = closeUp((fwd[j] & startOk[j]) << (runs[j] + 1), canEmpty);
    if (!((fwd[k] >> (n + 1)) & 1)) return false;
    bwd[k] = closeDown(one << (n + 1), canEmpty);
    for (int j = k - 1; j >= 0; --j) bwd[j] = closeDown(startOk[j] & (bwd[j + 1] >> (runs[j] + 1)), canEmpty);
    M mayEmpty = 0, mayFill = 0;
    for (int j = 0; j <= k; ++j) mayEmpty |= fwd[j] & bwd[j];
    // Every position but 0 is entered over an empty cell, a plain one or a run's gap, so position
    // p + 1 in both tables means that cell p may be empty. For a run of 3 in 5 blank cells the
    // positions are 0 to 2 and 4 to 6, which shift to cells 0, 1, 3 and 4.
    mayEmpty = (mayEmpty >> 1) & cells;
    for (int j = 0; j < k; ++j) {
        const M valid = fwd[j] & startOk[j] & (bwd[j + 1] >> (runs[j] + 1));
        mayFill |= smearUp(valid, runs[j]);
    }
    mayFill &= cells;
    if ((mayFill | mayEmpty) != cells) return false;
    forcedFilled = mayFill & ~mayEmpty;
    forcedEmpty = mayEmpty & ~mayFill;
    return true;
}

}  // namespace

bool solveLine(const uint8_t* runs, int k, int n, uint64_t knownFilled, uint64_t knownEmpty,
               uint64_t& forcedFilled, uint64_t& forcedEmpty) {
    if (n > SOLVER_FAST_LINE || n < 0 || k < 0 || k >= kMaxRuns)
        return solveLineScalar(runs, k, n, knownFilled, knownEmpty, forcedFilled, forcedEmpty);
    return solveLineBits<uint64_t>(runs, k, n, knownFilled, knownEmpty, forcedFilled, forcedEmpty);
}

bool solveWideLine(const uint8_t* runs, int k, int n, const uint64_t* knownFilled, const uint64_t* knownEmpty,
                   uint64_t* forcedFilled, uint64_t* forcedEmpty) {
    if (n <= SOLVER_FAST_LINE)
        return solveLine(runs, k, n, knownFilled[0], knownEmpty[0], forcedFilled[0], forcedEmpty[0]);
    if (n > SOLVER_WIDE_FAST_LINE || k < 0 || k >= kMaxRuns)
        return solveWideLineScalar(runs, k, n, knownFilled, knownEmpty, forcedFilled, forcedEmpty);
    // Lines that reach this point read and write both words of each mask, so the caller's arrays
    // need two words even where the cells would fit in one.
    auto join = [](const uint64_t* w) { return Bits128(w[0]) | (Bits128(w[1]) << 64); };
    Bits128 f = 0, e = 0;
    if (!solveLineBits<Bits128>(runs, k, n, join(knownFilled), join(knownEmpty), f, e)) return false;
    forcedFilled[0] = static_cast<uint64_t>(f);
    forcedFilled[1] = static_cast<uint64_t>(f >> 64);
    forcedEmpty[0] = static_cast<uint64_t>(e);
    forcedEmpty[1] = static_cast<uint64_t>(e >> 64);
    return true;
}

GridState blankGrid(const Puzzle& p) {
    GridState st;
    st.words = wordsFor(p.width);
    st.filled.assign(std::size_t(std::max(p.height, 0)) * st.words, 0);
    st.empty = st.filled;
    return st;
}

bool knownFilled(const GridState& st, int row, int col) { return bitOf(st.filled.data() + std::size_t(row) * st.words, col); }
bool knownEmpty(const GridState& st, int row, int col) { return bitOf(st.empty.data() + std::size_t(row) * st.words, col); }

// Lines of up to 64 cells sit in an open-addressing table keyed by a hash of the line's runs and
// length and its two known masks; the rare longer ones in a map of their own.
struct LineCache {
    // A result depends on the line alone, not on the puzzle or the place it sits in, so one cache
    // can serve many solves. Contradictions are kept too, with ok at 0.
    struct Entry {
        uint64_t lineHash, filled, empty, outFilled, outEmpty;
        uint8_t used, ok;
    };
    // The size must stay a power of two, since slots are taken with a mask of size - 1; growCache
    // doubles it.
    std::vector<Entry> table = std::vector<Entry>(1 << 16);
    size_t count = 0;

    using WideMask = std::array<uint64_t, SOLVER_WORDS>;
    struct WideKey {
        uint64_t lineHash;
        WideMask filled, empty;
        bool operator==(const WideKey&) const = default;
    };
    struct WideKeyHash {
        size_t operator()(const WideKey& k) const {
            uint64_t h = k.lineHash;
            for (int w = 0; w < SOLVER_WORDS; ++w) h = (h ^ k.filled[w]) * 0x100000001B3ull ^ (k.empty[w] * 0xC2B2AE3D27D4EB4Full);
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    struct WideResult { WideMask filled, empty; bool ok; };
    std::unordered_map<WideKey, WideResult, WideKeyHash> wide;
};

LineCache* createLineCache() { return new LineCache; }
void destroyLineCache(LineCache* cache) { delete cache; }
void clearLineCache(LineCache* cache) {
    std::fill(cache->table.begin(), cache->table.end(), LineCache::Entry{});
    cache->count = 0;
    cache->wide.clear();
}

namespace {

uint64_t hashLine(const Runs& runs, int length) {
    // The length belongs in the hash because the same runs force different cells in a longer line:
    // 3 settles all of a 3-cell line but only one cell of 5.
    uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(length);
    for (uint8_t r : runs) h = (h ^ r) * 1099511628211ull;
    return h * 0x9E3779B97F4A7C15ull;
}

size_t slotOf(uint64_t lineHash, uint64_t f, uint64_t e, size_t mask) {
    uint64_t h = lineHash ^ (f * 0xC2B2AE3D27D4EB4Full) ^ (e * 0x165667B19E3779F9ull);
    h ^= h >> 29;
    return static_cast<size_t>(h) & mask;
}

void growCache(LineCache* cache) {
    std::vector<LineCache::Entry> old(cache->table.size() * 2);
    old.swap(cache->table);
    const size_t mask = cache->table.size() - 1;
    for (const auto& e : old) {
        if (!e.used) continue;
        // Slots depend on the mask, so each entry has to be placed anew. The old entries all
        // differ, so looking for a free slot is enough.
        size_t s = slotOf(e.lineHash, e.filled, e.empty, mask);
        while (cache->table[s].used) s = (s + 1) & mask;
        cache->table[s] = e;
    }
}

bool solveNarrowCached(LineCache* cache, const Runs& runs, uint64_t lineHash, int n, uint64_t f, uint64_t e,
                       uint64_t& outF, uint64_t& outE) {
    if (!cache) return solveLine(runs.data(), static_cast<int>(runs.size()), n, f, e, outF, outE);
    size_t mask = cache->table.size() - 1;
    size_t s = slotOf(lineHash, f, e, mask);
    while (cache->table[s].used) {
        const auto& en = cache->table[s];
        if (en.lineHash == lineHash && en.filled == f && en.empty == e) {
            outF = en.outFilled;
            outE = en.outEmpty;
            return en.ok;
        }
        s = (s + 1) & mask;
    }
    bool ok = solveLine(runs.data(), static_cast<int>(runs.size()), n, f, e, outF, outE);
    cache->table[s] = {lineHash, f, e, outF, outE, 1, static_cast<uint8_t>(ok)};
    // Past half full the table doubles: at 65536 slots the 32769th entry does it. The probing
    // above relies on free slots to stop.
    if (++cache->count * 2 > cache->table.size()) growCache(cache);
    return ok;
}

// A line's mask of W words; W is 1 for puzzles up to 64 cells a side, so those keep the plain
// word operations of a single mask.
template <int W>
using Mask = std::array<uint64_t, W>;

template <std::size_t W>
bool anyBit(const std::array<uint64_t, W>& m) {
    for (uint64_t w : m)
        if (w) return true;
    return false;
}

// Removes and returns the lowest set bit's index; m must have one.
template <std::size_t W>
int takeLowest(std::array<uint64_t, W>& m) {
    for (int w = 0;; ++w)
        if (m[w]) {
            const int i = std::countr_zero(m[w]);
            m[w] &= m[w] - 1;
            return w * 64 + i;
        }
}

template <int W>
Mask<W> lowCells(int n) {
    Mask<W> m{};
    for (int w = 0; w < W; ++w) {
        // For 70 cells in two words this gives 64 and 6 bits. The full word is a case of its own
        // because a shift by 64 is undefined.
        const int bits = std::clamp(n - 64 * w, 0, 64);
        m[w] = bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1;
    }
    return m;
}

template <int W>
bool solveCached(LineCache* cache, const Runs& runs, uint64_t lineHash, int n, const Mask<W>& f, const Mask<W>& e,
                 Mask<W>& outF, Mask<W>& outE) {
    // The solvers write only the words a line needs, and none on a contradiction, so the masks
    // must start at zero; a failed result is then cached with empty masks.
    outF = Mask<W>{};
    outE = Mask<W>{};
    if (n <= 64) return solveNarrowCached(cache, runs, lineHash, n, f[0], e[0], outF[0], outE[0]);
    const int k = static_cast<int>(runs.size());
    if constexpr (W == SOLVER_WORDS) {
        if (cache) {
            const LineCache::WideKey key{lineHash, f, e};
            const auto found = cache->wide.find(key);
            if (found != cache->wide.end()) {
                outF = found->second.filled;
                outE = found->second.empty;
                return found->second.ok;
            }
            const bool ok = solveWideLine(runs.data(), k, n, f.data(), e.data(), outF.data(), outE.data());
            cache->wide.emplace(key, LineCache::WideResult{outF, outE, ok});
            return ok;
        }
    }
    return solveWideLine(runs.data(), k, n, f.data(), e.data(), outF.data(), outE.data());
}

template <int W>
Outcome propagateIn(const Puzzle& p, GridState& st, LineCache* cache, PropagationStats* stats) {
    const int w = p.width, h = p.height;
    const int rowWords = st.words;
    // Rows and columns each keep their masks; both are kept in step as cells become known.
    Mask<W> rowF[SOLVER_MAX_LINE], rowE[SOLVER_MAX_LINE], colF[SOLVER_MAX_LINE], colE[SOLVER_MAX_LINE];
    std::fill_n(rowF, h, Mask<W>{});
    std::fill_n(rowE, h, Mask<W>{});
    std::fill_n(colF, w, Mask<W>{});
    std::fill_n(colE, w, Mask<W>{});
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < rowWords; ++k) {
            rowF[r][k] = st.filled[std::size_t(r) * rowWords + k];
            rowE[r][k] = st.empty[std::size_t(r) * rowWords + k];
        }
    // Only the known cells are visited: a blank grid, the common start, costs nothing here.
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < rowWords; ++k) {
            for (uint64_t m = rowF[r][k]; m; m &= m - 1) setBitOf(colF[k * 64 + std::countr_zero(m)].data(), r);
            for (uint64_t m = rowE[r][k]; m; m &= m - 1) setBitOf(colE[k * 64 + std::countr_zero(m)].data(), r);
        }
    uint64_t rowHash[SOLVER_MAX_LINE], colHash[SOLVER_MAX_LINE];
    if (cache) {
        for (int r = 0; r < h; ++r) rowHash[r] = hashLine(p.rowRuns[r], w);
        for (int c = 0; c < w; ++c) colHash[c] = hashLine(p.colRuns[c], h) ^ 0x5bd1e995ull;
    }
    auto writeBack = [&] {
        for (int r = 0; r < h; ++r)
            for (int k = 0; k < rowWords; ++k) {
                st.filled[std::size_t(r) * rowWords + k] = rowF[r][k];
                st.empty[std::size_t(r) * rowWords + k] = rowE[r][k];
            }
    };
    PropagationStats counted;
    // One sweep over the dirty lines of one direction; the crossing lines whose cells it decides
    // become dirty. False on a contradiction.
    auto sweep = [&](Mask<W>& dirty, Mask<W>& crossingDirty, Mask<W>* lineF, Mask<W>* lineE, Mask<W>* crossF,
                     Mask<W>* crossE, const std::vector<Runs>& runs, const uint64_t* hashes, int length)
                     __attribute__((always_inline)) {
        ++counted.sweeps;
        bool decided = false;
        while (anyBit(dirty)) {
            const int i = takeLowest(dirty);
            Mask<W> f, e;
            ++counted.lineSolves;
            if (!solveCached<W>(cache, runs[i], cache ? hashes[i] : 0, length, lineF[i], lineE[i], f, e)) return false;
            for (int k = 0; k < W; ++k) {
                // Only cells that were not known before count as news; this is what lets the loop
                // end, as each cell can be decided just once.
                const uint64_t newF = f[k] & ~lineF[i][k], newE = e[k] & ~lineE[i][k];
                if (!(newF | newE)) continue;
                decided = true;
                crossingDirty[k] |= newF | newE;
                const uint64_t bit = uint64_t{1} << (unsigned(i) % 64);
                const unsigned word = unsigned(i) / 64;
                // Row 3 deciding cell 70 has k = 1 and bit 6, and sets bit 3 in word 0 of column
                // 70.
                for (uint64_t m = newF; m; m &= m - 1) crossF[k * 64 + std::countr_zero(m)][word] |= bit;
                for (uint64_t m = newE; m; m &= m - 1) crossE[k * 64 + std::countr_zero(m)][word] |= bit;
            }
            // The solver's result contains the known cells, so it can replace the old masks, but
            // only after the news was taken from the difference. The line need not be solved again
            // for its own finds.
            lineF[i] = f;
            lineE[i] = e;
        }
        // A sweep that just confirms is left out of this count, which difficultyOf returns.
        counted.decidingSweeps += decided;
        return true;
    };
    // Every line starts dirty, even on a partly known grid, since its clue has not been checked
    // against the cells yet.
    Mask<W> dirtyRows = lowCells<W>(h), dirtyCols = lowCells<W>(w);
    Outcome outcome = Outcome::Solved;
    while (anyBit(dirtyRows) || anyBit(dirtyCols)) {
        if (anyBit(dirtyRows) && !sweep(dirtyRows, dirtyCols, rowF, rowE, colF, colE, p.rowRuns, rowHash, w)) {
            outcome = Outcome::Contradiction;
            break;
        }
        if (anyBit(dirtyCols) && !sweep(dirtyCols, dirtyRows, colF, colE, rowF, rowE, p.colRuns, colHash, h)) {
            outcome = Outcome::Contradiction;
            break;
        }
    }
    // Also done after a contradiction, so the grid then holds whatever was deduced before it.
    writeBack();
    if (stats) *stats = counted;
    if (outcome == Outcome::Contradiction) return outcome;
    const Mask<W> all = lowCells<W>(w);
    // Each line was solved after its last change, so a full grid here meets all the clues.
    for (int r = 0; r < h; ++r)
        for (int k = 0; k < W; ++k)
            if ((rowF[r][k] | rowE[r][k]) != all[k]) return Outcome::Stuck;
    return Outcome::Solved;
}

bool fitsSolver(const Puzzle& p) {
    return p.width >= 0 && p.height >= 0 && p.width <= SOLVER_MAX_LINE && p.height <= SOLVER_MAX_LINE &&
           static_cast<int>(p.rowRuns.size()) == p.height && static_cast<int>(p.colRuns.size()) == p.width;
}

}  // namespace

Outcome propagate(const Puzzle& p, GridState& st, LineCache* cache, PropagationStats* stats) {
    if (stats) *stats = PropagationStats{};
    // A puzzle whose clue lists do not match its size is reported as a contradiction, with the
    // grid untouched.
    if (!fitsSolver(p)) return Outcome::Contradiction;
    if (st.words != wordsFor(p.width) || st.filled.size() != std::size_t(p.height) * st.words ||
        st.empty.size() != st.filled.size()) {
        // A grid of another shape knows nothing of this puzzle.
        st = blankGrid(p);
    }
    if (std::max(p.width, p.height) <= 64) return propagateIn<1>(p, st, cache, stats);
    return propagateIn<SOLVER_WORDS>(p, st, cache, stats);
}

int undecidedAfterLineLogic(const Puzzle& p, LineCache* cache, GridState* out) {
    GridState st = blankGrid(p);
    Outcome o = propagate(p, st, cache);
    if (out) *out = st;
    if (o == Outcome::Contradiction) return -1;
    int known = 0;
    for (std::size_t i = 0; i < st.filled.size(); ++i) known += std::popcount(st.filled[i] | st.empty[i]);
    return p.width * p.height - known;
}

namespace {

// Returns at most limit for a limit of 1 or more. The grid is taken by value, so each branch works
// on its own copy.
int search(const Puzzle& p, GridState st, int limit, LineCache* cache) {
    Outcome o = propagate(p, st, cache);
    if (o == Outcome::Contradiction) return 0;
    if (o == Outcome::Solved) return 1;
    // Branch on an undecided cell of the row with the fewest undecided cells.
    const Mask<SOLVER_WORDS> all = lowCells<SOLVER_WORDS>(p.width);
    int bestRow = -1, bestCount = SOLVER_MAX_LINE + 1;
    for (int r = 0; r < p.height; ++r) {
        int open = 0;
        for (int k = 0; k < st.words; ++k) {
            const std::size_t at = std::size_t(r) * st.words + k;
            open += std::popcount(all[k] & ~(st.filled[at] | st.empty[at]));
        }
        if (open > 0 && open < bestCount) bestCount = open, bestRow = r;
    }
    // The Stuck outcome guarantees a row with an open cell, so bestRow is set and the scan stops
    // inside the row.
    int bestCol = 0;
    while (knownFilled(st, bestRow, bestCol) || knownEmpty(st, bestRow, bestCol)) ++bestCol;
    const std::size_t word = std::size_t(bestRow) * st.words + bestCol / 64;
    const uint64_t bit = uint64_t{1} << (bestCol % 64);
    GridState a = st;
    a.filled[word] |= bit;
    // The two branches differ in this cell, so no solution is counted twice; the second gets only
    // the remaining allowance. With limit 2, a result of 1 means the solution is unique.
    int found = search(p, a, limit, cache);
    if (found >= limit) return found;
    st.empty[word] |= bit;
    return found + search(p, st, limit - found, cache);
}

}  // namespace

int countSolutions(const Puzzle& p, int limit, LineCache* cache) {
    // propagate would call a 0 by 0 board solved, so boards without cells are turned away here.
    if (!fitsSolver(p) || p.width < 1 || p.height < 1) return 0;
    return search(p, blankGrid(p), limit, cache);
}

int difficultyOf(const Puzzle& p, LineCache* cache) {
    GridState st = blankGrid(p);
    PropagationStats stats;
    // A puzzle that needs guessing, or has no solution, gives 0. A 1x1 board with clue 1 gives 1:
    // the row sweep decides the cell and the column sweep adds nothing.
    if (propagate(p, st, cache, &stats) != Outcome::Solved) return 0;
    return stats.decidingSweeps;
}

}  // namespace core
