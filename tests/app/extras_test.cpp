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
        EXPECT_EQ(loadExtras(), 1);
        EXPECT_EQ(isDimSatisfiedCluesOn(), c.dim);
        EXPECT_EQ(isOneStateDragsOn(), c.drags);
    }
}

TEST_F(ExtrasFileTest, MissingFileGivesDefaultsAndWritesNothing) {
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
    EXPECT_NE(text.find("\noneStateDrags=0\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("foo"), std::string::npos) << text;
    resetExtras();
    EXPECT_EQ(loadExtras(), 1);
    EXPECT_EQ(isDimSatisfiedCluesOn(), 1);
    EXPECT_EQ(isOneStateDragsOn(), 0);
    // Only extras.ini: the game's own files are not written by the extras.
    for (const char* other : {"option.dat", "joystick.dat", "user.dat"})
        EXPECT_FALSE(std::filesystem::exists(dir + "/" + other)) << other;
}

TEST_F(ExtrasFileTest, AnOversizedFileIsReadOnlyAsFarAsTheCap) {
    std::string big = "dimSatisfiedClues=1\n" + std::string(200000, 'x') + "\noneStateDrags=1\n";
    write(big);
    EXPECT_EQ(loadExtras(), 1);
    EXPECT_EQ(isDimSatisfiedCluesOn(), 1);
    EXPECT_EQ(isOneStateDragsOn(), 0);
}

}  // namespace
