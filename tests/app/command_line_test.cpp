// The command line and the data directory it chooses: the option table in process, and the real
// executable's answers (output and exit status) without a display.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "app/settings.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string scratchDirectory() {
    return testsupport::makeTempDir("moxbel-cli");
}

std::string gamePath() {
    const char* build = std::getenv("MOXBEL_BINARY_DIR");
    return build ? std::string(build) + "/moxbel" : "moxbel";
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

struct GameRun {
    int status = -1;
    std::string out, err;
};

// Starts the game with `args` and an environment without any display, plus `extraEnv`.
pid_t spawnGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, int* outFd, int* errFd) {
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]), close(out[1]), close(err[0]), close(err[1]);
        // A Qt started here would find no X server and stop the program.
        std::vector<std::string> env = extraEnv;   // the first of a name counts: these win
        for (const char* base : {"PATH=/usr/bin:/bin", "QT_QPA_PLATFORM=xcb", "HOME=/nonexistent"}) env.push_back(base);
        std::vector<char*> envp, argv;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string program = gamePath();
        argv.push_back(program.data());
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    *outFd = out[0];
    *errFd = err[0];
    return child;
}

GameRun runGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {}) {
    GameRun run;
    int outFd = -1, errFd = -1;
    const pid_t child = spawnGame(args, extraEnv, &outFd, &errFd);
    if (child < 0) return run;
    run.out = readAll(outFd);
    run.err = readAll(errFd);
    int status = 0;
    waitpid(child, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

int lineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

TEST(CommandLine, ParsesTheTable) {
    struct Case {
        std::vector<const char*> args;
        CommandAction action;
        const char* dataDirectory;
        const char* errorPart;   // for Usage
        const char* puzzleFile = "";
    };
    const Case cases[] = {
        {{}, CommandAction::Play, "", ""},
        {{"--help"}, CommandAction::Help, "", ""},
        {{"-h"}, CommandAction::Help, "", ""},
        {{"--version"}, CommandAction::Version, "", ""},
        {{"--version", "--help"}, CommandAction::Version, "", ""},
        {{"--data-dir", "/tmp/a"}, CommandAction::Play, "/tmp/a", ""},
        {{"--data-dir=/tmp/b"}, CommandAction::Play, "/tmp/b", ""},
        {{"--data-dir", "/tmp/a", "--data-dir", "rel"}, CommandAction::Play, "rel", ""},
        {{"--data-dir", "/tmp/a", "--help"}, CommandAction::Help, "/tmp/a", ""},
        {{"--data-dir"}, CommandAction::Usage, "", "'--data-dir' needs an argument DIR"},
        {{"--data-dir="}, CommandAction::Usage, "", "'--data-dir' needs a non-empty DIR"},
        {{"--help=yes"}, CommandAction::Usage, "", "'--help' takes no argument"},
        {{"--bogus"}, CommandAction::Usage, "", "unknown option '--bogus'"},
        {{"--bogus=1"}, CommandAction::Usage, "", "unknown option '--bogus'"},
        {{"-x"}, CommandAction::Usage, "", "unknown option '-x'"},
        {{"--versio"}, CommandAction::Usage, "", "unknown option '--versio'"},
        {{"puzzle.non"}, CommandAction::Play, "", "", "puzzle.non"},   // one FILE: played at once
        {{"--data-dir", "/tmp/a", "p.non"}, CommandAction::Play, "/tmp/a", "", "p.non"},
        {{"a.non", "b.non"}, CommandAction::Usage, "", "unexpected argument 'b.non'"},
        {{"-"}, CommandAction::Usage, "", "unexpected argument '-'"},
        {{"--help", "--bogus"}, CommandAction::Usage, "", "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"moxbel"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandLine line = parseCommandLine(static_cast<int>(argv.size()), argv.data());
        std::string shown;
        for (const char* a : c.args) shown += std::string(a) + " ";
        SCOPED_TRACE(shown);
        EXPECT_EQ(line.action, c.action);
        if (c.action == CommandAction::Usage) {
            EXPECT_NE(line.error.find(c.errorPart), std::string::npos) << line.error;
        } else {
            EXPECT_EQ(line.dataDirectory, c.dataDirectory);
            EXPECT_EQ(line.puzzleFile, c.puzzleFile);
        }
    }
}

// --help, --version and a wrong option need no display: the xcb platform without an X server
// would stop any Qt that started.
TEST(CommandLine, TheGameAnswersWithoutADisplay) {
    const GameRun help = runGame({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: moxbel", 0), 0u) << help.out;
    for (const char* option : {"--help", "--version", "--data-dir DIR"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    EXPECT_LE(lineCount(help.out), 12);
    EXPECT_EQ(help.err, "");

    const GameRun version = runGame({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("moxbel ") + MOXBEL_EXPECTED_VERSION + "\n");
    EXPECT_EQ(version.err, "");

    for (const std::vector<std::string>& wrong : {std::vector<std::string>{"--bogus"}, {"--data-dir"}, {"a.non", "stray"}}) {
        const GameRun run = runGame(wrong);
        SCOPED_TRACE(wrong[0]);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(lineCount(run.err), 2) << run.err;
        EXPECT_EQ(run.err.rfind("moxbel: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Try 'moxbel --help'"), std::string::npos) << run.err;
    }
}

// A data directory that cannot be made stops the game with one line, before any window, from the
// option and from the environment alike; the option wins over the environment.
TEST(CommandLine, AnUnusableDataDirectoryIsOneLine) {
    const std::string scratch = scratchDirectory();
    const std::string file = scratch + "/a-file";
    std::ofstream(file) << "not a directory";
    const std::string under = file + "/moxbel";
    const struct {
        std::vector<std::string> args, env;
    } cases[] = {
        {{"--data-dir", under}, {}},
        {{"--data-dir=" + file}, {}},
        {{}, {"MOXBEL_DATA_DIR=" + under}},
        {{"--data-dir", under}, {"MOXBEL_DATA_DIR=" + scratch + "/fine"}},
    };
    for (const auto& c : cases) {
        const GameRun run = runGame(c.args, c.env);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(lineCount(run.err), 1) << run.err;
        EXPECT_NE(run.err.find("data directory"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(scratch + "/fine"));
    fs::remove_all(scratch);
}

TEST(CommandLine, TheOptionWinsOverTheEnvironment) {
    setenv(DATA_DIR_VARIABLE, "/from/the/environment", 1);
    const char* withOption[] = {"moxbel", "--data-dir", "/from/the/option"};
    const char* without[] = {"moxbel"};
    EXPECT_EQ(requestedDataDirectory(parseCommandLine(3, withOption)), "/from/the/option");
    EXPECT_EQ(requestedDataDirectory(parseCommandLine(1, without)), "/from/the/environment");
    unsetenv(DATA_DIR_VARIABLE);
    EXPECT_EQ(requestedDataDirectory(parseCommandLine(1, without)), "");
}

// The directory chosen is made, nested and relative ones too, and the data files go into it.
TEST(DataDirectory, IsCreatedAndUsed) {
    const std::string scratch = scratchDirectory();
    const fs::path before = fs::current_path();
    fs::current_path(scratch);
    std::string error;
    ASSERT_TRUE(useDataDirectory("nested/moxbel", error)) << error;
    fs::current_path(before);   // the directory stays where it was asked for, whatever the cwd
    EXPECT_EQ(dataFilePath("option.dat"), scratch + "/nested/moxbel/option.dat");
    setOptions(1, 0, 1);
    ASSERT_EQ(saveOptions(), 1);
    EXPECT_EQ(fs::file_size(scratch + "/nested/moxbel/option.dat"), 12u);

    EXPECT_FALSE(useDataDirectory(scratch + "/nested/moxbel/option.dat", error));
    EXPECT_NE(error.find("option.dat"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_EQ(dataFilePath("user.dat"), scratch + "/nested/moxbel/user.dat");   // a refusal changes nothing
    setDataDirectory(nullptr);
    fs::remove_all(scratch);
}

// The game itself, started with MOXBEL_DATA_DIR, writes its first files there and not beside
// itself (its build directory, where it could write).
TEST(DataDirectory, TheStartedGameWritesIntoIt) {
    const std::string scratch = scratchDirectory();
    const std::string data = scratch + "/data/moxbel";
    int outFd = -1, errFd = -1;
    const pid_t child = spawnGame({}, {"MOXBEL_DATA_DIR=" + data, "QT_QPA_PLATFORM=offscreen", "SDL_AUDIODRIVER=dummy",
                                       "XDG_RUNTIME_DIR=" + scratch},
                                  &outFd, &errFd);
    ASSERT_GT(child, 0);
    // The first start writes option.dat and joystick.dat at once; wait for them (no time is judged).
    for (int i = 0; i < 600 && !fs::exists(data + "/joystick.dat"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    close(outFd);
    close(errFd);
    EXPECT_EQ(fs::file_size(data + "/option.dat"), 12u);
    EXPECT_EQ(fs::file_size(data + "/joystick.dat"), 24u);
    fs::remove_all(scratch);
}
