// What the game says of a puzzle before it is played: how many solutions (0, 1 or more), whether
// line logic alone solves it, and how hard that logic is. The search for a second solution has a
// budget, so a puzzle that would take too long is reported as unsettled rather than waited for.
#pragma once
#include <cstdint>
#include <vector>

#include "core/puzzle_file.h"

namespace core {

enum class Grade { Easy, Medium, Hard, Search };  // Search: line logic alone leaves cells open

constexpr int VERDICT_UNSETTLED = -1;
constexpr int VERDICT_MANY = 2;
// Search nodes (propagations) the count of solutions may spend: under a tenth of a second at
// 99 x 99.
constexpr long VERDICT_DEFAULT_BUDGET = 1000;

struct PuzzleVerdict {
    int solutions = VERDICT_UNSETTLED;  // 0, 1, VERDICT_MANY or VERDICT_UNSETTLED
    bool lineSolvable = false;
    Grade grade = Grade::Search;
    int passes = 0;  // sweeps of line logic that decided some cell
};

PuzzleVerdict judgePuzzle(const PuzzleFile& puzzle, long searchBudget = VERDICT_DEFAULT_BUDGET);

// Search nodes findSolution may spend before a puzzle is to be played: a few seconds at worst.
constexpr long SOLUTION_DEFAULT_BUDGET = 200000;

// One solution of the clues (width*height cells row by row, 1 = filled) by line logic and, where
// it stops, a search within `searchBudget` propagations; false when none is found in it.
bool findSolution(const PuzzleFile& puzzle, std::vector<std::uint8_t>& goal,
                  long searchBudget = SOLUTION_DEFAULT_BUDGET);

// The grade of a puzzle line logic solves in `passes` sweeps, on a board of the given size.
Grade gradeOfPasses(int passes, int width, int height);

// "easy", "medium", "hard", "search": the words of --check and of the code.
const char* gradeWord(Grade grade);

}  // namespace core
