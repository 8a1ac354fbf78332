// A started game in a hidden main window, for tests that drive the shell, the flow and the
// scenes through the real window procedure. The game timer is stopped so that ticks come only
// from the test (tick()), never from the clock.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/flow.h"
#include "app/game_reset.h"
#include "app/settings.h"
#include "app/settings_dialogs.h"
#include "app/shell.h"
#include "gml/gml.h"
#include "platform/media.h"
#include "puzzle/board.h"
#include "puzzle/board_characters.h"
#include "puzzle/picture.h"
#include "puzzle/progress.h"
#include "puzzle/board_window.h"
#include "puzzle/stage.h"
#include "puzzle/view.h"
#include "scenes/opening.h"
#include "scenes/stage_scenes.h"
#include "tests/support/application.h"
#include "tests/support/temp_dir.h"

namespace testgame {

inline void initOnce() { testsupport::startApplicationOnce(); }

inline std::string dataFile(const std::string& dir, const char* name) { return dir + "/" + name; }

inline std::vector<unsigned char> readBytes(const std::string& path) {
    std::vector<unsigned char> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<unsigned char>(c));
        std::fclose(f);
    }
    return bytes;
}

inline void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Creates the window and the data directory; startGame() is left to the test or to start().
class GameTest : public ::testing::Test {
protected:
    std::string dir;
    pf::HWND window = nullptr;

    void SetUp() override {
        initOnce();
        resetWholeGame();
        dir = testsupport::makeTempDir("moxbel-app");
        ASSERT_FALSE(dir.empty());
        setDataDirectory(dir.c_str());
        clearPlatformTestHooks();
        openWindow();
    }

    // The boxes' and dialogs' drivers and what the platform logged: test hooks, not game state, so
    // the game's reset leaves them.
    static void clearPlatformTestHooks() {
        pf::testClearModalHooks();
        pf::testTakeMessageBoxLog();
        pf::testTakeHelpLog();
    }

    // A hidden main window for the next game, with the instance the entry point would give.
    void openWindow() {
        setInstance(pf::moduleHandle());
        window = createMainWindow(pf::moduleHandle());
        ASSERT_NE(window, nullptr);
        setMainWindow(window);
    }

    // The game and its window ended, and every module as at program start.
    void endGame() {
        if (gmlIsReady()) stopGame();
        if (pf::isWindow(window)) pf::destroyWindow(window);
        pf::pumpMessages();
        pf::resetQuit();
        resetWholeGame();
    }

    // Starts the game as the entry point does, with the clock's timer then stopped.
    void start() {
        ASSERT_EQ(startGame(), 1);
        pf::killTimer(window, GAME_TIMER_ID);
    }

    // After the window was closed: a fresh window and a fresh start, as a new run would have.
    void restart() {
        endGame();
        ASSERT_NO_FATAL_FAILURE(openWindow());
        start();
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) pf::sendMessage(window, pf::WM_TIMER, GAME_TIMER_ID, 0);
    }

    // Ticks until the state is reached (or the budget is spent); true when it was reached.
    bool tickUntil(int state, int budget = 5000) {
        for (int i = 0; i < budget && getGameState() != state; ++i) tick();
        return getGameState() == state;
    }

    // A stage on the board, as the flow leaves it for play.
    void enterPlay(int stage) {
        setStage(stage);
        prepareBoardWindow();
        ASSERT_EQ(setUpStage(), 1);
        setGameState(STATE_PLAY);
        setScenePhase(PHASE_ENTER);
    }

    // The client pixel at the centre of a board cell, with the board's origin as it stands.
    pf::LPARAM cellPoint(int col, int row) {
        int a = 0, b = 0, ox = 0, oy = 0, cw = 16, ch = 16;
        getClueDepth(&a, &b);
        getBoardOrigin(&ox, &oy);
        gmlGetCharacterSize(CHR_BOARD, &cw, &ch);
        return pf::makeLParam((col - ox + a) * cw + cw / 2, (row - oy + b) * ch + ch / 2);
    }

    std::uint8_t cell(int col, int row) {
        return currentBoard().cells[row * currentPicture().width + col];
    }
    bool inPicture(int col, int row) {
        const Picture& p = currentPicture();
        return p.solution[row * p.width + col] == p.fillIndex;
    }

    void TearDown() override {
        pf::testSetMciHook(nullptr);   // a test's recorder may already be gone
        pf::testSetDeviceProbes(-1, -1);
        endGame();
        clearPlatformTestHooks();
        setDataDirectory(nullptr);
        testsupport::removeTree(dir);
    }
};

}  // namespace testgame
