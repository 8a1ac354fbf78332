// The paint-by-number XML reader: good sets, broken ones naming their error, and files that try
// to reach outside themselves or to blow up in expansion.
#include <gtest/gtest.h>

#include <string>

#include "puzzlexml/puzzle_xml.h"

namespace {

using core::PuzzleError;

// Builds small XML sets around one shared pair of clue lists and passes them to readPuzzleXml,
// checking the puzzle on success and the error, its line and an untouched puzzle on failure. The
// shared clues describe a 3x2 board, with columns 2, empty and 1 and rows 1,1 and 1; the empty
// line element is the empty column. Clues may come from such lists or be derived from a solution
// image. The last tests cover entities and telling the two text formats apart.
const char* const SMALL_CLUES =
    "<clues type=\"columns\"><line><count>2</count></line><line/><line><count>1</count></line></clues>"
    "<clues type=\"rows\"><line><count>1</count><count>1</count></line><line><count>1</count></line></clues>";

std::string set(const std::string& puzzleAttrs, const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE pbn SYSTEM \"http://webpbn.com/pbn-0.3.dtd\">\n<puzzleset>\n<puzzle" +
           puzzleAttrs + ">\n" + body + "\n</puzzle>\n</puzzleset>\n";
}

TEST(PuzzleXml, ReadsCluesWordsAndColours) {
    const std::string text = set(" type=\"grid\" defaultcolor=\"black\" backgroundcolor=\"white\"",
                                 "<title>Two &amp; one</title><author>Someone</author>"
                                 "<color name=\"white\" char=\".\">fff</color><color name=\"black\" char=\"X\">202020</color>" +
                                     std::string(SMALL_CLUES));
    core::PuzzleFile p;
    core::PuzzleReadError e;
    ASSERT_TRUE(puzzlexml::readPuzzleXml(text, p, e)) << e.detail;
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    // The extra parentheses keep the commas inside the braces from being taken as separate macro
    // arguments.
    EXPECT_EQ(p.rowClues, (std::vector<core::ClueLine>{{1, 1}, {1}}));
    EXPECT_EQ(p.colClues, (std::vector<core::ClueLine>{{2}, {}, {1}}));
    EXPECT_EQ(p.title, "Two & one");
    EXPECT_EQ(p.author, "Someone");
    EXPECT_TRUE(p.hasColours);
    // The filled colour is the one that defaultcolor names, looked up among the color elements,
    // and the blank colour follows backgroundcolor in the same way.
    EXPECT_EQ(p.filledRgb, 0x202020u);
    // In the short form each digit is doubled, so fff becomes ffffff.
    EXPECT_EQ(p.blankRgb, 0xffffffu);
}

TEST(PuzzleXml, TakesTheCluesFromAGoalImageAlone) {
    // The bars mark where each row starts and ends, and the line breaks around them do not count.
    // X.X over X.. gives the columns 2, empty and 1.
    const std::string text = set("", "<solution type=\"goal\"><image>\n|X.X|\n|X..|\n</image></solution>");
    core::PuzzleFile p;
    core::PuzzleReadError e;
    ASSERT_TRUE(puzzlexml::readPuzzleXml(text, p, e)) << e.detail;
    EXPECT_EQ(p.width, 3);
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ(p.goal, (std::vector<std::uint8_t>{1, 0, 1, 1, 0, 0}));
    EXPECT_EQ(p.colClues, (std::vector<core::ClueLine>{{2}, {}, {1}}));
    // Without color elements the puzzle carries no colours of its own.
    EXPECT_FALSE(p.hasColours);
}

struct Bad {
    const char* name;
    std::string text;
    PuzzleError error;
    int line;
};

TEST(PuzzleXml, NamesTheErrorOfBrokenSets) {
    const std::string colour = "<color name=\"red\" char=\"r\">f00</color>";
    const Bad BAD[] = {
        {"not XML", "<puzzleset><puzzle>", PuzzleError::NotXml, 1},
        {"no puzzle", "<puzzleset>\n<title>x</title>\n</puzzleset>", PuzzleError::NotPuzzleSet, 1},
        {"a triddler", set(" type=\"triddler\"", SMALL_CLUES), PuzzleError::NotGrid, 4},
        {"a third colour", set("", colour + SMALL_CLUES), PuzzleError::Colour, 4},
        {"a count in another colour", set("", "<clues type=\"rows\"><line>\n<count color=\"red\">1</count></line></clues>"
                                              "<clues type=\"columns\"><line><count>1</count></line></clues>"),
         PuzzleError::Colour, 6},
        {"a count that is no number", set("", "<clues type=\"rows\"><line><count>x</count></line></clues>"
                                              "<clues type=\"columns\"><line><count>1</count></line></clues>"),
         PuzzleError::BadClue, 5},
        {"runs longer than the line", set("", "<clues type=\"rows\"><line><count>2</count></line></clues>"
                                              "<clues type=\"columns\"><line><count>1</count></line></clues>"),
         PuzzleError::ClueTooLong, 5},
        {"no clues and no goal", set("", "<title>x</title>"), PuzzleError::MissingClues, 4},
        {"an image with an unknown cell", set("", "<solution><image>|X?|</image></solution>"), PuzzleError::BadImage, 5},
        {"rows of an image that differ", set("", "<solution><image>|XX|\n|X|</image></solution>"), PuzzleError::BadImage, 5},
        {"an image against the clues", set("", std::string(SMALL_CLUES) + "<solution><image>|XXX|\n|X..|</image></solution>"),
         PuzzleError::GoalMismatch, 5},
        {"over a mebibyte", std::string(core::PUZZLE_MAX_FILE_BYTES + 1, ' '), PuzzleError::TooLarge, 0},
    };
    for (const Bad& b : BAD) {
        SCOPED_TRACE(b.name);
        core::PuzzleFile p;
        // A marker that a failed read must leave in place.
        p.title = "untouched";
        core::PuzzleReadError e;
        EXPECT_FALSE(puzzlexml::readPuzzleXml(b.text, p, e));
        EXPECT_EQ(e.error, b.error) << e.detail;
        EXPECT_EQ(e.line, b.line);
        EXPECT_EQ(p.title, "untouched");
    }
}

TEST(PuzzleXml, NeverExpandsOrFetchesEntities) {
    // An external entity would name a file of this machine; nested entities would grow to
    // gigabytes. Neither is resolved: the references stay as written.
    std::string doctype = "<!DOCTYPE puzzleset [\n<!ENTITY ext SYSTEM \"file:///etc/passwd\">\n<!ENTITY a \"aaaaaaaaaa\">\n";
    std::string prev = "a";
    // Each entity repeats the one before it five times: e0 would come to 50 characters, e1 to 250,
    // and so on up to e8.
    for (int i = 0; i < 9; ++i) {
        const std::string name = "e" + std::to_string(i);
        doctype += "<!ENTITY " + name + " \"&" + prev + ";&" + prev + ";&" + prev + ";&" + prev + ";&" + prev + ";\">\n";
        prev = name;
    }
    doctype += "]>\n";
    // After the loop prev is the last and largest entity, so the title asks for that one and for
    // the external file.
    const std::string text = doctype + "<puzzleset><puzzle><title>&ext;&" + prev + ";</title>" + SMALL_CLUES +
                             "</puzzle></puzzleset>";
    core::PuzzleFile p;
    core::PuzzleReadError e;
    // An unresolved reference is no error: the puzzle is still read, with the names left in its
    // title.
    ASSERT_TRUE(puzzlexml::readPuzzleXml(text, p, e)) << e.detail;
    EXPECT_EQ(p.title, "&ext;&" + prev + ";");
}

TEST(PuzzleXml, TellsXmlFromNonText) {
    // A UTF-8 byte order mark and white space may stand before the first tag.
    EXPECT_TRUE(puzzlexml::looksLikeXml("\xef\xbb\xbf  \n<?xml?>"));
    EXPECT_FALSE(puzzlexml::looksLikeXml("width 5\n"));
    EXPECT_FALSE(puzzlexml::looksLikeXml(""));
}

}  // namespace
