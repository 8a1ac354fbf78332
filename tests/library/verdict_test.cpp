// The verdict on puzzles that are not the generator's: several solutions, none, and a search
// too long for its budget.
#include <gtest/gtest.h>

#include "core/non_format.h"
#include "core/solver_link.h"
#include "core/verdict.h"

namespace {

core::PuzzleFile read(const char* text) {
    core::PuzzleFile p;
    core::PuzzleReadError e;
    EXPECT_TRUE(core::readNonText(text, p, e)) << static_cast<int>(e.error);
    return p;
}

TEST(Verdict, CountsSolutionsAndSaysWhetherLinesAlonePlayIt) {
    struct Case {
        const char* name;
        const char* text;
        int solutions;
        bool lineSolvable;
    } CASES[] = {
        {"line-solvable", "width 3\nheight 2\nrows\n3\n1\ncolumns\n2\n1\n1\n", 1, true},
        {"two diagonals", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n", core::VERDICT_MANY, false},
        {"clues that contradict", "width 2\nheight 2\nrows\n2\n2\ncolumns\n1\n1\n", 0, false},
        // Unique, but line logic stalls on the corners: only a guess settles them.
        {"unique only by search", "width 5\nheight 5\nrows\n1,1\n2\n0\n5\n1,1,1\ncolumns\n1,2\n1,1\n1,2\n1,1\n2\n", 1, false},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const core::PuzzleVerdict v = core::judgePuzzle(read(c.text));
        EXPECT_EQ(v.lineSolvable, c.lineSolvable);
        EXPECT_EQ(v.solutions, c.solutions);
        if (!c.lineSolvable) {
            EXPECT_EQ(v.grade, core::Grade::Search);
        }
    }
}

TEST(Verdict, AnExhaustedBudgetLeavesUniquenessUnsettled) {
    // Many solutions, none forced: with a budget of one propagation the count cannot finish.
    const core::PuzzleFile p = read("width 4\nheight 4\nrows\n1\n1\n1\n1\ncolumns\n1\n1\n1\n1\n");
    EXPECT_EQ(core::judgePuzzle(p, 1).solutions, core::VERDICT_UNSETTLED);
    EXPECT_EQ(core::judgePuzzle(p).solutions, core::VERDICT_MANY);
}

TEST(Verdict, BoardsBeyondTheSolverAreUnsettledNotRefused) {
    core::PuzzleFile p;
    p.width = core::PUZZLE_MAX_SIDE;
    p.height = 1;
    p.rowClues = {{1}};
    p.colClues.assign(p.width, {});
    p.colClues[0] = {1};
    const core::PuzzleVerdict v = core::judgePuzzle(p);
    EXPECT_EQ(v.solutions, p.width > core::SOLVER_MAX_LINE ? core::VERDICT_UNSETTLED : 1);
}

}  // namespace

namespace {

// A puzzle to be played needs one solution in hand, also when only a guess finds it.
TEST(Verdict, FindsASolutionThatMatchesTheCluesOrSaysThereIsNone) {
    struct Case {
        const char* name;
        const char* text;
        bool found;
    } CASES[] = {
        {"line-solvable", "width 3\nheight 2\nrows\n3\n1\ncolumns\n2\n1\n1\n", true},
        {"two diagonals", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n", true},
        {"unique only by search", "width 5\nheight 5\nrows\n1,1\n2\n0\n5\n1,1,1\ncolumns\n1,2\n1,1\n1,2\n1,1\n2\n", true},
        {"clues that contradict", "width 2\nheight 2\nrows\n2\n2\ncolumns\n1\n1\n", false},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        const core::PuzzleFile p = read(c.text);
        std::vector<std::uint8_t> goal;
        ASSERT_EQ(core::findSolution(p, goal), c.found);
        if (c.found) {
            EXPECT_TRUE(core::cellsMatchClues(p, goal));
        }
    }
    // The budget bounds the search: one propagation cannot get past a guess.
    std::vector<std::uint8_t> goal;
    EXPECT_FALSE(core::findSolution(read(CASES[2].text), goal, 1));
}

}  // namespace
