/*
 * Starts a throwaway X server, copies the built game into a temporary directory, runs it against
 * that server and drives it through xdotool and ImageMagick commands. The constructor must have
 * obtained a display number before a game can start, since that number goes into the game's
 * environment and into the shell commands. Process ids are -1 while there is no child to wait for,
 * and whichever method reaps the child resets the id. The free functions at the end build on
 * window geometry and screenshots, polling until what the screen shows, or a file's size, meets a
 * condition.
 */
#include "tests/e2e/xsession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include "tests/support/temp_dir.h"

extern char** environ;

namespace e2e {
namespace fs = std::filesystem;

std::uint32_t Shot::at(int x, int y) const {
    // Real pixels have a zero top byte, so this value for a point outside the shot equals no
    // colour a caller compares against. It also covers a failed screenshot, whose width and height
    // are 0.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFFFFu;
    // Rows are packed without padding: in a shot 1280 wide, the point (2, 1) starts at byte (1280
    // + 2) * 3 = 3846.
    size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2];
}

namespace {

// Returns the child's pid, or -1 when the spawn fails. The program is looked up in PATH unless its
// name holds a slash, and `actions` rearranges the child's descriptors before it runs.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            posix_spawn_file_actions_t* actions) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The overrides replace the inherited entries of the same name: a shell in between would
    // otherwise pass on whichever duplicate it kept.
    auto name = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    // An override without '=' removes the variable.
    std::vector<std::string> envStore;
    for (const auto& o : extraEnv)
        if (o.find('=') != std::string::npos) envStore.push_back(o);
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool overridden = false;
        for (const auto& o : extraEnv) overridden = overridden || name(o) == name(entry);
        if (!overridden) envStore.push_back(entry);
    }
    std::vector<char*> envp;
    // Pointers are taken only once envStore is complete: a later push_back could move the strings
    // and leave them dangling.
    for (auto& e : envStore) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], actions, nullptr, argv.data(), envp.data()) != 0) return -1;
    return pid;
}

// Gives the process about a second (50 checks, 20 ms apart) to end on SIGTERM, then kills it.
// Either way the child is reaped and the caller's pid becomes -1, so a second call does nothing.
void stop(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) { pid = -1; return; }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace

XSession::XSession(int width, int height) : width_(width), height_(height) {
    int fds[2];
    // An early return here or below leaves display_ at -1, which is what ok() tests.
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // With -displayfd the server picks a free display number itself and writes it to the pipe once
    // it is ready, so parallel sessions do not collide. -noreset keeps it from resetting when its
    // last client leaves, as happens between short xdotool calls.
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                     std::to_string(width) + "x" + std::to_string(height) + "x24", "-nolisten",
                     "tcp", "-noreset"},
                    {}, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end has to go before reading: if the server died without
    // writing, the loop below would otherwise never see end of file.
    close(fds[1]);
    if (server_ < 0) { close(fds[0]); return; }
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = std::atoi(number.c_str());
}

XSession::~XSession() {
    // The game goes first, while its display still exists, and both processes are gone before
    // their directories are deleted.
    stop(game_);
    stop(server_);
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!gameDir_.empty()) fs::remove_all(gameDir_, ec);
    if (!homeDir_.empty()) fs::remove_all(homeDir_, ec);
}

bool XSession::startReadOnlyGame(const std::string& buildDir, const std::vector<File>& files) {
    // Nothing clears this flag, so a later startGame on the same session is read-only too.
    readOnly_ = true;
    return startGame(buildDir, files);
}

bool XSession::startGame(const std::string& buildDir, const std::vector<File>& files) {
    gameDir_ = testsupport::makeTempDir("moxbel-e2e");
    if (gameDir_.empty()) return false;
    for (const auto& entry : fs::directory_iterator(buildDir)) {
        std::string n = entry.path().filename().string();
        bool beside = n == "moxbel" || n == "moxbel32.hlp" || n.ends_with(".WAV") || n.ends_with(".MID") ||
                      n.ends_with(".qm");
        if (beside && entry.is_regular_file()) fs::copy_file(entry.path(), fs::path(gameDir_) / n);
    }
    // Written after the copies, so a given file replaces a copied one of the same name.
    for (const auto& [name, bytes] : files) {
        FILE* f = std::fopen((gameDir_ + "/" + name).c_str(), "wb");
        if (!f) return false;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    // A read-only game keeps its runtime and data directories outside its own.
    homeDir_ = readOnly_ ? gameDir_ + ".home" : "";
    const std::string home = readOnly_ ? homeDir_ : gameDir_;
    dataHome_ = home + "/data";
    fs::create_directories(home + "/xdg");
    // An XDG runtime directory must be accessible to its owner alone.
    fs::permissions(home + "/xdg", fs::perms::owner_all);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string log = gameDir_ + "/game.log";
    // The log is opened before the command runs, so in the read-only case the descriptor predates
    // the remount and stays writable. Stderr is then duplicated from it, so both streams share one
    // file offset and do not overwrite each other.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<std::string> command = {gameDir_ + "/moxbel"};
    // sh -c takes the argument after the script as $0, here the game directory, which avoids
    // quoting the path into the script. Both unshare and the final exec replace their process, so
    // game_ is the pid of the game itself and signals and exit codes need no relaying.
    if (readOnly_)
        command = {"unshare", "-m", "sh", "-c",
                   "mount --bind \"$0\" \"$0\" && mount -o remount,ro,bind \"$0\" && exec \"$0/moxbel\"", gameDir_};
    std::vector<std::string> env = {"DISPLAY=" + display(), "QT_QPA_PLATFORM=xcb", "QT_SCALE_FACTOR=1",
                                    "SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + home + "/xdg",
                                    "XDG_DATA_HOME=" + dataHome_};
    // The test's own changes win: a later entry of a name replaces an earlier one.
    for (const auto& change : gameEnv_) {
        const std::string changed = change.substr(0, change.find('='));
        // A change without '=' drops the default here, and spawn then drops the inherited variable
        // as well.
        std::erase_if(env, [&](const std::string& e) { return e.substr(0, e.find('=')) == changed; });
        env.push_back(change);
    }
    game_ = spawn(command, env, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // True means only that the process was created; a game that fails right afterwards shows up in
    // gameRunning or waitGameExit.
    return game_ > 0;
}

void XSession::stopGame() { stop(game_); }

std::string XSession::gameLog() const {
    std::string text;
    if (FILE* f = std::fopen((gameDir_ + "/game.log").c_str(), "rb")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
        std::fclose(f);
    }
    return text;
}

bool XSession::gameRunning() {
    if (game_ <= 0) return false;
    int status = 0;
    // This reaps an ended game and discards its status, so a waitGameExit that follows returns -1
    // rather than the exit code.
    if (waitpid(game_, &status, WNOHANG) == game_) { game_ = -1; return false; }
    return true;
}

int XSession::waitGameExit(int timeoutMs) {
    for (int waited = 0; game_ > 0 && waited <= timeoutMs; waited += 20) {
        int status = 0;
        if (waitpid(game_, &status, WNOHANG) == game_) {
            game_ = -1;
            // Death by a signal is reported the way a shell does it: SIGSEGV, number 11, gives
            // 139.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        sleepMs(20);
    }
    return -1;
}

// The text goes to a shell unescaped, so callers quote their own arguments. Errors are dropped: a
// failing command just yields whatever it printed, often nothing.
std::string XSession::run(const std::string& command) {
    std::string full = "DISPLAY=" + display() + " " + command + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(full.c_str(), "r")) {
        char buf[65536];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

std::string XSession::findWindow(const std::string& nameRegex, int timeoutMs) {
    // A timeout of 0 still searches once. Only the sleeps are counted, so the real wait is longer
    // by the time the searches take.
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        std::string ids = run("xdotool search --onlyvisible --name '" + nameRegex + "'");
        std::istringstream in(ids);
        std::string id;
        if (in >> id) return id;
        sleepMs(100);
    }
    return {};
}

// Parses lines such as WIDTH=1024 and skips other names. If the window is gone there are no lines
// and the result stays all zeros, which windowPixels takes as a failure.
Geometry XSession::geometry(const std::string& window) {
    Geometry g;
    std::istringstream in(run("xdotool getwindowgeometry --shell " + window));
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq);
        int v = std::atoi(line.c_str() + eq + 1);
        if (k == "X") g.x = v;
        else if (k == "Y") g.y = v;
        else if (k == "WIDTH") g.width = v;
        else if (k == "HEIGHT") g.height = v;
    }
    return g;
}

Shot XSession::screenshot() {
    Shot s;
    s.width = width_;
    s.height = height_;
    std::string raw = run("import -window root -depth 8 rgb:-");
    s.rgb.assign(raw.begin(), raw.end());
    // A full shot of a 1280 x 1024 screen is 3932160 bytes. Any other length means the capture
    // failed, and a width of 0 tells callers so.
    if (s.rgb.size() != static_cast<size_t>(s.width) * s.height * 3) s.width = s.height = 0;
    return s;
}

void XSession::key(const std::string& keys) { run("xdotool key --delay 60 " + keys); }

void XSession::click(const std::string& window, int x, int y, int button) {
    // Absolute coordinates: a click aimed at a window by xdotool's window stack would be a
    // synthetic event, which applications rightly ignore.
    Geometry g = geometry(window);
    run("xdotool mousemove " + std::to_string(g.x + x) + " " + std::to_string(g.y + y) + " click " +
        std::to_string(button));
}

void XSession::hold(const std::string& key, int ms) {
    // One xdotool call does the press, the pause and the release, so process start-up does not
    // stretch the hold; 250 ms is passed as 0.250000.
    run("xdotool keydown " + key + " sleep " + std::to_string(ms / 1000.0) + " keyup " + key);
}

void XSession::sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

bool pollUntil(const std::function<bool()>& met, int limitMs, int everyMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        // The condition is tested before the clock, so it runs at least once even with a limit of
        // 0, and once more after the last sleep.
        if (met()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
    }
}

namespace {

// The window's pixels in a screenshot, row by row; empty when the shot failed.
std::vector<std::uint32_t> windowPixels(XSession& x, const std::string& window) {
    const Geometry g = x.geometry(window);
    const Shot s = x.screenshot();
    std::vector<std::uint32_t> pixels;
    if (!s.width || g.width <= 0 || g.height <= 0) return pixels;
    // Parts of the window off the screen are left out: at x = -10 a window 100 wide contributes 90
    // columns.
    for (int y = std::max(g.y, 0); y < std::min(g.y + g.height, s.height); ++y)
        for (int px = std::max(g.x, 0); px < std::min(g.x + g.width, s.width); ++px) pixels.push_back(s.at(px, y));
    return pixels;
}

}  // namespace

bool waitStill(XSession& x, const std::string& window, int stillMs, int limitMs) {
    using clock = std::chrono::steady_clock;
    std::vector<std::uint32_t> last = windowPixels(x, window);
    auto since = clock::now();
    return pollUntil([&] {
        std::vector<std::uint32_t> now = windowPixels(x, window);
        // An empty result is a failed capture and restarts the clock; otherwise two failures in a
        // row would compare equal and pass for a still window.
        if (now.empty() || now != last) {
            last = std::move(now);
            since = clock::now();
            return false;
        }
        return clock::now() - since >= std::chrono::milliseconds(stillMs);
    }, limitMs);
}

bool waitFileSize(const std::string& path, std::size_t size, int limitMs) {
    return pollUntil([&] {
        std::error_code ec;
        // file_size runs first and sets ec, so a file that does not exist yet simply means polling
        // on.
        return fs::file_size(path, ec) == size && !ec;
    }, limitMs);
}

bool waitNoWindow(XSession& x, const std::string& nameRegex, int limitMs) {
    // The zero timeout makes each poll a single search and leaves the timing to pollUntil.
    return pollUntil([&] { return x.findWindow(nameRegex, 0).empty(); }, limitMs);
}

void waitForTitle(XSession& x, const std::string& window) {
    constexpr std::uint32_t notBlack = 0xF0F0F0;   // the bits a near-black pixel leaves clear
    pollUntil([&] {
        Geometry g = x.geometry(window);
        Shot s = x.screenshot();
        // 0x0F0F0F masks to 0 and counts as black, 0x100000 does not. The width test is needed
        // because at() returns all ones for a failed shot, which would pass as not black.
        return s.width && (s.at(g.x + 2, g.y + 2) & notBlack) != 0;
    });
    // Then the menu slides in; it is there when the window stops changing.
    waitStill(x, window);
}

// Up to six clicks, each followed by a search of about 1.5 seconds. Callers go on with the
// returned id in place of the one they clicked.
std::string clickUntilCaption(XSession& x, const std::string& window, int px, int py, const std::string& caption) {
    for (int attempt = 0; attempt < 6; ++attempt) {
        x.click(window, px, py);
        std::string found = x.findWindow(caption, 1500);
        if (!found.empty()) return found;
    }
    return {};
}

}  // namespace e2e
