// Generated puzzles: unique and solvable line by line (checked by the solver's own search, not
// by the generator's word), graded as asked, and the same code always the same puzzle.
#include <gtest/gtest.h>

#include "core/generator.h"
#include "core/non_format.h"
#include "core/verdict.h"
#include "core/solver.h"

namespace {

// Generates a puzzle for every combination of the listed sizes, the three grades and a run of
// seeds, then rebuilds the solver's Puzzle from nothing but the goal cells, so clues and solution
// are judged apart from the generator. The code is the link throughout: it seeds generatePuzzle,
// it comes back as the title, and its parser has a test of its own. The goal holds one byte per
// cell, row by row, and becomes the bool grid that puzzleFromGrid takes.
core::Puzzle solverPuzzleOf(const core::PuzzleFile& f) {
    std::vector<bool> grid(f.goal.begin(), f.goal.end());
    return core::puzzleFromGrid(grid, f.width, f.height);
}

TEST(Generator, PuzzlesAreUniqueLineSolvableAndOfTheirGrade) {
    const int SIZES[][2] = {{5, 5}, {10, 10}, {15, 15}, {20, 12}, {7, 31}, {30, 30}, {50, 50}};
    for (const auto& size : SIZES) {
        for (int d = 0; d < 3; ++d) {
            // Boards of more than 1000 cells get 3 seeds, the rest 12: 30x30 is 900 cells and
            // still gets 12, 50x50 is 2500 and gets 3.
            const int seeds = size[0] * size[1] > 1000 ? 3 : 12;
            for (int seed = 0; seed < seeds; ++seed) {
                const core::PuzzleCode code{size[0], size[1], static_cast<core::Grade>(d), static_cast<std::uint32_t>(seed * 7919)};
                SCOPED_TRACE(core::formatPuzzleCode(code));
                const core::PuzzleFile f = core::generatePuzzle(code);
                ASSERT_EQ(f.width, size[0]);
                ASSERT_EQ(f.height, size[1]);
                ASSERT_EQ(f.goal.size(), static_cast<size_t>(f.width * f.height));
                EXPECT_TRUE(core::cellsMatchClues(f, f.goal));
                const core::Puzzle p = solverPuzzleOf(f);
                EXPECT_EQ(core::undecidedAfterLineLogic(p, nullptr), 0);
                // A limit of 2 is enough to tell one solution from several.
                EXPECT_EQ(core::countSolutions(p, 2, nullptr), 1);
                const core::PuzzleVerdict v = core::judgePuzzle(f);
                EXPECT_EQ(v.solutions, 1);
                EXPECT_TRUE(v.lineSolvable);
                // The smallest boards cannot always be made hard; from 10 cells on they are.
                if (size[0] >= 10 && size[1] >= 10) {
                    // Both sides must reach 10, so 7x31 skips this check although it has 217
                    // cells.
                    EXPECT_EQ(v.grade, code.difficulty);
                }
                EXPECT_EQ(f.title, core::formatPuzzleCode(code));
            }
        }
    }
}

TEST(Generator, TheSameCodeGivesTheSameBytesAndAnotherSeedAnotherPuzzle) {
    const core::PuzzleCode code{25, 20, core::Grade::Medium, 123456789u};
    const std::string first = core::writeNonText(core::generatePuzzle(code));
    EXPECT_EQ(core::writeNonText(core::generatePuzzle(code)), first);
    core::PuzzleCode other = code;
    other.seed += 1;
    EXPECT_NE(core::writeNonText(core::generatePuzzle(other)), first);
}

TEST(PuzzleCode, RoundTripsAndRefusesWhatIsNoCode) {
    core::PuzzleCode c;
    // Outer spaces and capitals are accepted, and the seed is the largest that 32 bits hold; the
    // 4294967296 refused below is one more.
    ASSERT_TRUE(core::parsePuzzleCode(" 20X15-H-4294967295 ", c));
    EXPECT_EQ(c.width, 20);
    EXPECT_EQ(c.height, 15);
    EXPECT_EQ(c.difficulty, core::Grade::Hard);
    EXPECT_EQ(c.seed, 4294967295u);
    EXPECT_EQ(core::formatPuzzleCode(c), "20x15-h-4294967295");
    ASSERT_TRUE(core::parsePuzzleCode(core::formatPuzzleCode({5, 50, core::Grade::Easy, 0}), c));
    EXPECT_EQ(c.height, 50);
    // The sides run from 5 to 50: 4x10 and 10x51 fall just outside, while the 5x50 above is just
    // inside.
    for (const char* bad : {"", "20x15", "4x10-e-1", "10x51-e-1", "10x10-x-1", "10x10-e-", "10x10-e-4294967296",
                            "10x10-e-1z", "10*10-e-1", "-10x10-e-1"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(core::parsePuzzleCode(bad, c));
    }
}

}  // namespace
