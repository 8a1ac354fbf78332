// The game started without a display it can use ends at once with exit code 1 and one line on
// standard error naming what is missing, not with Qt's abort.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

struct GameRun {
    bool exited = false;   // ended by itself (not by a signal, nor stopped by the test)
    int code = -1;
    std::string err;
};

// Runs the built game with the test's environment changed: "NAME=value" sets, "NAME" removes.
// A game that does not end by itself is stopped after a minute, so a fault fails instead of hanging.
GameRun runGame(const std::vector<std::string>& changes) {
    const std::string game = std::string(std::getenv("MOXBEL_BINARY_DIR")) + "/moxbel";
    char dataHome[] = "/tmp/moxbel-startup-XXXXXX";
    GameRun r;
    if (!mkdtemp(dataHome)) return r;
    const std::string errPath = std::string(dataHome) + "/stderr";
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        const int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        setenv("XDG_DATA_HOME", dataHome, 1);
        for (const std::string& c : changes) {
            const auto eq = c.find('=');
            if (eq == std::string::npos) unsetenv(c.c_str());
            else setenv(c.substr(0, eq).c_str(), c.substr(eq + 1).c_str(), 1);
        }
        execl(game.c_str(), game.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    bool done = false;
    for (int i = 0; i < 600 && !done; ++i) {
        done = waitpid(pid, &status, WNOHANG) == pid;
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!done) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    } else if (WIFEXITED(status)) {
        r.exited = true;
        r.code = WEXITSTATUS(status);
    }
    if (FILE* f = std::fopen(errPath.c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) r.err.append(buf, n);
        std::fclose(f);
    }
    std::error_code ec;
    std::filesystem::remove_all(dataHome, ec);
    return r;
}

// A display number nobody serves here.
std::string deadDisplay() {
    for (int n = 901;; ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) return ":" + std::to_string(n);
}

TEST(StartupEnvironment, NoUsableDisplaySaysWhatIsMissingAndExitsWithOne) {
    const std::string dead = deadDisplay();
    const struct {
        std::vector<std::string> env;
        std::string named;   // what the one line must name
    } cases[] = {
        {{"QT_QPA_PLATFORM=xcb", "DISPLAY"}, "DISPLAY"},
        {{"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"}, "DISPLAY"},
        {{"QT_QPA_PLATFORM=xcb", "DISPLAY=" + dead}, dead},
        {{"QT_QPA_PLATFORM=xcb", "DISPLAY=garbage!!"}, "garbage!!"},
        {{"QT_QPA_PLATFORM=nonesuch", "DISPLAY=" + dead}, "nonesuch"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        const GameRun r = runGame(c.env);
        EXPECT_TRUE(r.exited) << "ended by a signal or did not end";
        EXPECT_EQ(r.code, 1);
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
        EXPECT_EQ(r.err.rfind("moxbel: ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    }
}

}  // namespace
