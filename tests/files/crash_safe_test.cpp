// A writer killed at any moment leaves the old file or the new one, whole: never a mixture, never
// a short file. The writer here is the one helper every data file of the game goes through.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>
#include "platform/win.h"
#include "tests/support/temp_dir.h"

namespace {

std::vector<std::uint8_t> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CrashSafeWrite, AKilledWriterLeavesTheOldOrTheNewFileWhole) {
    const testsupport::TempDir tmp("moxbel-crash");
    ASSERT_TRUE(tmp.made());
    const std::string path = tmp / "user.dat";
    // Two versions of different lengths, as two saves of different stages would be.
    const std::vector<std::uint8_t> older(229, 'o'), newer(1229, 'n');
    ASSERT_TRUE(pf::writeFileAtomic(path.c_str(), older.data(), older.size()));

    std::mt19937 rng(7);
    int sawOld = 0, sawNew = 0;
    for (int round = 0; round < 150; ++round) {
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            for (unsigned i = 0;; ++i) {
                const auto& v = (i % 2) ? older : newer;
                pf::writeFileAtomic(path.c_str(), v.data(), v.size());
                if (write(done[1], "w", 1) != 1) _exit(1);
            }
        }
        close(done[1]);
        // One or two whole writes first, however slow the machine: then the kill falls at any
        // point of a later write, and either version may be the last one whole.
        char note[2];
        const std::size_t wholeWrites = 1 + rng() % 2;
        std::size_t got = 0;
        while (got < wholeWrites) {
            const ssize_t n = read(done[0], note, wholeWrites - got);
            ASSERT_GT(n, 0);
            got += std::size_t(n);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 2000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(done[0]);
        auto now = readAll(path);
        if (now == older) ++sawOld;
        else if (now == newer) ++sawNew;
        else FAIL() << "round " << round << ": the file holds " << now.size() << " bytes of neither version";
    }
    // Kills landed after either version, so both outcomes were put to the test.
    EXPECT_GT(sawOld, 0);
    EXPECT_GT(sawNew, 0);
}

TEST(CrashSafeWrite, AFailedWriteKeepsTheOldFile) {
    const testsupport::TempDir tmp("moxbel-crash");
    ASSERT_TRUE(tmp.made());
    const std::string path = tmp / "option.dat";
    const std::vector<std::uint8_t> old(12, 1);
    ASSERT_TRUE(pf::writeFileAtomic(path.c_str(), old.data(), old.size()));
    // A path whose directory does not exist cannot be written; nothing else is touched.
    EXPECT_FALSE(pf::writeFileAtomic((tmp / "missing/option.dat").c_str(), old.data(), 12));
    EXPECT_EQ(readAll(path), old);
}

}  // namespace
