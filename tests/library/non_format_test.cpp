// The .non reader: good files of every accepted shape, and broken ones, each naming its error
// and line.
#include <gtest/gtest.h>

#include "core/non_format.h"

namespace {

using core::PuzzleError;

// Runs readNonText over two tables, one of texts with the puzzle they must give and one of broken
// texts with the error and line they must report. A good read is compared field by field; a failed
// one must also leave the caller's puzzle as it was. The last two tests go the other way, from a
// puzzle to its written text and to the key its records are kept under.
struct Good {
    const char* name;
    const char* text;
    int width, height;
    std::vector<core::ClueLine> rows, cols;
    const char* title;
    const char* author;
};

// The size decides what a blank line means. Four lines for two rows leave two blanks to skip, but
// with height 3 the lines "2", blank, "2" fit only if the blank is an empty row. A goal is cut
// into rows by the width: "1001" at width 2 is 10 over 01, which gives each row and column a
// single 1.
const Good GOOD[] = {
    {"plain", "width 3\nheight 2\nrows\n1,1\n3\ncolumns\n2\n1\n2\n", 3, 2, {{1, 1}, {3}}, {{2}, {1}, {2}}, "", ""},
    {"old size keys and CRLF", "columns 2\r\nrows 2\r\nrows\r\n2\r\n1\r\ncolumns\r\n2\r\n1\r\n", 2, 2, {{2}, {1}}, {{2}, {1}}, "", ""},
    {"zero is an empty line", "width 2\nheight 2\nrows\n0\n2\ncolumns\n1\n1\n", 2, 2, {{}, {2}}, {{1}, {1}}, "", ""},
    {"blank lines skipped when the count says so", "width 2\nheight 2\nrows\n\n1\n\n1\ncolumns\n2\n0\n", 2, 2, {{1}, {1}}, {{2}, {}}, "", ""},
    {"blank line read as an empty clue", "width 2\nheight 3\nrows\n2\n\n2\ncolumns\n1,1\n1,1\n", 2, 3, {{2}, {}, {2}}, {{1, 1}, {1, 1}}, "", ""},
    {"properties with entities, unknown keys ignored",
     "catalogue \"x\"\ntitle \"Cat &amp; Mouse\"\nby \"A &copy; B\"\nmaxrule 3\nwidth 1\nheight 1\nrows\n1\ncolumns\n1\n",
     1, 1, {{1}}, {{1}}, "Cat & Mouse", "A \xc2\xa9 B"},
    {"goal alone gives the clues", "width 2\nheight 2\ngoal \"1001\"\n", 2, 2, {{1}, {1}}, {{1}, {1}}, "", ""},
    {"goal over several lines, other characters ignored", "width 2\nheight 2\nrows\n1\n2\ncolumns\n2\n1\ngoal\n10\n 11\n", 2, 2,
     {{1}, {2}}, {{2}, {1}}, "", ""},
};

TEST(NonFormat, ReadsGoodFiles) {
    for (const Good& g : GOOD) {
        SCOPED_TRACE(g.name);
        core::PuzzleFile p;
        core::PuzzleReadError e;
        ASSERT_TRUE(core::readNonText(g.text, p, e)) << static_cast<int>(e.error) << " line " << e.line;
        EXPECT_EQ(p.width, g.width);
        EXPECT_EQ(p.height, g.height);
        EXPECT_EQ(p.rowClues, g.rows);
        EXPECT_EQ(p.colClues, g.cols);
        EXPECT_EQ(p.title, g.title);
        EXPECT_EQ(p.author, g.author);
    }
}

struct Bad {
    const char* name;
    std::string text;
    PuzzleError error;
    int line;
};

TEST(NonFormat, NamesTheErrorAndLineOfBrokenFiles) {
    const Bad BAD[] = {
        {"no size", "rows\n1\n", PuzzleError::BadSize, 1},
        {"size too large", "width 100\nheight 5\n", PuzzleError::BadSize, 1},
        {"size zero", "width 5\nheight 0\n", PuzzleError::BadSize, 2},
        {"size not a number", "width five\n", PuzzleError::BadSize, 1},
        {"size after the clues", "width 1\nheight 1\nrows\n1\nwidth 2\n", PuzzleError::SizeAfterClues, 5},
        {"no columns", "width 1\nheight 1\nrows\n1\n", PuzzleError::MissingClues, 3},
        {"a letter in a clue", "width 2\nheight 1\nrows\n1;1\ncolumns\n1\n0\n", PuzzleError::BadClue, 4},
        {"a colour puzzle", "width 2\nheight 1\ncolor a #ff0000\nrows\n1a\ncolumns\n1a\n0\n", PuzzleError::Colour, 5},
        {"runs longer than the line", "width 3\nheight 1\nrows\n2,2\ncolumns\n1\n1\n1\n", PuzzleError::ClueTooLong, 4},
        {"too few clue lines", "width 2\nheight 3\nrows\n1\n1\ncolumns\n1\n1\n", PuzzleError::ClueCount, 3},
        {"too many clue lines", "width 1\nheight 1\nrows\n1\n1\ncolumns\n1\n", PuzzleError::ClueCount, 5},
        {"a blank the count cannot settle", "width 2\nheight 3\nrows\n1\n\n\n1\ncolumns\n1\n1\n",
         PuzzleError::AmbiguousBlank, 5},
        {"a goal too short", "width 2\nheight 2\ngoal \"101\"\n", PuzzleError::BadGoal, 3},
        {"a goal against the clues", "width 1\nheight 1\nrows\n1\ncolumns\n1\ngoal \"0\"\n", PuzzleError::GoalMismatch, 0},
        {"a NUL byte", std::string("width 1\nhei\0ght 1\n", 18), PuzzleError::NotText, 2},
        {"not UTF-8", "title \"\xff\"\nwidth 1\n", PuzzleError::NotText, 1},
        {"over a mebibyte", std::string(core::PUZZLE_MAX_FILE_BYTES + 1, '\n'), PuzzleError::TooLarge, 0},
    };
    for (const Bad& b : BAD) {
        SCOPED_TRACE(b.name);
        core::PuzzleFile p;
        // Set before the call so that a reader which fills in the puzzle and then fails is caught.
        p.title = "untouched";
        core::PuzzleReadError e;
        EXPECT_FALSE(core::readNonText(b.text, p, e));
        EXPECT_EQ(e.error, b.error);
        EXPECT_EQ(e.line, b.line);
        EXPECT_EQ(p.title, "untouched");
    }
}

TEST(NonFormat, WrittenFilesReadBackTheSame) {
    core::PuzzleFile p;
    p.width = 3;
    p.height = 2;
    // The rows are 101 and 110, so cluesFromGoal has to give 1,1 and 2 for the rows and 2, 1, 1
    // for the columns. It works from width and height, which are therefore set first.
    p.goal = {1, 0, 1, 1, 1, 0};
    core::cluesFromGoal(p);
    // Quotes and an ampersand would end or change a quoted property, so they must be escaped on
    // writing and restored on reading.
    p.title = "A \"quoted\" & odd title";
    p.author = "Someone";
    p.license = "CC-BY-4.0";
    const std::string text = core::writeNonText(p);
    core::PuzzleFile back;
    core::PuzzleReadError e;
    ASSERT_TRUE(core::readNonText(text, back, e)) << text;
    EXPECT_EQ(back.rowClues, p.rowClues);
    EXPECT_EQ(back.colClues, p.colClues);
    EXPECT_EQ(back.goal, p.goal);
    EXPECT_EQ(back.title, p.title);
    EXPECT_EQ(back.author, p.author);
    EXPECT_EQ(back.license, p.license);
    // Writing the puzzle that was read back gives the same bytes, so repeated saving does not
    // alter a file.
    EXPECT_EQ(core::writeNonText(back), text);
}

TEST(NonFormat, RecordKeyFollowsTheCluesNotTheWords) {
    core::PuzzleFile a, b;
    core::PuzzleReadError e;
    ASSERT_TRUE(core::readNonText("title \"a\"\nwidth 2\nheight 1\nrows\n1\ncolumns\n1\n0\n", a, e));
    // Only the column clues are swapped against the first puzzle, 0,1 for 1,0, and that alone must
    // change the key; a new title must not.
    ASSERT_TRUE(core::readNonText("width 2\nheight 1\nrows\n1\ncolumns\n0\n1\n", b, e));
    core::PuzzleFile renamed = a;
    renamed.title = "b";
    EXPECT_EQ(core::clueRecordKey(a), core::clueRecordKey(renamed));
    EXPECT_NE(core::clueRecordKey(a), core::clueRecordKey(b));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(core::clueRecordKey(a).rfind("clues.", 0), 0u);
}

}  // namespace
