// What stands between a drawn picture source and its stage: each figure against its target, the
// lines too deep for the stage, the single cells a drawing should only keep on purpose, and the
// cells line logic leaves open, with the edge cells whose flip would close them.
//
//   nonogram_report SOURCE.txt [--moves]
//
// A single cell is one whose colour differs from all four neighbours (the picture's border counts
// as agreeing), so a lone star shows up as well as a stray filled cell. --moves tries every cell on
// an outline of the filled shape and lists those whose flip leaves the fewest cells undecided.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/nonogram/picture.h"
#include "core/solver.h"

using namespace nonogram;
using namespace core;

namespace {

// Exactly 40 open cells are still searched; 41 are not.
constexpr int kSearchedOpenCells = 40;

// Walks count cells from start, moving step each time, so one helper serves both directions. A row
// uses step 1 from r * w; a column uses step w from c. On a board 20 wide, column 3 visits cells
// 3, 23, 43 and so on.
int runsIn(const Picture& p, int start, int step, int count) {
    return static_cast<int>(core::runsAlong(p.cells.data(), start, step, count, p.fillIndex).size());
}

// Stays silent on a match. Otherwise it prints the signed change needed and adds one to off, so
// 210 against a target of 214 shows +4.
void reportFigure(const char* what, int now, int target, int& off) {
    if (now == target) return;
    std::printf("  %-16s %4d, needs %4d (%+d)\n", what, now, target, target - now);
    ++off;
}

// A neighbour beyond the border clears alone just as an equal colour does, so cells on the edge
// are never listed. Results are row-major indexes that main splits again: on a board 20 wide, 43
// is column 3, row 2.
std::vector<int> singleCells(const Picture& p) {
    std::vector<int> out;
    const int w = p.width, h = p.height;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const uint8_t v = p.cells[r * w + c];
            bool alone = true;
            const int dr[] = {-1, 1, 0, 0}, dc[] = {0, 0, -1, 1};
            for (int k = 0; k < 4 && alone; ++k) {
                int rr = r + dr[k], cc = c + dc[k];
                if (rr < 0 || rr >= h || cc < 0 || cc >= w || p.cells[rr * w + cc] == v) alone = false;
            }
            if (alone) out.push_back(r * w + c);
        }
    return out;
}

// Only the filled mask reaches the solver, so changing one unfilled colour to another cannot alter
// the count. A caller that passes st can afterwards ask which cells were settled.
int undecided(const Picture& p, LineCache* cache, GridState* st = nullptr) {
    return undecidedAfterLineLogic(puzzleFromGrid(filledMask(p), p.width, p.height), cache, st);
}

// Compares filled against unfilled, not colour against colour, so a boundary between two unfilled
// colours is no outline. Positions off the board do not count as different.
bool onOutline(const Picture& p, int i) {
    const int w = p.width, h = p.height, r = i / w, c = i % w;
    const bool on = p.cells[i] == p.fillIndex;
    auto differs = [&](int rr, int cc) {
        return rr >= 0 && rr < h && cc >= 0 && cc < w && (p.cells[rr * w + cc] == p.fillIndex) != on;
    };
    return differs(r - 1, c) || differs(r + 1, c) || differs(r, c - 1) || differs(r, c + 1);
}

}  // namespace

int main(int argc, char** argv) {
    std::string path;
    bool moves = false;
    for (int a = 1; a < argc; ++a) {
        std::string s = argv[a];
        if (s == "--moves") moves = true;
        else path = s;
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: nonogram_report SOURCE.txt [--moves]\n");
        return 2;
    }
    Source src;
    std::string err;
    if (!readSourceFile(path, src, err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    int stage = -1;
    // The range test guards the index into kStageFigures below.
    if (std::sscanf(src.name.c_str(), "PICT%d", &stage) != 1 || stage < 0 || stage > 19) {
        std::fprintf(stderr, "%s: name must be PICT0..PICT19\n", path.c_str());
        return 1;
    }
    const Picture& p = src.picture;
    const Figures& t = kStageFigures[stage];
    // A wrong size ends the report at once, while the other mismatches are gathered in off. That
    // is why width and height are absent from the list of reportFigure calls.
    if (p.width != t.width || p.height != t.height) {
        std::printf("%s: size %dx%d, needs %dx%d\n", src.name.c_str(), p.width, p.height, t.width,
                    t.height);
        return 1;
    }
    const Figures f = measure(p);
    const int w = p.width, h = p.height;
    char legendOf[256] = {};
    // Every cell colour came from a legend character during parsing, so each lookup for a cell
    // finds one. The first character wins if several share an index.
    for (auto& [ch, idx] : src.legend)
        if (!legendOf[idx]) legendOf[idx] = ch;

    std::printf("%s (%s)\n", src.name.c_str(), src.subject.c_str());
    int off = 0;
    reportFigure("fill index", f.fillIndex, t.fillIndex, off);
    reportFigure("filled cells", f.filled, t.filled, off);
    reportFigure("colours", f.colours, t.colours, off);
    reportFigure("row runs (max)", f.maxRowRuns, t.maxRowRuns, off);
    reportFigure("column runs (max)", f.maxColRuns, t.maxColRuns, off);
    reportFigure("empty rows", f.emptyRows, t.emptyRows, off);
    reportFigure("empty columns", f.emptyCols, t.emptyCols, off);
    if (stage == 0 && !pict0LinesHold(p)) {
        std::printf("  rows 0, 6 and column 0 are not the fixed ones\n");
        ++off;
    }
    // Names the individual lines above the limit, which the maximum alone cannot do. A picture
    // whose maximum is below its target is counted in off but adds nothing here.
    std::string deep;
    for (int r = 0; r < h; ++r) {
        int n = runsIn(p, r * w, 1, w);
        if (n > t.maxRowRuns) deep += " row " + std::to_string(r) + ":" + std::to_string(n);
    }
    for (int c = 0; c < w; ++c) {
        int n = runsIn(p, c, w, h);
        if (n > t.maxColRuns) deep += " col " + std::to_string(c) + ":" + std::to_string(n);
    }
    if (!deep.empty()) std::printf("  too many runs:%s\n", deep.c_str());
    if (!off && deep.empty()) std::printf("  every figure exact\n");

    const std::vector<int> singles = singleCells(p);
    std::printf("  single cells: %zu\n", singles.size());
    for (int i : singles)
        std::printf("    col %2d row %2d  '%c'\n", i % w, i / w, legendOf[p.cells[i]]);

    // This one cache serves the first pass, the solution search and every trial flip, so it must
    // outlive them all.
    LineCache* cache = createLineCache();
    GridState st;
    const int open = undecided(p, cache, &st);
    // The clues are taken from an existing grid, which is itself a solution, so a contradiction
    // cannot be the drawing's fault.
    if (open < 0) {
        std::printf("  line logic: contradiction (the solver is broken)\n");
        return 1;
    }
    if (open == 0) {
        std::printf("  line logic decides every cell: unique\n");
    } else {
        // A limit of 2 is enough for the search, as the report only separates one solution from
        // several.
        const Puzzle pz = puzzleFromGrid(filledMask(p), w, h);
        // The search for a second solution is quick only while few cells are open.
        const char* solutions = open > kSearchedOpenCells ? "not searched"
                                : countSolutions(pz, 2, cache) > 1 ? "2 or more" : "1";
        std::printf("  line logic leaves %d cells open ('?'); solutions: %s\n", open, solutions);
        for (int r = 0; r < h; ++r) {
            std::string line;
            for (int c = 0; c < w; ++c) {
                // A settled cell is shown with its drawn character, so the '?' marks trace the
                // open area within the picture.
                const bool known = knownFilled(st, r, c) || knownEmpty(st, r, c);
                line += known ? legendOf[p.cells[r * w + c]] : '?';
            }
            std::printf("  %2d %s\n", r, line.c_str());
        }
        if (moves) {
            struct Move { int cell, open; };
            std::vector<Move> found;
            // One copy is reused for all trials. Each flip is undone before the next, so every
            // count describes a single change to the drawing.
            Picture trial = p;
            // Unfilling needs a colour other than the fill index: the first legend entry, or the
            // second when the first is the fill. With fill 0 and legend indexes 0 and 7, cells are
            // unfilled to 7.
            const uint8_t other = src.legend.size() > 1 && src.legend[0].second == p.fillIndex
                                      ? src.legend[1].second : src.legend[0].second;
            for (int i = 0; i < w * h; ++i) {
                if (!onOutline(p, i)) continue;
                const uint8_t was = trial.cells[i];
                trial.cells[i] = was == p.fillIndex ? other : p.fillIndex;
                found.push_back({i, undecided(trial, cache)});
                trial.cells[i] = was;
            }
            std::sort(found.begin(), found.end(),
                      [](const Move& a, const Move& b) { return a.open < b.open; });
            std::printf("  outline flips that leave the fewest open cells:\n");
            // The list is sorted by open cells, so the loop can stop at the first flip that brings
            // no gain. With 10 open now and results of 4, 7 and 10, two moves are printed. At most
            // 12 appear.
            for (size_t k = 0; k < found.size() && k < 12 && found[k].open < open; ++k)
                std::printf("    col %2d row %2d  %s  -> %d open\n", found[k].cell % w,
                            found[k].cell / w,
                            p.cells[found[k].cell] == p.fillIndex ? "unfill" : "fill  ",
                            found[k].open);
        }
    }
    destroyLineCache(cache);
    // Status 3 means the source was read and has the right size, but a figure, a line or an open
    // cell still stands in the way; 0 needs all three clear.
    return off || !deep.empty() || open ? 3 : 0;
}
