// A timer with an idle check rests after a tick that found nothing to do, and the next message to
// its window brings it back on the instants it was set to fire at.
#include <gtest/gtest.h>
#include <QKeyEvent>
#include "tests/platform/window_fixture.h"

using namespace pf;

namespace {

bool idle = true;
bool isIdle() { return idle; }

class TimerRestTest : public rec::WindowFixture {
protected:
    TimerRestTest() : WindowFixture("timer-rest-test", 320, 200) {}
    void SetUp() override {
        idle = true;
        WindowFixture::SetUp();
        if (HasFatalFailure()) return;
        rec::hook = [this](HWND, unsigned msg, WPARAM wp, LPARAM, LRESULT*) {
            if (msg == WM_TIMER && wp == 1) ticks.push_back(testVirtualNow());
            return msg == WM_TIMER;
        };
    }
    void TearDown() override {
        testUseVirtualClock(false);
        WindowFixture::TearDown();
    }
    std::vector<std::int64_t> ticks;
};

}  // namespace

TEST_F(TimerRestTest, RestsWhileIdleAndComesBackOnItsGridAtTheNextMessage) {
    testUseVirtualClock(true);
    ASSERT_TRUE(setTimer(w, 1, 100));
    ASSERT_TRUE(setTimerIdleCheck(w, 1, isIdle));
    testAdvanceVirtualClock(1000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100})) << "one tick, then rest";
    EXPECT_TRUE(testTimerResting(w, 1));

    struct Case { std::int64_t at; unsigned msg; std::int64_t nextTick; };
    const Case cases[] = {
        {1037, WM_KEYDOWN, 1100}, {2050, WM_MOUSEMOVE, 2100}, {3001, WM_COMMAND, 3100},
        {4099, WM_SETFOCUS, 4100}, {5250, MM_MCINOTIFY, 5300},
    };
    for (const Case& c : cases) {
        ticks.clear();
        testAdvanceVirtualClock(c.at);
        sendMessage(w, c.msg, 0, 0);
        EXPECT_FALSE(testTimerResting(w, 1)) << c.msg;
        testAdvanceVirtualClock(c.at + 800);
        EXPECT_EQ(ticks, (std::vector<std::int64_t>{c.nextTick})) << c.msg;
    }
    // A paint is no input, and wakeTimers wakes as a message does.
    ticks.clear();
    sendMessage(w, WM_PAINT, 0, 0);
    testAdvanceVirtualClock(7000);
    EXPECT_TRUE(ticks.empty());
    wakeTimers(w);
    testAdvanceVirtualClock(8000);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{7100}));

    // Not idle: it ticks at every instant; no idle check: it never rests.
    ticks.clear();
    idle = false;
    wakeTimers(w);
    testAdvanceVirtualClock(8450);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{8100, 8200, 8300, 8400}));
    idle = true;
    ASSERT_TRUE(setTimerIdleCheck(w, 1, nullptr));
    ticks.clear();
    testAdvanceVirtualClock(8750);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{8500, 8600, 8700}));
    EXPECT_FALSE(setTimerIdleCheck(w, 2, isIdle)) << "no such timer";
}

// The same on Qt's timers: real key events through the widget wake it.
TEST_F(TimerRestTest, RealTimerRestsAndARealKeyWakesIt) {
    ASSERT_TRUE(setTimer(w, 1, 20));
    ASSERT_TRUE(setTimerIdleCheck(w, 1, isIdle));
    pumpFor(300);
    EXPECT_EQ(ticks.size(), 1u) << "one tick, then rest";
    EXPECT_TRUE(testTimerResting(w, 1));
    ticks.clear();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(host, &down);
    pumpFor(300);
    EXPECT_EQ(ticks.size(), 1u) << "woken by the key, then at rest again";
    ticks.clear();
    idle = false;
    postMessage(w, WM_COMMAND, 0, 0);
    pumpFor(300);
    EXPECT_GE(ticks.size(), 3u) << "busy again: ticking";
    killTimer(w, 1);
}
