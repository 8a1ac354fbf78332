// The authors' commands as a script sees them: --check's one line per file with its verdict or
// its error and the exit status, --generate's bytes the same for the same arguments; and the
// records file kept whole when a write was killed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game_reset.h"
#include "app/library_cli.h"
#include "app/library_slot_file.h"
#include "app/records.h"
#include "app/settings.h"
#include "core/non_format.h"
#include "tests/support/temp_dir.h"

namespace {

// Calls the check and generate commands in this process, with temporary streams in place of the
// terminal, and compares their output byte for byte. The records and the library slot are driven
// the same way round: save, copy the file's text, leave or plant damage on disk, then load again.
// The data directory and the records belong to the process and not to the fixture, so the tests
// that save reset the game first and let go of the directory at the end.
void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The command leaves the stream standing at the end of its output, so it is rewound before
// reading. The character stays an int until it has been compared with EOF; as a char, the byte
// 0xff could be taken for the end.
std::string readStream(std::FILE* f) {
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
    return text;
}

// Each test gets a directory of its own, and GoogleTest runs TearDown even when a failed ASSERT
// has left the test body early, so the directory is removed then too.
class LibraryCli : public ::testing::Test {
protected:
    std::string dir = testsupport::makeTempDir("moxbel-library");
    void SetUp() override {
        ASSERT_FALSE(dir.empty());
        // LC_ALL and LC_MESSAGES outrank LANG, so both must be gone for LANG to decide. The error
        // texts expected below are the English ones.
        setenv("LANG", "C", 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
    }
    void TearDown() override { testsupport::removeTree(dir); }
};

TEST_F(LibraryCli, CheckPrintsOneLinePerFileAndFailsOnAnyError) {
    writeText(dir + "/good.non", "title \"Tee\"\nwidth 3\nheight 2\nrows\n3\n1\ncolumns\n1\n2\n1\n");
    // Either diagonal of the 2x2 board satisfies these clues, hence "many", "search" and no grade
    // in the expected line.
    writeText(dir + "/two.non", "width 2\nheight 2\nrows\n1\n1\ncolumns\n1\n1\n");
    writeText(dir + "/bad.non", "width 3\nheight 1\nrows\n2,2\ncolumns\n1\n1\n1\n");
    // The tab inside the title has to come out as a space, since tabs separate the fields of the
    // printed line.
    writeText(dir + "/set.xml", "<puzzleset><puzzle><title>X\tY</title><solution><image>|X.|\n|XX|</image></solution></puzzle></puzzleset>");
    std::vector<std::string> paths = {dir + "/good.non", dir + "/two.non", dir + "/set.xml"};
    std::vector<char*> args;
    // The pointers reach into the strings of paths, so args is cleared and filled again whenever
    // paths gets new contents.
    for (auto& p : paths) args.push_back(p.data());
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(checkPuzzleFiles(static_cast<int>(args.size()), args.data(), out), 0);
    EXPECT_EQ(readStream(out), dir + "/good.non\tok\t3x2\t1\tline\teasy\tTee\n" +
                                   dir + "/two.non\tok\t2x2\tmany\tsearch\t-\t\n" +
                                   dir + "/set.xml\tok\t2x2\t1\tline\teasy\tX Y\n");
    std::fclose(out);

    // An error does not end the run: the good file comes last and still gets its line, while the
    // status is 1 for the whole call. The clue 2,2 needs 2+1+2 = 5 cells in a row of 3.
    paths = {dir + "/bad.non", dir + "/missing.non", dir + "/good.non"};
    args.clear();
    for (auto& p : paths) args.push_back(p.data());
    out = std::tmpfile();
    EXPECT_EQ(checkPuzzleFiles(static_cast<int>(args.size()), args.data(), out), 1);
    EXPECT_EQ(readStream(out), dir + "/bad.non\terror\tline 4: the clue does not fit its line (2,2)\n" +
                                   dir + "/missing.non\terror\tno such file\n" +
                                   dir + "/good.non\tok\t3x2\t1\tline\teasy\tTee\n");
    std::fclose(out);
}

TEST_F(LibraryCli, GenerateWritesTheSameFileForTheSameArgumentsAndRefusesBadOnes) {
    // Takes the words by value because the command wants writable char pointers, which then point
    // into this copy. What went to out is returned; the status and the error stream come back
    // through the pointers.
    auto run = [](std::vector<std::string> words, int* status, std::string* err) {
        std::vector<char*> args;
        for (auto& w : words) args.push_back(w.data());
        std::FILE* out = std::tmpfile();
        std::FILE* errs = std::tmpfile();
        *status = generatePuzzleCommand(static_cast<int>(args.size()), args.data(), out, errs);
        std::string text = readStream(out);
        *err = readStream(errs);
        std::fclose(out);
        std::fclose(errs);
        return text;
    };
    int status = -1;
    std::string err;
    const std::string a = run({"12x8", "--seed", "99", "--difficulty", "hard"}, &status, &err);
    EXPECT_EQ(status, 0);
    // The order of the options must not matter: the same size, seed and difficulty give the same
    // bytes.
    EXPECT_EQ(run({"12x8", "--difficulty", "hard", "--seed", "99"}, &status, &err), a);
    core::PuzzleFile p;
    core::PuzzleReadError e;
    ASSERT_TRUE(core::readNonText(a, p, e));
    EXPECT_EQ(p.width, 12);
    EXPECT_EQ(p.height, 8);
    EXPECT_EQ(p.title, "12x8-h-99");
    EXPECT_EQ(p.goal.size(), 96u);
    EXPECT_NE(run({"12x8", "--seed", "100", "--difficulty", "hard"}, &status, &err), a);

    // Each refusal gives status 2, an error text and nothing on the output stream, so a script
    // never gets half a puzzle. The first entry has no words at all, which is why the trace below
    // tests for empty before it reads bad[0].
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {}, {"12"}, {"4x10"}, {"10x10", "--seed"}, {"10x10", "--seed", "-1"}, {"10x10", "--difficulty", "extreme"},
             {"10x10", "--colour", "red"}}) {
        SCOPED_TRACE(bad.empty() ? "" : bad[0] + (bad.size() > 1 ? " " + bad[1] : ""));
        EXPECT_EQ(run(bad, &status, &err), "");
        EXPECT_EQ(status, 2);
        EXPECT_FALSE(err.empty());
    }
}

TEST_F(LibraryCli, RecordsKeepTheBestAndSurviveAKilledWrite) {
    resetWholeGame();
    setDataDirectory(dir.c_str());
    // The directory is new, so there is no records file yet and 0 is the answer.
    EXPECT_EQ(loadRecords(), 0);
    int newBest = -1;
    // The numbers are milliseconds and hints. A time of 0 sets no best time, so newBest goes from
    // -1 to 0, while the 5000 further down does set one.
    EXPECT_EQ(recordClear("clues.0123456789abcdef", 0, 3, &newBest), 1);
    EXPECT_EQ(newBest, 0);
    // Five hints are worse than three, so the 3 must stand. The newBest pointer may be null.
    EXPECT_EQ(recordClear("clues.0123456789abcdef", 0, 5, nullptr), 1);
    EXPECT_EQ(recordClear("gen.10x10-e-1", 5000, 0, &newBest), 1);
    EXPECT_EQ(newBest, 1);
    // No save is called before this, so recordClear has written the file itself. The text is kept
    // to build the damaged file from.
    const std::string saved = [&] {
        std::ifstream in(dir + "/" + RECORDS_FILE_NAME);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // A killed write leaves only its temporary file: the records read as before.
    writeText(dir + "/.records.ini.Xk3a9Q", "stage.1=1,");
    // Emptying the records in memory first makes sure that what is found afterwards came from the
    // disk.
    resetRecords();
    EXPECT_EQ(loadRecords(), 1);
    EXPECT_EQ(findRecord("clues.0123456789abcdef").fewestHints, 3);
    EXPECT_TRUE(findRecord("gen.10x10-e-1").cleared);
    EXPECT_EQ(findRecord("gen.10x10-e-1").bestMillis, 5000);
    // The half-written file names stage.1, which is the key of stage 0, as keys count from 1.
    // Finding it cleared would mean the temporary file had been read.
    EXPECT_FALSE(findRecord(stageRecordKey(0)).cleared);
    EXPECT_EQ(stageRecordKey(19), "stage.20");
    // A damaged file is no records at all.
    writeText(dir + "/" + RECORDS_FILE_NAME, saved + "just words\n");
    // One bad line after good ones rejects the whole file, so the 10x10 record is gone as well.
    resetRecords();
    EXPECT_EQ(loadRecords(), 0);
    EXPECT_FALSE(findRecord("gen.10x10-e-1").cleared);
    // TearDown is about to remove this directory, so the process must not keep using it.
    setDataDirectory(nullptr);
}

}  // namespace

namespace {

TEST_F(LibraryCli, TheLibrarySlotKeepsPuzzleAndCellsAndSurvivesAKilledWrite) {
    resetWholeGame();
    setDataDirectory(dir.c_str());
    core::LibrarySlot slot;
    slot.source = "gen:10x10-e-1";
    slot.hints = 2;
    ASSERT_TRUE(core::readNonText("title \"T\"\nwidth 3\nheight 2\nrows\n3\n1\ncolumns\n1\n2\n1\n", slot.puzzle,
                                  *std::make_unique<core::PuzzleReadError>()));
    using C = core::SlotCell;
    // Six cells for the 3x2 board, row by row. The first row is saved as "#x.", the text that the
    // damaged copies below look for.
    slot.cells = {C::Filled, C::Marked, C::Blank, C::Blank, C::Filled, C::Marked};
    ASSERT_EQ(saveLibrarySlot(slot), 1);
    const std::string path = dir + "/" + LIBRARY_SLOT_FILE_NAME;
    const std::string saved = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    // What a killed save leaves: its temporary file, half written. The slot is as it was.
    writeText(dir + "/.library.sav.Ab12Cd", saved.substr(0, saved.size() / 2));
    core::LibrarySlot back;
    ASSERT_EQ(loadLibrarySlot(back), 1);
    EXPECT_EQ(back.source, slot.source);
    EXPECT_EQ(back.hints, 2);
    EXPECT_EQ(back.cells, slot.cells);
    EXPECT_EQ(back.puzzle.title, "T");
    EXPECT_EQ(back.puzzle.rowClues, slot.puzzle.rowClues);
    // A slot cut short, or with cells that do not fit its puzzle, is no slot; nothing is taken.
    for (const std::string& damaged : {saved.substr(0, saved.size() - 3), saved.substr(0, 30),
                                       std::string(saved).replace(saved.find("#x."), 3, "#x"),
                                       std::string(saved).replace(saved.find("#x."), 3, "#y.")}) {
        writeText(path, damaged);
        core::LibrarySlot none;
        // The marker has to outlive the failed load, which shows that the slot is not filled in
        // part.
        none.source = "untouched";
        EXPECT_EQ(loadLibrarySlot(none), 0);
        EXPECT_EQ(none.source, "untouched");
    }
    setDataDirectory(nullptr);
}

}  // namespace
