// The clock in the caption of a real X window: a continued stage shows its saved time and the
// caption counts on, one second at a time.
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>
#include "tests/e2e/game_files.h"
#include "tests/e2e/xsession.h"

namespace {

using game_files::env;

TEST(ClockEndToEnd, TheCaptionShowsTheSavedTimeAndTicksOnceASecond) {
    e2e::XSession x;
    ASSERT_TRUE(x.ok()) << "Xvfb did not start";
    const std::vector<std::uint8_t> save = {0, 0, 0, 0};   // stage 1, no hints, a blank board
    const std::vector<std::uint8_t> options = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};   // silent, fitted
    const std::string ini = "showClock=1\n";
    const std::string time = "stage=1\nmillis=65000\nmeasured=1\nhintsAtStart=0\n";
    ASSERT_TRUE(x.startGame(env("MOXBEL_BINARY_DIR"), {{"option.dat", options},
                                                       {"user.dat", save},
                                                       {"usertime.ini", {time.begin(), time.end()}},
                                                       {"extras.ini", {ini.begin(), ini.end()}}}));
    const std::string window = x.findWindow("^Moxbel$", 15000);
    ASSERT_FALSE(window.empty()) << "no window named Moxbel";
    e2e::waitForTitle(x, window);
    // Continue: during the intro the caption stands at the saved time.
    const std::string stage = e2e::clickUntilCaption(x, window, 256, 242, "^Moxbel - Stage 1 - 1:05$");
    ASSERT_FALSE(stage.empty()) << "the continued stage does not show its saved time";

    // The clock runs only while the window has the focus, and the board's new frame took it
    // away (without a window manager nothing gives it back): after the intro, focus it.
    e2e::waitStill(x, stage);
    x.run("xdotool windowfocus --sync " + stage);

    // Polled ten times a second: each new caption is the one before plus one second.
    const std::regex shape("^Moxbel - Stage 1 - 1:([0-5][0-9])$");
    std::vector<int> seconds;
    for (int waited = 0; waited < 30000 && seconds.size() < 5; waited += 100) {
        std::string caption = x.run("xdotool getwindowname " + stage);
        while (!caption.empty() && (caption.back() == '\n' || caption.back() == '\r')) caption.pop_back();
        std::smatch m;
        ASSERT_TRUE(std::regex_match(caption, m, shape)) << "caption \"" << caption << "\"";
        const int s = std::stoi(m[1]);
        if (seconds.empty() || seconds.back() != s) seconds.push_back(s);
        x.sleepMs(100);
    }
    ASSERT_EQ(seconds.size(), 5u) << "the caption did not count on";
    for (std::size_t i = 1; i < seconds.size(); ++i) EXPECT_EQ(seconds[i], seconds[i - 1] + 1) << i;
}

}  // namespace
