// The game's start as a terminal shows it: a scale factor that cannot work is ignored with one
// line, and a machine without a sound device gets one line about it and no library chatter.
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "tests/e2e/game_files.h"
#include "tests/e2e/xsession.h"

namespace {

using game_files::env;

TEST(StartupEndToEnd, AScaleFactorThatCannotWorkIsIgnoredWithOneLine) {
    for (const std::string value : {"0", "-2", "abc", "nan", "1e9"}) {
        SCOPED_TRACE(value);
        e2e::XSession x;
        ASSERT_TRUE(x.ok()) << "Xvfb did not start";
        x.setGameEnvironment({"QT_SCALE_FACTOR=" + value});
        ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR")));
        const std::string window = x.findWindow("^Moxbel$", 15000);
        EXPECT_FALSE(window.empty()) << "no window appeared";
        if (!window.empty()) {
            EXPECT_EQ(x.geometry(window).width, 512) << "shown at the scale of 1";
        }
        x.stopGame();
        EXPECT_EQ(x.gameLog(), "moxbel: 使えない拡大率なので無視します: QT_SCALE_FACTOR=" + value + "\n");
    }
}

// ALSA with an empty configuration is a machine without a sound card; Qt without its runtime
// directory would note that it made one.
TEST(StartupEndToEnd, WithoutASoundDeviceTheStartSaysOneLine) {
    e2e::XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    const std::string alsaConfig = x.run("mktemp /tmp/moxbel-alsa-XXXXXX | tr -d '\\n'");
    ASSERT_FALSE(alsaConfig.empty());
    x.setGameEnvironment({"SDL_AUDIODRIVER=alsa", "ALSA_CONFIG_PATH=" + alsaConfig, "XDG_RUNTIME_DIR"});
    ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR")));
    const std::string window = x.findWindow("^Moxbel$", 15000);
    ASSERT_FALSE(window.empty()) << "no window appeared";
    e2e::waitForTitle(x, window);   // the opening scenes have played their music and sounds
    x.stopGame();
    std::remove(alsaConfig.c_str());
    EXPECT_EQ(x.gameLog(), "moxbel: 音を出す装置がないため、音楽と効果音は鳴りません\n");
}

}  // namespace
