/*
 * Solves nonogram lines exactly, passes the results between rows and columns, and counts solutions
 * by branching where that stalls. A line solve finds which positions can be reached from the left
 * and from the right, then joins the two to learn which cells may be empty and which may be
 * filled; a cell with one option left is forced. The propagation loop carries forced cells across
 * the grid until no line has news, looking lines up in an optional cache that the caller owns. The
 * search runs that loop, then tries both values of an open cell.
 */
#include "tools/nonogram/solver.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace nonogram {

namespace {

constexpr int kMaxLength = 64;
// The tables have rows 0 to k, one more than there are runs, so 32 runs need 33 rows. A larger k
// is refused before a table is touched.
constexpr int kMaxRuns = 33;  // a 64-cell line holds at most 32 runs

}  // namespace

// Dynamic programming over run placements. The line gets one virtual empty cell at its end so
// that every run is "length filled cells then one empty cell". fwd[j][i]: cells [0, i) can hold
// runs 0..j-1; bwd[j][i]: cells [i, n] can hold runs j..k-1. A cell can be empty when some
// split leaves it in a gap, filled when some placement of a run covers it.
bool solveLineScalar(const uint8_t* runs, int k, int n, uint64_t knownFilled, uint64_t knownEmpty,
                     uint64_t& forcedFilled, uint64_t& forcedEmpty) {
    if (n < 0 || n > kMaxLength || k < 0 || k >= kMaxRuns) return false;
    uint8_t canEmpty[kMaxLength + 2];
    uint8_t emptyBefore[kMaxLength + 2];  // known empty cells in [0, i)
    emptyBefore[0] = 0;
    for (int i = 0; i < n; ++i) {
        canEmpty[i] = !((knownFilled >> i) & 1);
        // The running count turns "no known empty cell in [a, b)" into one comparison. With cells
        // 2 and 5 known empty, emptyBefore[3] and emptyBefore[5] are both 1, so a run may cover
        // cells 3 and 4.
        emptyBefore[i + 1] = emptyBefore[i] + ((knownEmpty >> i) & 1);
    }
    canEmpty[n] = 1;
    emptyBefore[n + 1] = emptyBefore[n];
    const int end = n + 1;

    // One set of tables per thread is reused between calls. Each call clears rows 0..k up to
    // position end, which is all it reads, so leftovers from a longer line do no harm.
    static thread_local uint8_t fwd[kMaxRuns][kMaxLength + 3];
    static thread_local uint8_t bwd[kMaxRuns][kMaxLength + 3];
    for (int j = 0; j <= k; ++j) std::memset(fwd[j], 0, end + 1);
    fwd[0][0] = 1;
    // The order matters: a gap step writes f[i + 1] in the same row and a run step writes into row
    // j + 1, so both must be visited later.
    for (int j = 0; j <= k; ++j) {
        const int len = j < k ? runs[j] : 0;
        uint8_t* f = fwd[j];
        uint8_t* next = j < k ? fwd[j + 1] : nullptr;
        for (int i = 0; i < end; ++i) {
            if (!f[i]) continue;
            if (canEmpty[i]) f[i + 1] = 1;
            // A run of 3 at i = 1 needs cells 1 to 3 free of known empties and cell 4 able to be
            // empty; the next run may then start from position 5.
            if (next && i + len < end && emptyBefore[i + len] == emptyBefore[i] && canEmpty[i + len])
                next[i + len + 1] = 1;
        }
    }
    if (!fwd[k][end]) return false;

    for (int j = 0; j <= k; ++j) std::memset(bwd[j], 0, end + 1);
    bwd[k][end] = 1;
    for (int i = end - 1; i >= 0; --i) bwd[k][i] = canEmpty[i] && bwd[k][i + 1];
    // Rows below k keep b[end] at 0, because a run still to be placed has no room after the
    // virtual cell. Row j + 1 must be complete before row j reads it.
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

    uint64_t mayEmpty = 0;
    int coverStart[kMaxLength + 2] = {};  // difference array of cells some run may cover
    for (int j = 0; j <= k; ++j) {
        const uint8_t* f = fwd[j];
        const uint8_t* b = bwd[j];
        for (int i = 0; i < n; ++i)
            if (f[i] && canEmpty[i] && b[i + 1]) mayEmpty |= uint64_t{1} << i;
        if (j == k) break;
        const int len = runs[j];
        const uint8_t* after = bwd[j + 1];
        for (int s = 0; s + len < end; ++s) {
            if (f[s] && emptyBefore[s + len] == emptyBefore[s] && canEmpty[s + len] &&
                after[s + len + 1]) {
                // Marking only the two ends keeps each placement at constant cost. A run of 3 at s
                // = 1 adds 1 at cell 1 and takes 1 off at cell 4, so the running sum below is
                // positive for cells 1 to 3.
                coverStart[s] += 1;
                coverStart[s + len] -= 1;
                // The gap that closes a run is an empty cell too, and the loop over gap steps
                // above does not see it. The virtual cell n is left out since it has no bit in the
                // result.
                if (s + len < n) mayEmpty |= uint64_t{1} << (s + len);
            }
        }
    }
    uint64_t mayFill = 0;
    int depth = 0;
    for (int i = 0; i < n; ++i) {
        depth += coverStart[i];
        if (depth > 0) mayFill |= uint64_t{1} << i;
    }
    // Shifting a 64-bit value by 64 is undefined, so a full-width line needs its own case.
    const uint64_t all = n == 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
    if ((mayFill | mayEmpty) != all) return false;
    forcedFilled = mayFill & ~mayEmpty;
    forcedEmpty = mayEmpty & ~mayFill;
    return true;
}

namespace {

// Positions reachable upwards from s, one step from p to p+1 wherever cell p may be empty:
// adding the start bits to the mask carries each of them through its run of ones.
inline uint64_t closeUp(uint64_t s, uint64_t mayEmpty) {
    // With mayEmpty 0110 and s 0010 the sum is 1000; the xor gives 1110, so positions 1, 2 and 3
    // are reached. Or-ing s back in keeps starts whose own cell cannot be empty and starts that
    // the addition cancels.
    return s | ((mayEmpty + (s & mayEmpty)) ^ mayEmpty);
}

// Positions reachable downwards from s, one step from p to p-1 wherever cell p-1 may be empty
// (a doubling fill: each round doubles the length of the jump).
inline uint64_t closeDown(uint64_t s, uint64_t mayEmpty) {
    // pro marks the cells from which a whole jump of the current length crosses only cells that
    // may be empty. With mayEmpty 0110 and s 1000 the first round gives 1100 and the second 1110.
    uint64_t pro = mayEmpty;
    s |= pro & (s >> 1);
    pro &= pro >> 1;
    s |= pro & (s >> 2);
    pro &= pro >> 2;
    s |= pro & (s >> 4);
    pro &= pro >> 4;
    s |= pro & (s >> 8);
    pro &= pro >> 8;
    s |= pro & (s >> 16);
    pro &= pro >> 16;
    s |= pro & (s >> 32);
    return s;
}

// Bits s such that bits s..s+len-1 of m are all set.
inline uint64_t runsOfOnes(uint64_t m, int len) {
    // After each round, bit s vouches for span cells. For len 5 the span grows 1, 2, 4, and the
    // last step overlaps two spans of 4, one cell apart, to cover exactly 5.
    int span = 1;
    while (span * 2 <= len) {
        m &= m >> span;
        span *= 2;
    }
    return len > span ? m & (m >> (len - span)) : m;
}

// Bits s..s+len-1 for every bit s of m.
inline uint64_t smearUp(uint64_t m, int len) {
    int span = 1;
    while (span * 2 <= len) {
        m |= m << span;
        span *= 2;
    }
    return len > span ? m | (m << (len - span)) : m;
}

}  // namespace

// The same dynamic programming with each table row held as a bit mask of positions, for lines
// of up to 62 cells (positions 0..n+1 must fit in 64 bits).
bool solveLine(const uint8_t* runs, int k, int n, uint64_t knownFilled, uint64_t knownEmpty,
               uint64_t& forcedFilled, uint64_t& forcedEmpty) {
    if (n > 62 || n < 0 || k < 0 || k >= kMaxRuns)
        return solveLineScalar(runs, k, n, knownFilled, knownEmpty, forcedFilled, forcedEmpty);
    const uint64_t cells = (uint64_t{1} << n) - 1;
    // Bit n is the virtual empty cell, which lets the last run end flush with the line.
    const uint64_t canEmpty = (~knownFilled & cells) | (uint64_t{1} << n);  // with the virtual end
    const uint64_t canFill = ~knownEmpty & cells;
    uint64_t startOk[kMaxRuns];
    for (int j = 0; j < k; ++j) {
        const int len = runs[j];
        // Bit s survives when cells s..s+len-1 can all be filled and cell s+len can be empty. For
        // an unknown line of 5 and a run of 3 this leaves starts 0, 1 and 2.
        startOk[j] = len == 0 || len > n ? 0 : runsOfOnes(canFill, len) & (canEmpty >> len);
    }
    uint64_t fwd[kMaxRuns + 1], bwd[kMaxRuns + 1];
    fwd[0] = closeUp(1, canEmpty);
    // A run from s moves to position s + len + 1, past its closing gap, and closeUp then adds the
    // optional empty cells before the next run.
    for (int j = 0; j < k; ++j) fwd[j + 1] = closeUp((fwd[j] & startOk[j]) << (runs[j] + 1), canEmpty);
    if (!((fwd[k] >> (n + 1)) & 1)) return false;
    bwd[k] = closeDown(uint64_t{1} << (n + 1), canEmpty);
    for (int j = k - 1; j >= 0; --j)
        bwd[j] = closeDown(startOk[j] & (bwd[j + 1] >> (runs[j] + 1)), canEmpty);
    uint64_t mayEmpty = 0, mayFill = 0;
    for (int j = 0; j <= k; ++j) mayEmpty |= fwd[j] & bwd[j];
    // Arriving at position p means cell p - 1 was left empty, whether by a plain gap step or by a
    // run's closing gap, hence the shift by one. In the line of 5 with a run of 3 this yields
    // 11011, so cell 2 is forced filled.
    mayEmpty = (mayEmpty >> 1) & cells;
    for (int j = 0; j < k; ++j) {
        // A start counts only if the runs before it fit on its left and the runs after it fit on
        // its right.
        const uint64_t valid = fwd[j] & startOk[j] & (bwd[j + 1] >> (runs[j] + 1));
        mayFill |= smearUp(valid, runs[j]);
    }
    mayFill &= cells;
    if ((mayFill | mayEmpty) != cells) return false;
    forcedFilled = mayFill & ~mayEmpty;
    forcedEmpty = mayEmpty & ~mayFill;
    return true;
}

Runs runsOfLine(uint64_t filled, int length) {
    // Filled cells 0, 1 and 3 give {2, 1}. A blank line gives an empty list, not a single 0, and
    // the bit-mask solver finds no start for a run of 0.
    Runs runs;
    int count = 0;
    for (int i = 0; i < length; ++i) {
        if ((filled >> i) & 1) {
            ++count;
        } else if (count) {
            runs.push_back(static_cast<uint8_t>(count));
            count = 0;
        }
    }
    if (count) runs.push_back(static_cast<uint8_t>(count));
    return runs;
}

Puzzle puzzleFromGrid(const std::vector<bool>& filled, int width, int height) {
    // Both sides must be at most 64, since each line is gathered into one 64-bit mask.
    Puzzle p;
    p.width = width;
    p.height = height;
    for (int r = 0; r < height; ++r) {
        uint64_t m = 0;
        for (int c = 0; c < width; ++c)
            if (filled[r * width + c]) m |= uint64_t{1} << c;
        p.rowRuns.push_back(runsOfLine(m, width));
    }
    for (int c = 0; c < width; ++c) {
        uint64_t m = 0;
        for (int r = 0; r < height; ++r)
            if (filled[r * width + c]) m |= uint64_t{1} << r;
        p.colRuns.push_back(runsOfLine(m, height));
    }
    return p;
}

// Open-addressing table keyed by a hash of the line's runs and length and its two known masks.
struct LineCache {
    struct Entry {
        uint64_t lineHash, filled, empty, outFilled, outEmpty;
        uint8_t used, ok;
    };
    // The size must stay a power of two, because slots are picked with size - 1 as a mask.
    std::vector<Entry> table = std::vector<Entry>(1 << 16);
    size_t count = 0;
};

LineCache* createLineCache() { return new LineCache; }
void destroyLineCache(LineCache* cache) { delete cache; }
void clearLineCache(LineCache* cache) {
    std::fill(cache->table.begin(), cache->table.end(), LineCache::Entry{});
    cache->count = 0;
}

namespace {

uint64_t hashLine(const Runs& runs, int length) {
    // Seeding with the length separates equal runs on lines of different size, and the multiply
    // after each xor makes the order of runs count.
    uint64_t h = 1469598103934665603ull ^ static_cast<uint64_t>(length);
    for (uint8_t r : runs) h = (h ^ r) * 1099511628211ull;
    return h * 0x9E3779B97F4A7C15ull;
}

size_t slotOf(uint64_t lineHash, uint64_t f, uint64_t e, size_t mask) {
    uint64_t h = lineHash ^ (f * 0xC2B2AE3D27D4EB4Full) ^ (e * 0x165667B19E3779F9ull);
    // The mask keeps only low bits, and the low bits of a product depend only on low input bits,
    // so the high half is folded down first.
    h ^= h >> 29;
    return static_cast<size_t>(h) & mask;
}

void growCache(LineCache* cache) {
    std::vector<LineCache::Entry> old(cache->table.size() * 2);
    old.swap(cache->table);
    const size_t mask = cache->table.size() - 1;
    for (const auto& e : old) {
        if (!e.used) continue;
        // Slots depend on the table size, so each entry is placed anew. Entries are already
        // distinct, so no key comparison is needed.
        size_t s = slotOf(e.lineHash, e.filled, e.empty, mask);
        while (cache->table[s].used) s = (s + 1) & mask;
        cache->table[s] = e;
    }
}

bool solveLineCached(LineCache* cache, const Runs& runs, uint64_t lineHash, int n, uint64_t f,
                     uint64_t e, uint64_t& outF, uint64_t& outE) {
    if (!cache) return solveLine(runs.data(), static_cast<int>(runs.size()), n, f, e, outF, outE);
    size_t mask = cache->table.size() - 1;
    size_t s = slotOf(lineHash, f, e, mask);
    // Probing ends because the table is kept at most half full. The free slot it stops at is still
    // free after the solve, which does not touch the cache.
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
    // The first table of 65536 slots doubles on its 32769th entry. After that s no longer points
    // at the new entry.
    if (++cache->count * 2 > cache->table.size()) growCache(cache);
    return ok;
}

}  // namespace

Outcome propagate(const Puzzle& p, GridState& st, LineCache* cache) {
    const int w = p.width, h = p.height;
    // Column masks mirror the row masks; both are kept in step as cells become known.
    uint64_t colF[kMaxLength] = {}, colE[kMaxLength] = {};
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            if ((st.filled[r] >> c) & 1) colF[c] |= uint64_t{1} << r;
            if ((st.empty[r] >> c) & 1) colE[c] |= uint64_t{1} << r;
        }
    uint64_t rowHash[kMaxLength], colHash[kMaxLength];
    if (cache) {
        for (int r = 0; r < h; ++r) rowHash[r] = hashLine(p.rowRuns[r], w);
        // The xor gives a column a different key from a row with the same runs and length, so the
        // two do not share entries.
        for (int c = 0; c < w; ++c) colHash[c] = hashLine(p.colRuns[c], h) ^ 0x5bd1e995ull;
    }
    uint64_t dirtyRows = h == 64 ? ~uint64_t{0} : (uint64_t{1} << h) - 1;
    uint64_t dirtyCols = w == 64 ? ~uint64_t{0} : (uint64_t{1} << w) - 1;
    // Each line is solved at least once. After that a line becomes dirty only when a crossing line
    // learns a new cell, and cells are never unlearned, so the loop ends.
    while (dirtyRows || dirtyCols) {
        while (dirtyRows) {
            const int r = std::countr_zero(dirtyRows);
            dirtyRows &= dirtyRows - 1;
            uint64_t f, e;
            if (!solveLineCached(cache, p.rowRuns[r], cache ? rowHash[r] : 0, w, st.filled[r],
                                 st.empty[r], f, e))
                return Outcome::Contradiction;
            uint64_t newF = f & ~st.filled[r], newE = e & ~st.empty[r];
            st.filled[r] = f;
            st.empty[r] = e;
            // Bit c of a row mask is column c, so the new cells are also the set of columns to
            // look at again.
            dirtyCols |= newF | newE;
            for (uint64_t m = newF; m; m &= m - 1) colF[std::countr_zero(m)] |= uint64_t{1} << r;
            for (uint64_t m = newE; m; m &= m - 1) colE[std::countr_zero(m)] |= uint64_t{1} << r;
        }
        while (dirtyCols) {
            const int c = std::countr_zero(dirtyCols);
            dirtyCols &= dirtyCols - 1;
            uint64_t f, e;
            if (!solveLineCached(cache, p.colRuns[c], cache ? colHash[c] : 0, h, colF[c], colE[c],
                                 f, e))
                return Outcome::Contradiction;
            uint64_t newF = f & ~colF[c], newE = e & ~colE[c];
            colF[c] = f;
            colE[c] = e;
            dirtyRows |= newF | newE;
            for (uint64_t m = newF; m; m &= m - 1) st.filled[std::countr_zero(m)] |= uint64_t{1} << c;
            for (uint64_t m = newE; m; m &= m - 1) st.empty[std::countr_zero(m)] |= uint64_t{1} << c;
        }
    }
    const uint64_t all = w == 64 ? ~uint64_t{0} : (uint64_t{1} << w) - 1;
    for (int r = 0; r < h; ++r)
        if ((st.filled[r] | st.empty[r]) != all) return Outcome::Stuck;
    return Outcome::Solved;
}

int undecidedAfterLineLogic(const Puzzle& p, LineCache* cache, GridState* out) {
    GridState st{std::vector<uint64_t>(p.height, 0), std::vector<uint64_t>(p.height, 0)};
    Outcome o = propagate(p, st, cache);
    // The state is handed out before the contradiction test, so the caller then receives the cells
    // known up to the failing line.
    if (out) *out = st;
    if (o == Outcome::Contradiction) return -1;
    int known = 0;
    for (int r = 0; r < p.height; ++r) known += std::popcount(st.filled[r] | st.empty[r]);
    return p.width * p.height - known;
}

namespace {

// st is taken by value, so propagation in one branch cannot disturb the caller's state.
int search(const Puzzle& p, GridState st, int limit, LineCache* cache) {
    Outcome o = propagate(p, st, cache);
    if (o == Outcome::Contradiction) return 0;
    if (o == Outcome::Solved) return 1;
    // Branch on an undecided cell of the row with the fewest undecided cells.
    const uint64_t all = p.width == 64 ? ~uint64_t{0} : (uint64_t{1} << p.width) - 1;
    // 65 is above any possible count of open cells. A stuck grid has at least one open cell, so
    // bestRow is set by the end of the loop.
    int bestRow = -1, bestCount = 65;
    for (int r = 0; r < p.height; ++r) {
        int open = std::popcount(all & ~(st.filled[r] | st.empty[r]));
        if (open > 0 && open < bestCount) bestCount = open, bestRow = r;
    }
    const uint64_t bit = uint64_t{1} << std::countr_zero(all & ~(st.filled[bestRow] | st.empty[bestRow]));
    GridState a = st;
    a.filled[bestRow] |= bit;
    int found = search(p, a, limit, cache);
    if (found >= limit) return found;
    st.empty[bestRow] |= bit;
    // The branches differ in one cell, so no solution is counted twice. The second gets only what
    // is left of the limit: with limit 2 and one found, it stops after one more.
    return found + search(p, st, limit - found, cache);
}

}  // namespace

int countSolutions(const Puzzle& p, int limit, LineCache* cache) {
    // The size check comes first because propagation uses arrays of 64 columns. A size out of
    // range reports 0, the same as a puzzle with no solution.
    if (p.width > kMaxLength || p.height > kMaxLength || p.width < 1 || p.height < 1) return 0;
    GridState st{std::vector<uint64_t>(p.height, 0), std::vector<uint64_t>(p.height, 0)};
    return search(p, st, limit, cache);
}

}  // namespace nonogram
