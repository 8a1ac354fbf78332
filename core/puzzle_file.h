// A puzzle as a file gives it: its clues, the optional solution, its words and colours. The two
// readers (.non text and the paint-by-number XML) fill one of these; everything after them (the
// verdict, the library, the save slot) sees only this.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

constexpr int PUZZLE_MIN_SIDE = 1;
constexpr int PUZZLE_MAX_SIDE = 99;
constexpr std::size_t PUZZLE_MAX_FILE_BYTES = std::size_t{1} << 20;

using ClueLine = std::vector<int>;  // run lengths; an empty line of the board has none

struct PuzzleFile {
    int width = 0, height = 0;
    std::vector<ClueLine> rowClues, colClues;
    std::vector<std::uint8_t> goal;  // width*height cells row by row, 1 = filled; empty = not given
    std::string title, author, copyright, license;
    bool hasColours = false;         // the file names its filled and blank colours
    std::uint32_t filledRgb = 0x000000, blankRgb = 0xffffff;
};

// What is wrong with a file, and where: line 0 when no line is to blame.
enum class PuzzleError {
    None,
    TooLarge,          // over PUZZLE_MAX_FILE_BYTES
    NotText,           // a NUL byte or a line that is not UTF-8
    BadSize,           // width/height missing, not a number or outside 1..99
    SizeAfterClues,    // width or height after the clues began
    MissingClues,      // no rows or no columns block (and no goal to take them from)
    BadClue,           // a clue line that is not comma-separated numbers
    ClueTooLong,       // runs that do not fit their line
    ClueCount,         // fewer clue lines than the board has lines
    AmbiguousBlank,    // a blank line inside a clue block the count cannot settle
    BadGoal,           // a goal of the wrong length
    GoalMismatch,      // a goal whose runs are not the clues
    Colour,            // a multicolour puzzle
    NotXml,            // the XML does not parse
    NotPuzzleSet,      // no <puzzleset> / <puzzle>
    NotGrid,           // a triddler or another kind that is not a grid
    BadImage,          // a solution image that is not a grid of known cells
};

struct PuzzleReadError {
    PuzzleError error = PuzzleError::None;
    int line = 0;
    std::string detail;  // the offending text, short
};

// A line's runs from its cells (1 = filled).
ClueLine runsOfCells(const std::uint8_t* cells, int count, int stride);
// The clues of the goal, when the file gave only the picture.
void cluesFromGoal(PuzzleFile& puzzle);
// Runs fit their line (sum + gaps <= length), every run at least 1.
bool clueFits(const ClueLine& clue, int length);
// The rows and columns of the clues as one text ("15x10" then each line): what names a puzzle for
// its records, whatever its file is called.
std::string canonicalClueText(const PuzzleFile& puzzle);
// "clues." + 16 hex digits of a hash of canonicalClueText.
std::string clueRecordKey(const PuzzleFile& puzzle);
// Every row's and column's runs agree with the cells (1 = filled), the solved test when a puzzle
// has several solutions.
bool cellsMatchClues(const PuzzleFile& puzzle, const std::vector<std::uint8_t>& cells);

}  // namespace core
