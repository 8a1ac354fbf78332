// extras.ini: read leniently key by key, written whole, and never touching the game's own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/extras.h"
#include "app/settings.h"
#include "tests/app/game_fixture.h"

namespace {

class ExtrasFileTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        dir = testsupport::makeTempDir("moxbel-app");
        ASSERT_FALSE(dir.empty());
        setDataDirectory(dir.c_str());
        resetExtras();
    }
    void TearDown() override {
        resetExtras();
        setDataDirectory(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string path() const { return dir + "/" + EXTRAS_FILE_NAME; }
    void write(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(ExtrasFileTest, EachKeyTakesItsValueOrItsDefault) {
    // The text is a std::string because the last row contains zero bytes; its length is passed
    // explicitly, since construction from a plain literal would stop at the first one.
    const struct {
        std::string file;
        int dim, drags;
    } cases[] = {
        {"dimSatisfiedClues=1\noneStateDrags=1\n", 1, 1},
        {"oneStateDrags=1\n", 0, 1},                                  // a missing key: its default
        {"  dimSatisfiedClues = 1 \r\n# comment\n\n; other\n", 1, 0},  // spaces, CRLF, comments
        {"dimSatisfiedClues=2\noneStateDrags=1\n", 0, 1},             // out of range
        {"dimSatisfiedClues=yes\noneStateDrags=1x\n", 0, 0},          // not numbers
        {"dimSatisfiedClues=\noneStateDrags\n", 0, 0},                // no value, no '='
        {"zoomLevel=3\nDIMSATISFIEDCLUES=1\ndimSatisfiedClues=1", 1, 0},  // unknown keys, no final newline
        {"dimSatisfiedClues=1\ndimSatisfiedClues=0\n", 0, 0},         // the last one counts
        {std::string("\0\xff\x01garbage=\n\0", 13), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.c_str());
        setDimSatisfiedClues(1);   // a load starts from the defaults, not from what was set
        setOneStateDrags(1);
        write(c.file);
        // The result 1 says that a file was read, not that a key was usable: rows without one
        // valid value return it too.
        EXPECT_EQ(loadExtras(), 1);
        EXPECT_EQ(isDimSatisfiedCluesOn(), c.dim);
        EXPECT_EQ(isOneStateDragsOn(), c.drags);
    }
}

TEST_F(ExtrasFileTest, MissingFileGivesDefaultsAndWritesNothing) {
    // A value other than the default, so that the 0 found below must have been put there by the
    // load.
    setOneStateDrags(1);
    EXPECT_EQ(loadExtras(), 0);
    EXPECT_EQ(isDimSatisfiedCluesOn(), 0);
    EXPECT_EQ(isOneStateDragsOn(), 0);
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(ExtrasFileTest, SaveWritesEveryKeyAndReadsBack) {
    write("oneStateDrags=banana\nfoo=1\n");
    loadExtras();
    setDimSatisfiedClues(1);
    ASSERT_EQ(saveExtras(), 1);
    const std::string text = read();
    EXPECT_NE(text.find("\ndimSatisfiedClues=1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("oneStateDrags=0\n"), 0u) << "in the place of the bad value: " << text;
    EXPECT_NE(text.find("foo=1\n"), std::string::npos) << "a key of another version stays: " << text;
    resetExtras();
    EXPECT_EQ(loadExtras(), 1);
    EXPECT_EQ(isDimSatisfiedCluesOn(), 1);
    EXPECT_EQ(isOneStateDragsOn(), 0);
    // Only extras.ini: the game's own files are not written by the extras.
    for (const char* other : {"option.dat", "joystick.dat", "user.dat"})
        EXPECT_FALSE(std::filesystem::exists(dir + "/" + other)) << other;
}

// A save changes only the lines of the game's own keys: comments, blank lines, keys it does not
// know and their order stay byte for byte; a key the file lacks comes at the end.
TEST_F(ExtrasFileTest, SaveKeepsEveryLineItDoesNotOwn) {
    // The keys none of these files holds, at their defaults, as a save appends them.
    const std::string rest = "language=auto\nshowClock=0\ntickRepeat=0\ndarkFills=0\n";
    const struct {
        std::string before, after;
    } cases[] = {
        {"# my settings\n\nfutureKey=7\noneStateDrags=0\n; note\n",
         "# my settings\n\nfutureKey=7\noneStateDrags=1\n; note\ndimSatisfiedClues=1\nzoom=auto\n" + rest},
        {"zoom=3\r\n  dimSatisfiedClues = 0 \r\nx\r\n",   // a Windows file keeps its line ends
         "zoom=3\r\ndimSatisfiedClues=1\r\nx\r\noneStateDrags=1\n" + rest},
        {"oneStateDrags=0\nother=1\noneStateDrags=banana",     // every line of a key, no final newline
         "oneStateDrags=1\nother=1\noneStateDrags=1\ndimSatisfiedClues=1\nzoom=auto\n" + rest},
        {"DIMSATISFIEDCLUES=0\n#dimSatisfiedClues=0\nzoom = 4 # four\n",   // not our keys stay; a bad value goes
         "DIMSATISFIEDCLUES=0\n#dimSatisfiedClues=0\nzoom=auto\ndimSatisfiedClues=1\noneStateDrags=1\n" + rest},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before.c_str());
        write(c.before);
        loadExtras();
        setDimSatisfiedClues(1);
        setOneStateDrags(1);
        ASSERT_EQ(saveExtras(), 1);
        EXPECT_EQ(read(), c.after);
        ASSERT_EQ(saveExtras(), 1);
        EXPECT_EQ(read(), c.after) << "a second save changes nothing more";
    }
    // What the player adds while the game runs stays as well.
    write("oneStateDrags=0\n");
    loadExtras();
    write("oneStateDrags=0\n# added meanwhile\n");
    setOneStateDrags(1);
    ASSERT_EQ(saveExtras(), 1);
    EXPECT_EQ(read(), "oneStateDrags=1\n# added meanwhile\ndimSatisfiedClues=0\nzoom=auto\n" + rest);
}

// Whatever the file held, what a save writes reads back: lines kept from a file near or past the
// cap never push the game's own keys beyond what a load reads.
TEST_F(ExtrasFileTest, ASaveReadsBackFromAFileNearOrPastTheCap) {
    for (const std::size_t filler : {std::size_t(100), std::size_t(65500), std::size_t(65534), std::size_t(200000)}) {
        SCOPED_TRACE(filler);
        write("#" + std::string(filler, 'x') + "\n");
        loadExtras();
        setDimSatisfiedClues(1);
        setOneStateDrags(1);
        ASSERT_EQ(saveExtras(), 1);
        EXPECT_LE(read().size(), 64u * 1024u);
        resetExtras();
        EXPECT_EQ(loadExtras(), 1);
        EXPECT_EQ(isDimSatisfiedCluesOn(), 1);
        EXPECT_EQ(isOneStateDragsOn(), 1);
        if (filler == 100) {
            EXPECT_EQ(read().rfind("#" + std::string(filler, 'x') + "\n", 0), 0u) << "a comment that fits stays";
        }
    }
}

TEST_F(ExtrasFileTest, AnOversizedFileIsReadOnlyAsFarAsTheCap) {
    // The first line takes 20 bytes and the filler 200000, so after the newline the second key
    // starts at offset 200021, past what the load reads.
    std::string big = "dimSatisfiedClues=1\n" + std::string(200000, 'x') + "\noneStateDrags=1\n";
    write(big);
    // Cutting the file short is not a failure: the key before the cap still counts, and the one
    // after it keeps its default.
    EXPECT_EQ(loadExtras(), 1);
    EXPECT_EQ(isDimSatisfiedCluesOn(), 1);
    EXPECT_EQ(isOneStateDragsOn(), 0);
}

}  // namespace
