// records.ini: a clear keeps the better time and the fewer hints, the file survives a reread, what
// other puzzles and other fields put there is kept, a damaged file is no records, and a writer
// killed at any moment leaves a whole file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "app/records.h"
#include "app/settings.h"
#include "tests/support/temp_dir.h"

namespace {

class RecordsTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        dir = testsupport::makeTempDir("moxbel-records");
        ASSERT_FALSE(dir.empty());
        setDataDirectory(dir.c_str());
        resetRecords();
    }
    void TearDown() override {
        resetRecords();
        setDataDirectory(nullptr);
        testsupport::removeTree(dir);
    }
    std::string path() const { return dir + "/" + RECORDS_FILE_NAME; }
    void writeText(const std::string& text) {
        std::ofstream(path(), std::ios::binary) << text;
    }
    std::string readText() {
        std::ifstream in(path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // What a fresh start of the game reads.
    PuzzleRecord reread(const std::string& key) {
        resetRecords();
        EXPECT_EQ(loadRecords(), 1);
        return findRecord(key);
    }
};

TEST_F(RecordsTest, StagesAreNamedFromOne) {
    EXPECT_EQ(stageRecordKey(0), "stage.1");
    EXPECT_EQ(stageRecordKey(19), "stage.20");
}

TEST_F(RecordsTest, EachClearKeepsTheBetterTimeAndTheFewerHints) {
    struct Clear { long long millis; int hints; int newBest; long long best; int fewest; };
    const Clear clears[] = {
        {0, 4, 0, 0, 4},            // no time measured: cleared, hints kept, no best time
        {250000, 6, 1, 250000, 4},  // the first time is a best; more hints keep the fewer
        {250000, 2, 0, 250000, 2},  // as fast is no new best
        {260000, -1, 0, 250000, 2}, // slower; hints not counted
        {247000, 3, 1, 247000, 2},  // faster
        {0, 0, 0, 247000, 0},       // an unmeasured clear never takes the time away
    };
    for (const Clear& c : clears) {
        SCOPED_TRACE(testing::Message() << c.millis << " ms, " << c.hints << " hints");
        int newBest = -7;
        ASSERT_EQ(recordClear("stage.3", c.millis, c.hints, &newBest), 1);
        EXPECT_EQ(newBest, c.newBest);
        for (const PuzzleRecord& r : {findRecord("stage.3"), reread("stage.3")}) {
            EXPECT_TRUE(r.cleared);
            EXPECT_EQ(r.bestMillis, c.best);
            EXPECT_EQ(r.fewestHints, c.fewest);
        }
    }
    const PuzzleRecord other = findRecord("stage.4");
    EXPECT_FALSE(other.cleared);
    EXPECT_EQ(other.bestMillis, 0);
    EXPECT_EQ(other.fewestHints, -1);
    EXPECT_EQ(recordClear("gen.x", 5, 0, nullptr), 1) << "the new-best flag may be left out";
}

TEST_F(RecordsTest, OtherPuzzlesAndUnknownFieldsSurviveARewrite) {
    writeText("# written by a later game\n"
              "[clues.9f3a]\ncleared=1\nbestMillis=61000\nfewestHints=1\nlastPlayed=2026-12-31\n\n"
              "[gen.A-7:x_2]\n  cleared = 0 \nbookmark=3\n");
    ASSERT_EQ(loadRecords(), 1);
    EXPECT_EQ(findRecord("clues.9f3a").bestMillis, 61000);
    EXPECT_FALSE(findRecord("gen.A-7:x_2").cleared);
    ASSERT_EQ(recordClear(stageRecordKey(0), 90000, 0, nullptr), 1);

    const std::string text = readText();
    EXPECT_NE(text.find("lastPlayed=2026-12-31"), std::string::npos) << text;
    EXPECT_NE(text.find("bookmark=3"), std::string::npos) << text;
    const PuzzleRecord library = reread("clues.9f3a");
    EXPECT_TRUE(library.cleared);
    EXPECT_EQ(library.bestMillis, 61000);
    EXPECT_EQ(library.fewestHints, 1);
    EXPECT_EQ(findRecord("stage.1").bestMillis, 90000);
    // The unknown field stays with its own puzzle.
    EXPECT_LT(text.find("[clues.9f3a]"), text.find("lastPlayed"));
    EXPECT_LT(text.find("lastPlayed"), text.find("[gen.A-7:x_2]"));
}

TEST_F(RecordsTest, ADamagedFileIsNoRecords) {
    const char* damaged[] = {
        "\x01\x02garbage\n",
        "[stage.1\ncleared=1\n",                          // a section not closed
        "cleared=1\n[stage.1]\n",                         // a field before any section
        "[stage 1]\ncleared=1\n",                         // a key with a space
        "[stage.1]\nbestMillis=12a\n",                    // a bad number
        "[stage.1]\nbestMillis=-5\n",                     // a negative time
        "[stage.1]\ncleared=2\n",                         // neither 0 nor 1
        "[stage.1]\nfewestHints=70000\n",                 // more hints than the game counts
        "[stage.1]\ncleared=1\n[stage.1]\ncleared=1\n",   // the same puzzle twice
        "[stage.1]\njust words\n",                        // neither a field nor a section
    };
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        writeText(std::string(text) + "\n[stage.2]\ncleared=1\nbestMillis=1000\n");
        resetRecords();
        EXPECT_EQ(loadRecords(), 0);
        EXPECT_FALSE(findRecord("stage.2").cleared) << "nothing of a damaged file is believed";
        EXPECT_EQ(findRecord("stage.2").bestMillis, 0);
    }
    writeText("[stage.2]\ncleared=1\nbestMillis=1000\n");
    resetRecords();
    EXPECT_EQ(loadRecords(), 1);
    EXPECT_EQ(findRecord("stage.2").bestMillis, 1000);
    std::filesystem::remove(path());
    EXPECT_EQ(loadRecords(), 0) << "no file";
    EXPECT_FALSE(findRecord("stage.2").cleared);
}

TEST_F(RecordsTest, AKeyOutsideItsCharactersIsRefusedAndWritesNothing) {
    for (const char* key : {"", "stage 1", "a/b", "x]y", "ä"}) {
        int newBest = 1;
        EXPECT_EQ(recordClear(key, 1000, 0, &newBest), 0) << key;
        EXPECT_EQ(newBest, 0) << key;
    }
    EXPECT_FALSE(std::filesystem::exists(path()));
}

TEST_F(RecordsTest, AClearWithoutAnEarlierLoadKeepsWhatTheFileHeld) {
    writeText("[stage.5]\ncleared=1\nbestMillis=3000\nfewestHints=0\n");
    int newBest = 0;
    ASSERT_EQ(recordClear("stage.6", 9000, 1, &newBest), 1);
    EXPECT_EQ(reread("stage.5").bestMillis, 3000);
    EXPECT_EQ(findRecord("stage.6").bestMillis, 9000);
}

// The writer in a child process adds one puzzle per write, so that each version on disk is one
// section longer than the one before; the parent kills it at random moments. Whatever is left
// reads whole: every puzzle it holds with all its fields.
TEST_F(RecordsTest, AKilledWriteLeavesTheOldFileWhole) {
    ASSERT_EQ(recordClear("p.00000", 1, 0, nullptr), 1);
    std::mt19937 rng(11);
    int sawLonger = 0;
    std::size_t lastCount = 1;
    for (int round = 0; round < 60; ++round) {
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            resetRecords();
            loadRecords();
            for (int i = 1;; ++i) {
                char key[16];
                std::snprintf(key, sizeof key, "p.%05d", round * 1000 + i);
                recordClear(key, round * 1000 + i + 1, i % 7, nullptr);
                if (write(done[1], "w", 1) != 1) _exit(1);
            }
        }
        close(done[1]);
        char note;
        ASSERT_EQ(read(done[0], &note, 1), 1) << "one whole write first";
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(done[0]);

        resetRecords();
        ASSERT_EQ(loadRecords(), 1) << "round " << round << ": the file does not read whole";
        // Every puzzle the file names has the fields its write gave it.
        const std::string text = readText();
        std::size_t count = 0;
        for (std::size_t at = text.find("[p."); at != std::string::npos; at = text.find("[p.", at + 1)) {
            const std::string key = text.substr(at + 1, 7);
            const int n = std::stoi(key.substr(2));
            const PuzzleRecord r = findRecord(key);
            ASSERT_TRUE(r.cleared) << key;
            ASSERT_EQ(r.bestMillis, n + 1) << key;
            ASSERT_EQ(r.fewestHints, n == 0 ? 0 : n % 1000 % 7) << key;
            ++count;
        }
        ASSERT_GE(count, lastCount + 1) << "round " << round << ": the first whole write is kept";
        if (count > lastCount + 1) ++sawLonger;
        lastCount = count;
    }
    EXPECT_GT(sawLonger, 0) << "kills fell after later writes too";
}

}  // namespace
