/*
 * Turns a puzzle's clues into a verdict or into one concrete solution. Both entry points convert
 * the clues to the solver's form; judging then tries line logic alone and searches only when that
 * stalls, while finding a solution goes to the search at once. Both searches recurse: propagate,
 * and if cells stay open, take one as filled, then as empty. One line cache and one budget
 * counter, set up by the entry point, serve the whole recursion.
 */
#include "core/verdict.h"

#include <cstdint>

#include "core/line_passes.h"

namespace core {

namespace {

ls::Puzzle solverPuzzle(const PuzzleFile& f) {
    ls::Puzzle p;
    p.width = f.width;
    p.height = f.height;
    auto convert = [](const std::vector<ClueLine>& lines, std::vector<ls::Runs>& out) {
        for (const ClueLine& line : lines) {
            ls::Runs runs;
            for (int run : line) runs.push_back(static_cast<std::uint8_t>(run));
            out.push_back(std::move(runs));
        }
    };
    convert(f.rowClues, p.rowRuns);
    convert(f.colClues, p.colRuns);
    return p;
}

// Solutions up to `limit` by propagation and branching, each propagation paid from `budget`;
// VERDICT_UNSETTLED when the budget runs out first.
int countWithin(const ls::Puzzle& p, ls::GridState st, int limit, ls::LineCache* cache, long& budget) {
    // The counter is passed by reference, so sibling branches draw on the same allowance.
    if (budget-- <= 0) return VERDICT_UNSETTLED;
    const ls::Outcome o = ls::propagate(p, st, cache);
    if (o == ls::Outcome::Contradiction) return 0;
    if (o == ls::Outcome::Solved) return 1;
    // Branch on an open cell of the row with the fewest open cells.
    int bestRow = -1, bestCol = -1, bestOpen = SOLVER_MAX_LINE + 1;
    for (int r = 0; r < p.height; ++r) {
        int open = 0, first = -1;
        for (int c = 0; c < p.width; ++c)
            if (!ls::knownFilled(st, r, c) && !ls::knownEmpty(st, r, c)) {
                if (first < 0) first = c;
                ++open;
            }
        // Fewer open cells mean a guess is likelier to settle the row. The start value, one above
        // the longest row, lets any row with an open cell win; ties keep the upper row.
        if (open > 0 && open < bestOpen) bestOpen = open, bestRow = r, bestCol = first;
    }
    // With two words per row, row 2, column 70 is word 2 * 2 + 1 = 5, bit 6.
    const size_t word = static_cast<size_t>(bestRow) * st.words + bestCol / 64;
    const std::uint64_t bit = std::uint64_t{1} << (bestCol % 64);
    ls::GridState filled = st;
    filled.filled[word] |= bit;
    const int a = countWithin(p, filled, limit, cache, budget);
    // Must come before the subtraction below: the unsettled value is -1 and would raise the limit.
    // Reaching the limit makes the empty branch needless.
    if (a == VERDICT_UNSETTLED || a >= limit) return a;
    st.empty[word] |= bit;
    // The two branches differ in this cell, so no solution is counted twice. With limit 2 and a =
    // 1, one more solution is enough here.
    const int b = countWithin(p, st, limit - a, cache, budget);
    return b == VERDICT_UNSETTLED ? VERDICT_UNSETTLED : a + b;
}

// The first solution found by the same branching, into `out`; false on a contradiction or when
// the budget runs out.
bool firstSolution(const ls::Puzzle& p, ls::GridState st, ls::LineCache* cache, long& budget, ls::GridState& out) {
    if (budget-- <= 0) return false;
    const ls::Outcome o = ls::propagate(p, st, cache);
    if (o == ls::Outcome::Contradiction) return false;
    if (o == ls::Outcome::Solved) {
        out = st;
        return true;
    }
    for (int r = 0; r < p.height; ++r)
        for (int c = 0; c < p.width; ++c) {
            if (ls::knownFilled(st, r, c) || ls::knownEmpty(st, r, c)) continue;
            const size_t word = static_cast<size_t>(r) * st.words + c / 64;
            const std::uint64_t bit = std::uint64_t{1} << (c % 64);
            ls::GridState filled = st;
            filled.filled[word] |= bit;
            // Unlike the count, this branches on the first open cell in reading order, and only on
            // that one: the empty case below returns either way.
            if (firstSolution(p, filled, cache, budget, out)) return true;
            st.empty[word] |= bit;
            return firstSolution(p, st, cache, budget, out);
        }
    return false;
}

}  // namespace

bool findSolution(const PuzzleFile& f, std::vector<std::uint8_t>& goal, long searchBudget) {
    if (f.width < 1 || f.height < 1 || f.width > SOLVER_MAX_LINE || f.height > SOLVER_MAX_LINE) return false;
    if (int(f.rowClues.size()) != f.height || int(f.colClues.size()) != f.width) return false;
    const ls::Puzzle p = solverPuzzle(f);
    ls::LineCache* cache = ls::createLineCache();
    long budget = searchBudget;
    ls::GridState solved;
    const bool found = firstSolution(p, ls::blankGrid(p), cache, budget, solved);
    // Freed before the result is tested, so both outcomes release it; goal is left untouched on
    // failure.
    ls::destroyLineCache(cache);
    if (!found) return false;
    goal.assign(static_cast<size_t>(f.width) * static_cast<size_t>(f.height), 0);
    for (int r = 0; r < f.height; ++r)
        for (int c = 0; c < f.width; ++c) goal[static_cast<size_t>(r) * f.width + c] = ls::knownFilled(solved, r, c) ? 1 : 0;
    return true;
}

Grade gradeOfPasses(int passes, int width, int height) {
    // A sweep over a small board does less than one over a large one: the bounds grow with the
    // board's longer side.
    const int side = width > height ? width : height;
    // Integer division: a 25 x 10 board has side 25, so up to 11 passes are easy, up to 20 medium.
    const int easyMost = 6 + side / 5;
    const int mediumMost = 8 + side / 2;
    return passes <= easyMost ? Grade::Easy : passes <= mediumMost ? Grade::Medium : Grade::Hard;
}

const char* gradeWord(Grade grade) {
    switch (grade) {
    case Grade::Easy: return "easy";
    case Grade::Medium: return "medium";
    case Grade::Hard: return "hard";
    // Leaves the switch so that this and any value outside the enum share the final return.
    case Grade::Search: break;
    }
    return "search";
}

PuzzleVerdict judgePuzzle(const PuzzleFile& f, long searchBudget) {
    PuzzleVerdict v;
    if (f.width < 1 || f.height < 1 || f.width > SOLVER_MAX_LINE || f.height > SOLVER_MAX_LINE) return v;
    const ls::Puzzle p = solverPuzzle(f);
    const LinePasses lp = countLinePasses(p);
    v.passes = lp.passes;
    if (lp.contradiction) {
        v.solutions = 0;
        return v;
    }
    // Line logic sets only forced cells, so a full grid proves the solution unique without a
    // search.
    if (lp.solved) {
        v.solutions = 1;
        v.lineSolvable = true;
        v.grade = gradeOfPasses(lp.passes, f.width, f.height);
        return v;
    }
    ls::LineCache* cache = ls::createLineCache();
    long budget = searchBudget;
    const ls::GridState blank = ls::blankGrid(p);
    const int count = countWithin(p, blank, VERDICT_MANY, cache, budget);
    ls::destroyLineCache(cache);
    // The grade stays Search here, even when the count is exactly 1.
    v.solutions = count;
    return v;
}

}  // namespace core
