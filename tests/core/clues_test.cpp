// Clues from pictures, and whether a line of cells shows its clue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/clues.h"

namespace {

// A picture drawn with '#' for the fill index (1) and anything else for another colour.
core::Picture drawn(const std::vector<std::string>& rows) {
    core::Picture p;
    p.height = static_cast<int>(rows.size());
    // The width comes from the first row, so there must be at least one row and all should be
    // equally long.
    p.width = static_cast<int>(rows[0].size());
    p.fillIndex = 1;
    for (const std::string& r : rows)
        for (char ch : r) p.cells.push_back(ch == '#' ? 1 : ch == '+' ? 2 : 0);
    return p;
}

// Expected runs are listed per line, rows from the top and columns from the left; a line without
// fills has an empty list, not a zero.
struct ClueCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<core::Runs> rowRuns, colRuns;
};

TEST(Clues, RowsAndColumnsOfPictures) {
    const ClueCase cases[] = {
        {"one cell", {"#"}, {{1}}, {{1}}},
        {"empty lines have no runs", {"..", ".#"}, {{}, {1}}, {{}, {1}}},
        {"other colours break runs like blanks", {"#+#", "###"}, {{1, 1}, {3}}, {{2}, {1}, {2}}},
        {"runs at both ends", {"#..##", "#####", "....."}, {{1, 2}, {5}, {}}, {{2}, {1}, {1}, {2}, {2}}},
    };
    // In the third picture, the '+' splits the top row into 1 and 1, and the middle column, '+'
    // over '#', has a single run of 1.
    for (const ClueCase& c : cases) {
        const core::Puzzle p = core::cluesOf(drawn(c.rows));
        EXPECT_EQ(p.rowRuns, c.rowRuns) << c.name;
        EXPECT_EQ(p.colRuns, c.colRuns) << c.name;
        // The grid route and the mask route give the same clues.
        std::vector<bool> grid;
        // Only fill or not is kept, row after row, so '+' and '.' both become false.
        for (const std::string& r : c.rows)
            for (char ch : r) grid.push_back(ch == '#');
        const core::Puzzle q = core::puzzleFromGrid(grid, p.width, p.height);
        EXPECT_EQ(q.rowRuns, p.rowRuns) << c.name;
        EXPECT_EQ(q.colRuns, p.colRuns) << c.name;
    }
    // The longest list counts, not the longest run: "#.#.#" has three runs.
    EXPECT_EQ(core::mostRuns(core::cluesOf(drawn({"#.#.#", "....."})).rowRuns), 3);
}

TEST(Clues, MasksOfEveryLength) {
    // Bit 0 is the line's first cell. Read from the low end the mask is 0111011, giving 3 before
    // 2.
    EXPECT_EQ(core::runsOfLine(0b1101110, 7), (core::Runs{3, 2}));
    // With all 64 bits set, no blank bit follows to end the run.
    EXPECT_EQ(core::runsOfLine(~std::uint64_t{0}, 64), (core::Runs{64}));
    // The run crosses from the first word into the second, 64 + 3, and must not be split there.
    std::uint64_t wide[2] = {~std::uint64_t{0}, 0b111};   // 67 filled cells, then blanks
    EXPECT_EQ(core::runsOfWideLine(wide, 99), (core::Runs{67}));
    wide[0] = 1;
    // Cells 64 and 65 form the second run. Bit 66 is still set but lies past the length, so it
    // must not count.
    EXPECT_EQ(core::runsOfWideLine(wide, 66), (core::Runs{1, 2}));
}

struct SatisfiedCase {
    const char* cells;   // '#' filled, 'x' marked, '.' blank
    core::Runs runs;
    bool satisfied;
};

// Order, number and length of the runs all matter: "#.##" fails {2, 1}, and so does "##.#.#" with
// one run too many. Marks count as blanks.
TEST(Clues, LineSatisfiedOnlyByExactlyItsRuns) {
    const SatisfiedCase cases[] = {
        {"##.#", {2, 1}, true},   {"##x#", {2, 1}, true},  {"###.", {2, 1}, false}, {"#.##", {2, 1}, false},
        {"##..", {2, 1}, false},  {"....", {}, true},      {"x..x", {}, true},      {"#...", {}, false},
        {"##.#.#", {2, 1}, false},
    };
    for (const SatisfiedCase& c : cases) {
        std::vector<std::uint8_t> cells;
        // The fill index is 5, passed as the last argument; 6 and 7 are simply two values that
        // differ from it.
        for (const char* p = c.cells; *p; ++p) cells.push_back(*p == '#' ? 5 : *p == 'x' ? 6 : 7);
        EXPECT_EQ(core::lineSatisfied(cells.data(), 0, 1, static_cast<int>(cells.size()), c.runs, 5), c.satisfied)
            << c.cells;
        // The same line as a column, every other cell of a longer array.
        std::vector<std::uint8_t> column;
        // The cells in between hold the fill value, so reading with the wrong step would find
        // fills that are not in the line: "...." would read as ".#.#".
        for (std::uint8_t v : cells) column.insert(column.end(), {v, 5});
        EXPECT_EQ(core::lineSatisfied(column.data(), 0, 2, static_cast<int>(cells.size()), c.runs, 5), c.satisfied)
            << c.cells << " as a column";
    }
}

}  // namespace
