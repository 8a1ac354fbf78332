// The line solver and the uniqueness search on small cases whose answers are known by hand, lines
// longer than one mask word against a plain enumeration, and the difficulty figure.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/solver.h"

#include <algorithm>
#include <array>

using namespace core;

namespace {

uint64_t mask(const std::string& cells, char on) {
    uint64_t m = 0;
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == on) m |= uint64_t{1} << i;
    return m;
}

std::string show(uint64_t filled, uint64_t empty, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (filled >> i) & 1 ? '#' : (empty >> i) & 1 ? '.' : '?';
    return s;
}

struct LineCase {
    const char* name;
    Runs runs;
    const char* known;     // '#' filled, '.' empty, '?' unknown
    const char* expected;  // forced cells, or "" for a contradiction
};

TEST(LineSolver, ForcedCells) {
    const LineCase cases[] = {
        {"no slack", {1, 1, 1, 1, 1, 1, 1, 1}, "???????????????", "#.#.#.#.#.#.#.#"},
        {"no slack, long runs", {5, 3, 5}, "???????????????", "#####.###.#####"},
        {"overlap of one long run", {7}, "??????????", "???####???"},
        {"ambiguous: nothing forced", {1}, "?????", "?????"},
        {"one run, one cell known", {3}, "?#????", "?##?.."},
        {"empty clue", {}, "????", "...."},
        {"known cells decide part", {3, 1}, "??#?.???#", "?##?....#"},
        {"contradiction: too little room", {3, 3}, "??????", ""},
        {"contradiction: known cell outside every run", {2}, "#??#", ""},
        {"35 cells, gaps fixed by one known empty", {17, 17}, "?????????????????.?????????????????",
         "#################.#################"},
    };
    for (const auto& c : cases) {
        const int n = static_cast<int>(std::string(c.known).size());
        for (auto solve : {solveLine, solveLineScalar}) {
            uint64_t f = 0, e = 0;
            const bool ok = solve(c.runs.data(), static_cast<int>(c.runs.size()), n,
                                  mask(c.known, '#'), mask(c.known, '.'), f, e);
            if (std::string(c.expected).empty()) {
                EXPECT_FALSE(ok) << c.name;
            } else {
                ASSERT_TRUE(ok) << c.name;
                EXPECT_EQ(show(f, e, n), c.expected) << c.name;
            }
        }
    }
}

// The bit-mask solver against the plain-table one on random lines of every length up to 35,
// with clues taken from a random picture of the line and random known cells (some of which
// contradict the clue).
TEST(LineSolver, MasksAgreeWithTables) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 20000; ++trial) {
        const int n = 1 + static_cast<int>(rng() % 35);
        const uint64_t all = (uint64_t{1} << n) - 1;
        const uint64_t picture = (rng() | (uint64_t(rng()) << 32)) & all;
        const Runs runs = runsOfLine(picture, n);
        const uint64_t known = (rng() | (uint64_t(rng()) << 32)) & (rng() | (uint64_t(rng()) << 32)) & all;
        const uint64_t noise = trial % 4 == 0 ? (uint64_t{1} << (rng() % n)) : 0;
        const uint64_t f = (picture ^ noise) & known, e = ~(picture ^ noise) & known & all;
        uint64_t f1 = 0, e1 = 0, f2 = 0, e2 = 0;
        const bool ok1 = solveLine(runs.data(), static_cast<int>(runs.size()), n, f, e, f1, e1);
        const bool ok2 = solveLineScalar(runs.data(), static_cast<int>(runs.size()), n, f, e, f2, e2);
        ASSERT_EQ(ok1, ok2) << "trial " << trial;
        if (ok1) {
            ASSERT_EQ(f1, f2) << "trial " << trial;
            ASSERT_EQ(e1, e2) << "trial " << trial;
        }
    }
}

std::vector<bool> grid(const std::vector<std::string>& rows) {
    std::vector<bool> g;
    for (const auto& r : rows)
        for (char ch : r) g.push_back(ch == '#');
    return g;
}

TEST(Uniqueness, TwoSolutionsAreFound) {
    // The clues of a diagonal pair are also those of the other diagonal.
    const Puzzle p = puzzleFromGrid(grid({"#.", ".#"}), 2, 2);
    EXPECT_EQ(undecidedAfterLineLogic(p, nullptr), 4);
    EXPECT_EQ(countSolutions(p, 2, nullptr), 2);
    // Every permutation matrix has the clues of the identity.
    const Puzzle q = puzzleFromGrid(grid({"#..", ".#.", "..#"}), 3, 3);
    EXPECT_GT(undecidedAfterLineLogic(q, nullptr), 0);
    EXPECT_EQ(countSolutions(q, 2, nullptr), 2);
}

TEST(Uniqueness, UniqueButNotLineSolvableNeedsTheSearch) {
    // Line logic stalls on these clues, yet they allow one picture only (checked by trying all
    // 2^20 grids when the case was chosen).
    const Puzzle p = puzzleFromGrid(grid({"#..#.", ".##..", ".....", "....."}), 5, 4);
    ASSERT_GT(undecidedAfterLineLogic(p, nullptr), 0);
    EXPECT_EQ(countSolutions(p, 2, nullptr), 1);
}

TEST(Uniqueness, CacheGivesTheSameAnswers) {
    LineCache* cache = createLineCache();
    const Puzzle p = puzzleFromGrid(grid({"#..", ".#.", "..#"}), 3, 3);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(undecidedAfterLineLogic(p, cache), undecidedAfterLineLogic(p, nullptr));
        EXPECT_EQ(countSolutions(p, 2, cache), 2);
    }
    destroyLineCache(cache);
}

using Wide = std::array<uint64_t, SOLVER_WORDS>;

bool wideBit(const Wide& m, int i) { return (m[i / 64] >> (i % 64)) & 1; }
void setWideBit(Wide& m, int i) { m[i / 64] |= uint64_t{1} << (i % 64); }

// Every placement of the runs that agrees with the known cells, tried one by one: the cells some
// placement fills and the cells some placement leaves empty.
void enumerate(const Runs& runs, size_t j, int from, int n, const Wide& f, const Wide& e, std::vector<char>& line,
               Wide& mayFill, Wide& mayEmpty, bool& any) {
    if (j == runs.size()) {
        for (int i = from; i < n; ++i)
            if (wideBit(f, i)) return;
        any = true;
        for (int i = 0; i < n; ++i) setWideBit(line[i] ? mayFill : mayEmpty, i);
        return;
    }
    for (int s = from; s + runs[j] <= n; ++s) {
        if (s > from && wideBit(f, s - 1)) break;   // a filled cell would be left in the gap
        bool fits = s + runs[j] == n || !wideBit(f, s + runs[j]);
        for (int i = s; i < s + runs[j] && fits; ++i) fits = !wideBit(e, i);
        if (!fits) continue;
        std::fill(line.begin() + s, line.begin() + s + runs[j], 1);
        enumerate(runs, j + 1, s + runs[j] + 1, n, f, e, line, mayFill, mayEmpty, any);
        std::fill(line.begin() + s, line.begin() + s + runs[j], 0);
    }
}

// Lines of 63 to 128 cells through the tables, against the enumeration, with clues of a random
// picture of the line and random known cells (some of them contradicting it).
TEST(LineSolver, LongLinesAgreeWithEveryPlacement) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = 63 + static_cast<int>(rng() % (SOLVER_MAX_LINE - 62));
        Runs runs(1 + rng() % 3);
        int used = -1;
        for (auto& r : runs) used += 1 + (r = static_cast<uint8_t>(5 + rng() % 40));
        if (used > n) continue;
        std::vector<char> picture(n, 0);
        int at = static_cast<int>(rng() % (n - used + 1));
        for (uint8_t r : runs) {
            if (at + r > n) break;   // a wider gap pushed the last run out: the clue is the runs drawn
            std::fill(picture.begin() + at, picture.begin() + at + r, 1);
            at += r + 1 + static_cast<int>(rng() % 3 == 0);
        }
        const Runs actual = [&] {
            Wide m{};
            for (int i = 0; i < n; ++i)
                if (picture[i]) setWideBit(m, i);
            return runsOfWideLine(m.data(), n);
        }();
        Wide f{}, e{};
        for (int i = 0; i < n; ++i) {
            if (rng() % 3) continue;
            const bool on = picture[i] != (trial % 5 == 0 && rng() % 8 == 0);
            setWideBit(on ? f : e, i);
        }
        Wide mayFill{}, mayEmpty{};
        std::vector<char> line(n, 0);
        bool any = false;
        enumerate(actual, 0, 0, n, f, e, line, mayFill, mayEmpty, any);
        Wide outF{}, outE{};
        const bool ok = solveWideLine(actual.data(), static_cast<int>(actual.size()), n, f.data(), e.data(), outF.data(),
                                      outE.data());
        ASSERT_EQ(ok, any) << "trial " << trial;
        if (!ok) continue;
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(wideBit(outF, i), wideBit(mayFill, i) && !wideBit(mayEmpty, i)) << "trial " << trial << " cell " << i;
            ASSERT_EQ(wideBit(outE, i), wideBit(mayEmpty, i) && !wideBit(mayFill, i)) << "trial " << trial << " cell " << i;
        }
    }
}

// The two-word bit masks against the tables on random lines of 63 to 128 cells, clues from a
// random picture of the line and random known cells, some contradicting it.
TEST(LineSolver, WideMasksAgreeWithTables) {
    std::mt19937_64 rng(13);
    for (int trial = 0; trial < 5000; ++trial) {
        const int n = SOLVER_FAST_LINE + 1 + static_cast<int>(rng() % (SOLVER_MAX_LINE - SOLVER_FAST_LINE));
        // Dense lines give many runs; sparse ones the long gaps a mask must carry across words.
        const unsigned sparseness = std::array<unsigned, 3>{2, 8, 40}[trial % 3];
        Wide picture{}, f{}, e{};
        for (int i = 0; i < n; ++i)
            if (rng() % sparseness == 0) setWideBit(picture, i);
        const Runs runs = runsOfWideLine(picture.data(), n);
        for (int i = 0; i < n; ++i) {
            if (rng() % 3) continue;
            const bool on = wideBit(picture, i) != (trial % 4 == 0 && rng() % 16 == 0);
            setWideBit(on ? f : e, i);
        }
        Wide f1{}, e1{}, f2{}, e2{};
        const int k = static_cast<int>(runs.size());
        const bool ok1 = solveWideLine(runs.data(), k, n, f.data(), e.data(), f1.data(), e1.data());
        const bool ok2 = solveWideLineScalar(runs.data(), k, n, f.data(), e.data(), f2.data(), e2.data());
        ASSERT_EQ(ok1, ok2) << "trial " << trial << ", " << n << " cells";
        if (!ok1) continue;
        ASSERT_EQ(f1, f2) << "trial " << trial << ", " << n << " cells";
        ASSERT_EQ(e1, e2) << "trial " << trial << ", " << n << " cells";
    }
}

// A short line placed inside a long one between known empty cells: the tables for the long line
// force exactly what the bit masks force for the short one.
TEST(LineSolver, LongLineWithinEmptyCellsMatchesTheShortLine) {
    std::mt19937 rng(3);
    for (int trial = 0; trial < 3000; ++trial) {
        const int n = 1 + static_cast<int>(rng() % SOLVER_FAST_LINE);
        const uint64_t all = (uint64_t{1} << n) - 1;
        const uint64_t picture = (rng() | (uint64_t(rng()) << 32)) & all;
        const Runs runs = runsOfLine(picture, n);
        const uint64_t known = (rng() | (uint64_t(rng()) << 32)) & (rng() | (uint64_t(rng()) << 32)) & all;
        const uint64_t f = picture & known, e = ~picture & known & all;
        uint64_t shortF = 0, shortE = 0;
        const bool shortOk = solveLine(runs.data(), static_cast<int>(runs.size()), n, f, e, shortF, shortE);

        const int length = n + 1 + static_cast<int>(rng() % (SOLVER_MAX_LINE - n));
        const int offset = static_cast<int>(rng() % (length - n + 1));
        Wide wf{}, we{};
        for (int i = 0; i < length; ++i) {
            const int k = i - offset;
            if (k < 0 || k >= n) setWideBit(we, i);
            else if ((f >> k) & 1) setWideBit(wf, i);
            else if ((e >> k) & 1) setWideBit(we, i);
        }
        Wide outF{}, outE{};
        const bool ok = solveWideLineScalar(runs.data(), static_cast<int>(runs.size()), length, wf.data(), we.data(),
                                            outF.data(), outE.data());
        ASSERT_EQ(ok, shortOk) << "trial " << trial;
        ASSERT_TRUE(ok) << "the picture itself is a placement";
        for (int i = 0; i < length; ++i) {
            const int k = i - offset;
            const bool outside = k < 0 || k >= n;
            ASSERT_EQ(wideBit(outF, i), !outside && ((shortF >> k) & 1)) << "trial " << trial << " cell " << i;
            ASSERT_EQ(wideBit(outE, i), outside || ((shortE >> k) & 1)) << "trial " << trial << " cell " << i;
        }
    }
}

// A staircase: row r fills its first r + 1 cells. Line logic solves it at every size, the ones
// past one mask word included, and finds the picture itself.
TEST(Propagation, StaircasesOfEverySizeAreSolvedToTheirPicture) {
    for (int side : {5, 40, 64, 65, 99, SOLVER_MAX_LINE}) {
        std::vector<bool> g(static_cast<size_t>(side) * side);
        for (int r = 0; r < side; ++r)
            for (int c = 0; c <= r; ++c) g[static_cast<size_t>(r) * side + c] = true;
        const Puzzle p = puzzleFromGrid(g, side, side);
        LineCache* cache = createLineCache();
        for (LineCache* c : {static_cast<LineCache*>(nullptr), cache}) {
            GridState st;
            ASSERT_EQ(undecidedAfterLineLogic(p, c, &st), 0) << side;
            EXPECT_EQ(st.words, (side + 63) / 64);
            for (int r = 0; r < side; ++r)
                for (int col = 0; col < side; ++col)
                    ASSERT_EQ(knownFilled(st, r, col), g[static_cast<size_t>(r) * side + col]) << side << ": " << r << "," << col;
            EXPECT_EQ(countSolutions(p, 2, c), 1) << side;
        }
        destroyLineCache(cache);
    }
}

// On random wide pictures, whatever line logic decides agrees with the picture (it is one
// solution), the cached run agrees with the uncached one, and the search finds the picture.
TEST(Propagation, WideRandomPicturesKeepToTheirSolution) {
    std::mt19937 rng(5);
    LineCache* cache = createLineCache();
    for (int trial = 0; trial < 6; ++trial) {
        const int w = 65 + static_cast<int>(rng() % 35), h = 20 + static_cast<int>(rng() % 80);
        std::vector<bool> g(static_cast<size_t>(w) * h);
        for (size_t i = 0; i < g.size(); ++i) g[i] = rng() % 4 != 0;
        const Puzzle p = puzzleFromGrid(g, w, h);
        GridState plain, cached;
        const int open = undecidedAfterLineLogic(p, nullptr, &plain);
        ASSERT_GE(open, 0) << "trial " << trial;
        EXPECT_EQ(undecidedAfterLineLogic(p, cache, &cached), open);
        EXPECT_EQ(cached.filled, plain.filled);
        EXPECT_EQ(cached.empty, plain.empty);
        for (int r = 0; r < h; ++r)
            for (int c = 0; c < w; ++c) {
                const bool on = g[static_cast<size_t>(r) * w + c];
                ASSERT_FALSE(knownFilled(plain, r, c) && !on) << "trial " << trial;
                ASSERT_FALSE(knownEmpty(plain, r, c) && on) << "trial " << trial;
            }
        if (open <= 40) {
            EXPECT_GE(countSolutions(p, 2, cache), 1) << "trial " << trial;
        }
    }
    destroyLineCache(cache);
}

struct DifficultyCase {
    const char* name;
    std::vector<std::string> rows;
    int difficulty;
};

TEST(Difficulty, CountsTheSweepsThatDecideCells) {
    const DifficultyCase cases[] = {
        {"rows alone", {"###", "...", "###"}, 1},
        {"columns alone: the rows' sweep decides nothing", {"#..", "#..", "#.."}, 1},
        {"rows, then columns", {"###", "#.."}, 2},
        {"two solutions: not line-solvable", {"#.", ".#"}, 0},
        {"unique, yet line logic stalls", {"#..#.", ".##..", ".....", "....."}, 0},
    };
    LineCache* cache = createLineCache();
    for (const DifficultyCase& c : cases) {
        const int w = static_cast<int>(c.rows[0].size()), h = static_cast<int>(c.rows.size());
        const Puzzle p = puzzleFromGrid(grid(c.rows), w, h);
        EXPECT_EQ(difficultyOf(p, nullptr), c.difficulty) << c.name;
        EXPECT_EQ(difficultyOf(p, cache), c.difficulty) << c.name << ", cached";
    }
    destroyLineCache(cache);
    // A band down the diagonal beside a full first column is solved one step at a time, each
    // step a turn between rows and columns: the figure grows with the band, past one mask word too.
    auto band = [](int side) {
        std::vector<bool> g(static_cast<size_t>(side) * side);
        for (int r = 0; r < side; ++r)
            for (int c = 0; c < side; ++c) g[static_cast<size_t>(r) * side + c] = c == 0 || c == r || c == r + 1;
        return puzzleFromGrid(g, side, side);
    };
    EXPECT_LT(difficultyOf(band(4), nullptr), difficultyOf(band(12), nullptr));
    EXPECT_LT(difficultyOf(band(40), nullptr), difficultyOf(band(99), nullptr));
}

}  // namespace
