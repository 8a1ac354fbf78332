// The line solver and the uniqueness search on small cases whose answers are known by hand.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tools/nonogram/solver.h"

using namespace nonogram;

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

}  // namespace
