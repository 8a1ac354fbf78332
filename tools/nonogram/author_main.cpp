// Authoring tool: nudges a drawn picture, cell by cell, until it has every figure of its stage
// and line logic alone solves it from a blank grid. Simulated annealing over cell flips; the
// line cache keeps each trial cheap because most lines stay as they were.
//
//   nonogram_author SOURCE.txt [-o OUT.txt] [--seed N] [--iters N]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tools/nonogram/picture.h"
#include "core/solver.h"

using namespace nonogram;
using namespace core;

namespace {

// What every trial needs besides the grid itself. The helpers take the job as const and the
// candidate grid separately, so a trial can be dropped without undoing anything here.
struct Job {
    Source src;
    Figures target;
    std::vector<uint8_t> drawn;  // the drawing as given
    // One flag per cell, row by row. Neither kind of move changes a locked cell, so these keep
    // their drawn colour to the end.
    std::vector<bool> locked;
    uint8_t background;          // colour for a cell that stops being filled, when no neighbour says
    int w, h;
    LineCache* cache;
};

// How far a grid is from finished; lower is better. The total steers the search: one unit of
// figures weighs as much as 4 undecided cells or 40 drifted ones. Drift never stops a grid from
// being done, it only favours grids closer to the drawing.
struct Score {
    int figures;    // distance from the stage's figures
    int undecided;  // cells line logic leaves open
    int drift;      // cells whose filled state differs from the drawing
    double total() const { return 4.0 * figures + undecided + 0.1 * drift; }
    bool done() const { return figures == 0 && undecided == 0; }
};

// Counts the filled runs of a row or a column of the flat grid: row r is start r * w with step 1,
// column c is start c with step w.
int lineRuns(const Job& j, const std::vector<uint8_t>& g, int start, int step, int count) {
    return static_cast<int>(core::runsAlong(g.data(), start, step, count, j.src.picture.fillIndex).size());
}

// Measures a candidate grid against the stage's figures, then runs line logic on the puzzle its
// filled cells make. The job's picture is copied so that its name and fill colour go with the
// trial cells.
Score score(const Job& j, const std::vector<uint8_t>& g) {
    Picture p = j.src.picture;
    p.cells = g;
    const Figures f = measure(p);
    const Figures& t = j.target;
    int d = std::abs(f.filled - t.filled) + std::abs(f.colours - t.colours) +
            std::abs(f.emptyRows - t.emptyRows) + std::abs(f.emptyCols - t.emptyCols);
    // Every line above the allowed depth counts, so that lowering one of two deep lines pays.
    for (int r = 0; r < j.h; ++r) d += std::max(0, lineRuns(j, g, r * j.w, 1, j.w) - t.maxRowRuns);
    // With a limit of 3, columns of 5 and 5 runs cost 4; bringing one down to 4 runs costs 3,
    // although the deepest column is still 5.
    for (int c = 0; c < j.w; ++c) d += std::max(0, lineRuns(j, g, c, j.w, j.h) - t.maxColRuns);
    // The loops above charge only for too many runs. This charges for too few, so the deepest line
    // has to reach the stage's figure and not just stay under it.
    d += std::max(0, t.maxRowRuns - f.maxRowRuns) + std::max(0, t.maxColRuns - f.maxColRuns);
    // Counted as figures, so PICT0 cannot be done while this condition fails, however good the
    // rest is.
    if (j.src.name == "PICT0" && !pict0LinesHold(p)) d += 10;
    Score s{d, 0, 0};
    s.undecided = undecidedAfterLineLogic(puzzleFromGrid(filledMask(p), j.w, j.h), j.cache);
    // Only filled against not filled is compared; a change between two background colours is no
    // drift.
    for (size_t i = 0; i < g.size(); ++i)
        s.drift += (g[i] == p.fillIndex) != (j.drawn[i] == p.fillIndex);
    return s;
}

// Picks the colour for a cell that is being cleared. A cell that was empty in the drawing gets its
// drawn colour back, so filling and clearing it leaves no trace. Otherwise the commonest unfilled
// colour among the up to eight neighbours is taken, and on a tie the one that reached that count
// first in the scan.
uint8_t emptyColourAt(const Job& j, const std::vector<uint8_t>& g, int r, int c) {
    if (j.drawn[r * j.w + c] != j.src.picture.fillIndex) return j.drawn[r * j.w + c];
    int count[256] = {};
    int best = -1;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            int rr = r + dr, cc = c + dc;
            if ((dr || dc) && rr >= 0 && rr < j.h && cc >= 0 && cc < j.w) {
                uint8_t v = g[rr * j.w + cc];
                if (v == j.src.picture.fillIndex) continue;
                ++count[v];
                if (best < 0 || count[v] > count[best]) best = v;
            }
        }
    return best < 0 ? j.background : static_cast<uint8_t>(best);
}

// Clearing a cell that is already empty does nothing, so its background colour survives.
void setCell(const Job& j, std::vector<uint8_t>& g, int i, bool filled) {
    if (filled) g[i] = j.src.picture.fillIndex;
    else if (g[i] == j.src.picture.fillIndex) g[i] = emptyColourAt(j, g, i / j.w, i % j.w);
}

// True if a neighbour above, below, left or right has the other filled state. The picture's edge
// does not count as a difference.
bool isBoundary(const Job& j, const std::vector<uint8_t>& g, int i) {
    const int r = i / j.w, c = i % j.w;
    const bool on = g[i] == j.src.picture.fillIndex;
    auto differs = [&](int rr, int cc) {
        return rr >= 0 && rr < j.h && cc >= 0 && cc < j.w &&
               (g[rr * j.w + cc] == j.src.picture.fillIndex) != on;
    };
    return differs(r - 1, c) || differs(r + 1, c) || differs(r, c - 1) || differs(r, c + 1);
}

// Rewrites one line, touching as few cells as it can, so that it has exactly k runs.
void rewriteLineToRuns(const Job& j, std::vector<uint8_t>& g, int start, int step, int count, int k,
                       std::mt19937& rng) {
    const uint8_t fill = j.src.picture.fillIndex;
    // Each pass changes one random candidate, picked so that the number of runs moves by one, and
    // then counts again: clearing the middle of ##### gives ##.##, two runs. It gives up when no
    // unlocked cell qualifies or after 40 passes, so the caller must not rely on reaching k; the
    // score judges the result.
    for (int guard = 0; guard < 40; ++guard) {
        int runs = lineRuns(j, g, start, step, count);
        if (runs == k) return;
        std::vector<int> candidates;
        if (runs < k) {
            // Split a run of 3+ at an inner cell, or drop a single cell into a gap of 3+.
            for (int i = 1; i + 1 < count; ++i) {
                int at = start + i * step;
                bool on = g[at] == fill, prev = g[at - step] == fill, next = g[at + step] == fill;
                if (j.locked[at]) continue;
                if (on && prev && next) candidates.push_back(at);
                if (!on && !prev && !next) candidates.push_back(at);
            }
        } else {
            // Close a one-cell gap, or remove a one-cell run.
            for (int i = 0; i < count; ++i) {
                int at = start + i * step;
                if (j.locked[at]) continue;
                bool on = g[at] == fill;
                // Outside the line counts as empty here, so a one-cell run at either end can be
                // removed but an empty end cell is never taken for a gap.
                bool prev = i > 0 && g[at - step] == fill, next = i + 1 < count && g[at + step] == fill;
                if (!on && prev && next) candidates.push_back(at);
                if (on && !prev && !next) candidates.push_back(at);
            }
        }
        if (candidates.empty()) return;
        int at = candidates[rng() % candidates.size()];
        setCell(j, g, at, g[at] != fill);
    }
}

// Prints the drawing on the left and the grid on the right, with + for a cell that became filled
// and - for one that was cleared.
void printDiff(const Job& j, const std::vector<uint8_t>& g) {
    const uint8_t fill = j.src.picture.fillIndex;
    for (int r = 0; r < j.h; ++r) {
        std::string a, b;
        for (int c = 0; c < j.w; ++c) {
            int i = r * j.w + c;
            bool was = j.drawn[i] == fill, now = g[i] == fill;
            a += was ? '#' : '.';
            b += was == now ? (now ? '#' : '.') : (now ? '+' : '-');
        }
        std::fprintf(stderr, "%s   %s\n", a.c_str(), b.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string in, out;
    unsigned seed = 1;
    long iters = 400000;
    for (int a = 1; a < argc; ++a) {
        std::string s = argv[a];
        if (s == "-o" && a + 1 < argc) out = argv[++a];
        else if (s == "--seed" && a + 1 < argc) seed = std::stoul(argv[++a]);
        else if (s == "--iters" && a + 1 < argc) iters = std::stol(argv[++a]);
        else in = s;
    }
    if (in.empty()) {
        std::fprintf(stderr, "usage: nonogram_author SOURCE.txt [-o OUT.txt] [--seed N] [--iters N]\n");
        return 2;
    }
    // Without -o the result replaces the source file.
    if (out.empty()) out = in;
    Job j;
    std::string err;
    if (!readSourceFile(in, j.src, err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    int stage = -1;
    // The number in the name selects the stage, so it is checked before it indexes kStageFigures.
    if (std::sscanf(j.src.name.c_str(), "PICT%d", &stage) != 1 || stage < 0 || stage > 19) {
        std::fprintf(stderr, "%s: name must be PICT0..PICT19\n", in.c_str());
        return 1;
    }
    j.target = kStageFigures[stage];
    j.w = j.src.picture.width;
    j.h = j.src.picture.height;
    if (j.w != j.target.width || j.h != j.target.height) {
        std::fprintf(stderr, "size must be %dx%d\n", j.target.width, j.target.height);
        return 1;
    }
    j.drawn = j.src.picture.cells;
    j.locked.assign(j.w * j.h, false);
    for (int r : j.src.lockedRows)
        for (int c = 0; c < j.w; ++c) j.locked[r * j.w + c] = true;
    for (int c : j.src.lockedCols)
        for (int r = 0; r < j.h; ++r) j.locked[r * j.w + c] = true;
    // The first legend colour that is not the fill serves as the background.
    j.background = j.src.picture.fillIndex;
    for (auto& [ch, idx] : j.src.legend)
        if (idx != j.src.picture.fillIndex) {
            j.background = idx;
            break;
        }
    j.cache = createLineCache();

    std::mt19937 rng(seed);
    // g is the grid the search stands on, which may get worse for a while; best keeps the lowest
    // total met so far.
    std::vector<uint8_t> g = j.drawn, best = g;
    Score cur = score(j, g), bestScore = cur;
    std::vector<int> open;
    for (int i = 0; i < j.w * j.h; ++i)
        if (!j.locked[i]) open.push_back(i);
    const uint8_t fill = j.src.picture.fillIndex;
    std::uniform_real_distribution<double> unit(0, 1);
    long it = 0;
    for (; it < iters && !bestScore.done(); ++it) {
        // The temperature falls from 2.0 towards 0.04, passing about 0.28 halfway. A step that
        // worsens the total by 1 is accepted with a chance of about 61% at the start and 3%
        // halfway.
        const double temp = 2.0 * std::pow(0.02, static_cast<double>(it) / iters);
        std::vector<uint8_t> next = g;
        const double pick = unit(rng);
        // About 8% of the moves reshape a whole line, 37% flip two cells and 55% flip one. Single
        // flips seldom add or remove a whole run without passing through worse grids, which the
        // line move does in one step.
        if (pick < 0.08) {
            const bool row = rng() % 2;
            const int n = row ? j.h : j.w;
            const int line = rng() % n;
            const int k = row ? j.target.maxRowRuns : j.target.maxColRuns;
            // Aims at the stage's deepest count or up to two below it, but at least one run: for k
            // = 2 the choices are 2, 1 and 1.
            const int want = std::max(1, k - static_cast<int>(rng() % 3));
            if (row) rewriteLineToRuns(j, next, line * j.w, 1, j.w, want, rng);
            else rewriteLineToRuns(j, next, line, j.w, j.h, want, rng);
        } else {
            const int flips = pick < 0.45 ? 2 : 1;
            // In a pair the second flip looks for the opposite change, so that the number of
            // filled cells tends to stay the same. A single flip ignores wantOn.
            bool wantOn = rng() % 2;
            for (int f = 0; f < flips; ++f, wantOn = !wantOn) {
                // Prefer cells at an edge of a run: moving an edge keeps the runs' number.
                int i = open[rng() % open.size()];
                // After 30 tries the last cell drawn is flipped even if it does not fit, so the
                // search cannot hang here.
                for (int tries = 0; tries < 30; ++tries) {
                    bool ok = isBoundary(j, next, i) && ((next[i] == fill) != wantOn || flips == 1);
                    if (ok) break;
                    i = open[rng() % open.size()];
                }
                setCell(j, next, i, next[i] != fill);
            }
        }
        Score s = score(j, next);
        const double delta = s.total() - cur.total();
        // A step that is no worse is always taken; a worse one by chance, which lets the search
        // leave a dead end.
        if (delta <= 0 || unit(rng) < std::exp(-delta / temp)) {
            g.swap(next);
            cur = s;
            if (s.total() < bestScore.total()) bestScore = s, best = g;
        }
        if (it % 20000 == 0)
            std::fprintf(stderr, "it %ld: figures %d undecided %d drift %d (best %d/%d/%d)\n", it,
                         cur.figures, cur.undecided, cur.drift, bestScore.figures,
                         bestScore.undecided, bestScore.drift);
    }
    // The walk may have moved on to a worse grid since the best one was seen.
    g = best;
    if (!bestScore.done()) {
        std::fprintf(stderr, "not finished after %ld steps: figures %d undecided %d\n", it,
                     bestScore.figures, bestScore.undecided);
        printDiff(j, g);
        return 3;
    }
    // Undo changes the figures do not need: single cells, then pairs that keep the count.
    bool improved = true;
    // Each accepted undo ends both loops, because the list of changed cells is then out of date,
    // and the next round builds it again. Every success shortens that list, so the rounds come to
    // an end.
    while (improved) {
        improved = false;
        std::vector<int> changed;
        for (int i = 0; i < j.w * j.h; ++i)
            if ((g[i] == fill) != (j.drawn[i] == fill)) changed.push_back(i);
        for (size_t a = 0; a < changed.size() && !improved; ++a) {
            std::vector<uint8_t> t = g;
            t[changed[a]] = j.drawn[changed[a]];
            if (score(j, t).done()) g = t, improved = true;
        }
        for (size_t a = 0; a < changed.size() && !improved; ++a)
            for (size_t b = a + 1; b < changed.size() && !improved; ++b) {
                // A pair must be one added and one removed cell; two of the same kind would shift
                // the filled count by two, away from the figure it already meets.
                if ((g[changed[a]] == fill) == (g[changed[b]] == fill)) continue;
                std::vector<uint8_t> t = g;
                t[changed[a]] = j.drawn[changed[a]];
                t[changed[b]] = j.drawn[changed[b]];
                if (score(j, t).done()) g = t, improved = true;
            }
    }
    Score fin = score(j, g);
    std::fprintf(stderr, "done after %ld steps: %d cells changed\n", it, fin.drift);
    printDiff(j, g);
    // Only the cells are replaced, so the rest of the source is written from what was read.
    j.src.picture.cells = g;
    std::string text = formatSource(j.src);
    std::vector<uint8_t> bytes(text.begin(), text.end());
    if (!writeFile(out, bytes)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    destroyLineCache(j.cache);
    return 0;
}
