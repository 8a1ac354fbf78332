// The game in a directory whose path is far longer than the 260 characters of old: its data files
// and its help file are still found beside it. This program runs a copy of itself from such a
// directory; the copy checks what it sees and the original checks what the copy left.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/app/game_fixture.h"
#include "tests/support/temp_dir.h"

using testgame::GameTest;

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildVariable = "MOXBEL_LONG_PATH_FALLBACK";
constexpr std::size_t kComponentLength = 200;   // under the 255 of one name
constexpr int kComponents = 6;                  // some 1200 characters in all

class LongPath : public GameTest {};

// Run by the copy in the long directory: the data files are made beside it (not in the user's
// data directory, `fallback`), a save and a load work, and F1 asks for the help file beside it.
void checkFromTheLongDirectory(pf::HWND window, const std::string& fallback) {
    const std::string here = gmlModuleDirectory();
    ASSERT_GT(here.size(), kComponentLength * kComponents);
    EXPECT_EQ(here, fs::path(pf::moduleFileName()).parent_path().string());
    setDataDirectory(nullptr);
    EXPECT_EQ(dataFilePath("user.dat"), here + "/user.dat");
    ASSERT_EQ(startGame(), 1);
    pf::killTimer(window, GAME_TIMER_ID);
    EXPECT_TRUE(fs::exists(here + "/option.dat"));
    EXPECT_TRUE(fs::exists(here + "/joystick.dat"));
    EXPECT_TRUE(fs::is_empty(fallback)) << "the data files went to the fallback directory";

    setStage(2);
    ASSERT_EQ(setUpStage(), 1);
    setGameState(STATE_PLAY);
    setHintCount(4);
    ASSERT_EQ(saveProgress(), 1);
    EXPECT_TRUE(fs::exists(here + "/user.dat"));
    setHintCount(0);
    ASSERT_EQ(loadProgress(), 1);
    EXPECT_EQ(getHintCount(), 4);

    pf::testTakeHelpLog();
    pf::sendMessage(window, pf::WM_COMMAND, IDM_HELP, 0);
    const auto help = pf::testTakeHelpLog();
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].path, here + "/moxbel32.hlp");
    std::vector<std::uint8_t> text;
    EXPECT_EQ(pf::readRegularFile(help[0].path.c_str(), 1 << 20, text), pf::FileRead::Ok);
    setDataDirectory(nullptr);
}

TEST_F(LongPath, DataFilesAndHelpStayBesideTheGame) {
    if (const char* fallback = std::getenv(kChildVariable)) {
        checkFromTheLongDirectory(window, fallback);
        return;
    }
    const testsupport::TempDir tmp("moxbel-long");
    ASSERT_TRUE(tmp.made());
    const fs::path top = tmp.path();
    fs::path dir = top;
    for (int i = 0; i < kComponents; ++i) dir /= std::string(kComponentLength, char('a' + i));
    fs::create_directories(dir);
    const fs::path fallback = top / "fallback";
    fs::create_directories(fallback);
    // A hard link runs as a file of that directory; a copy where links cannot be made.
    const fs::path self = pf::moduleFileName(), copy = dir / "moxbel-long";
    if (link(self.c_str(), copy.c_str()) != 0) fs::copy_file(self, copy);
    const char* source = std::getenv("MOXBEL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    fs::copy_file(fs::path(source) / "resources/help/moxbel32.hlp", dir / "moxbel32.hlp");
    ASSERT_GT(copy.string().size(), 334u);

    std::fflush(stdout);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(kChildVariable, fallback.c_str(), 1);
        setenv("XDG_DATA_HOME", fallback.c_str(), 1);
        execl(copy.c_str(), copy.c_str(), "--gtest_filter=LongPath.DataFilesAndHelpStayBesideTheGame", nullptr);
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy in the long directory failed (its output is above)";
    EXPECT_TRUE(fs::exists(dir / "user.dat"));
    EXPECT_TRUE(fs::is_empty(fallback));
}

}  // namespace
