// A private X server (Xvfb) and the built game running in it, driven with xdotool and looked at
// through ImageMagick screenshots, as a player would.
#pragma once
#include <sys/types.h>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

struct Geometry { int x = 0, y = 0, width = 0, height = 0; };
struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint32_t at(int x, int y) const;   // 0x00RRGGBB
};

class XSession {
public:
    XSession(int width = 1280, int height = 1024);   // starts Xvfb with a screen of that size
    ~XSession();                // stops the game (if running) and the server
    bool ok() const { return display_ >= 0; }
    std::string display() const { return ":" + std::to_string(display_); }

    // Copies the game and the files beside it into a fresh directory, adds `files` (name and
    // bytes, e.g. a saved game), and starts it there.
    using File = std::pair<std::string, std::vector<std::uint8_t>>;
    bool startGame(const std::string& buildDir, const std::vector<File>& files = {});
    // The same, with the game's directory read-only for the game (a read-only bind mount in a
    // mount namespace of its own, which holds for root too), as an installed game's is.
    bool startReadOnlyGame(const std::string& buildDir, const std::vector<File>& files = {});
    // Changes to the game's environment for the next start: "NAME=value" sets, "NAME" removes.
    void setGameEnvironment(std::vector<std::string> changes) { gameEnv_ = std::move(changes); }
    const std::string& gameDir() const { return gameDir_; }
    std::string gameLog() const;        // what the game wrote to stdout and stderr
    void stopGame();                    // ends the game (SIGTERM, then SIGKILL)
    // $XDG_DATA_HOME of the game: gameDir()/data, or a directory beside it for a read-only game.
    const std::string& dataHome() const { return dataHome_; }
    bool gameRunning();
    int waitGameExit(int timeoutMs);    // exit code, or -1 on timeout

    std::string run(const std::string& command);   // stdout of a shell command with DISPLAY set
    std::string findWindow(const std::string& nameRegex, int timeoutMs);
    Geometry geometry(const std::string& window);
    Shot screenshot();
    void key(const std::string& keys);              // xdotool key to the focused window
    void click(const std::string& window, int x, int y, int button = 1);
    // Holds a key down long enough for the game's 100 ms tick to see it.
    void hold(const std::string& key, int ms = 250);
    void sleepMs(int ms);

private:
    int display_ = -1;
    int width_ = 0, height_ = 0;
    pid_t server_ = -1, game_ = -1;
    std::string gameDir_, dataHome_, homeDir_;
    bool readOnly_ = false;
    std::vector<std::string> gameEnv_;
};

// How long a wait polls at most: generous, for a loaded machine (a wait that is met returns at once).
constexpr int POLL_LIMIT_MS = 30000;
constexpr int POLL_EVERY_MS = 100;
// How long the window must stay unchanged for a blink (toggling every half second), a slide or a
// redraw to count as over.
constexpr int STILL_MS = 1500;

// Polls `met` until it holds, limitMs at most; whether it held.
bool pollUntil(const std::function<bool()>& met, int limitMs = POLL_LIMIT_MS, int everyMs = POLL_EVERY_MS);
// Waits until the window's pixels have stayed the same for stillMs; false when they never did.
bool waitStill(XSession& x, const std::string& window, int stillMs = STILL_MS, int limitMs = POLL_LIMIT_MS);
// Waits until the file holds `size` bytes (a save written whole).
bool waitFileSize(const std::string& path, std::size_t size, int limitMs = POLL_LIMIT_MS);
// Waits until no window has the name (a message box answered).
bool waitNoWindow(XSession& x, const std::string& nameRegex, int limitMs = POLL_LIMIT_MS);

// Waits for the title's tiled background to replace the black logo screen, then for the menu
// to slide in.
void waitForTitle(XSession& x, const std::string& window);

// Clicks a title-menu button until the stage's caption shows (the menu may still be sliding in
// on a loaded machine); the window carrying that caption, or empty.
std::string clickUntilCaption(XSession& x, const std::string& window, int px, int py, const std::string& caption);

}  // namespace e2e
