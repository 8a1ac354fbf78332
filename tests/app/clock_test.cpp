// The stage clock on the virtual clock, through the real window procedure: what stops it and what
// does not, its time across a save and a load, the records a clear writes, the caption and the
// stage-end box with the clock shown, and nothing of it with the clock hidden.
#include <cstring>
#include <functional>

#include "app/extra_commands.h"
#include "app/extras.h"
#include "app/play_clock.h"
#include "app/records.h"
#include "tests/app/game_fixture.h"

using testgame::GameTest;
using testgame::readBytes;
using testgame::writeBytes;

namespace {

constexpr const char* STAGE_1 = "Moxbel - Stage 1";

class ClockTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        pf::testUseVirtualClock(true);   // the game's timers and its clock read the virtual time
        start();
    }
    void TearDown() override {
        pf::testUseVirtualClock(false);
        GameTest::TearDown();
    }

    void advance(int ms) { pf::testAdvanceVirtualClock(pf::testVirtualNow() + ms); }

    // A new game's first stage, through the flow's set-up and intro.
    void newGame() {
        setGameState(STATE_NEW_GAME);
        ASSERT_TRUE(tickUntil(STATE_PLAY));
    }

    void command(unsigned id) {
        pf::sendMessage(window, pf::WM_COMMAND, id, 0);
        pf::pumpMessages();
    }

    void takeHint() {
        pf::testQueueMessageBoxAnswer(pf::IDYES);
        command(IDM_HINT);
        ASSERT_EQ(getGameState(), STATE_HINT);
        ASSERT_TRUE(tickUntil(STATE_PLAY));
    }

    // Fills the rest of the picture with the mouse: the last click clears the stage.
    void solveByClicks() {
        const Picture& p = currentPicture();
        for (int row = 0; row < p.height; ++row)
            for (int col = 0; col < p.width; ++col)
                if (inPicture(col, row) && cell(col, row) != p.fillIndex) {
                    pf::sendMessage(window, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(col, row));
                    pf::sendMessage(window, pf::WM_LBUTTONUP, 0, cellPoint(col, row));
                }
        ASSERT_EQ(getGameState(), STATE_STAGE_CLEAR);
    }

    // The clear scene and the stage-end box, answered; the box's text.
    std::string finishStage() {
        pf::testTakeMessageBoxLog();
        pf::testQueueMessageBoxAnswer(pf::IDOK);
        EXPECT_TRUE(tickUntil(STATE_STAGE_SET_UP));
        const auto log = pf::testTakeMessageBoxLog();
        return log.empty() ? "(no box)" : log.back().text;
    }

    bool clockTimerSet() {   // a probe that takes the timer away: the last look of a test
        return pf::killTimer(window, CLOCK_TIMER_ID);
    }
};

TEST_F(ClockTest, TimesAreWholeSecondsWithHoursOnlyWhenNeeded) {
    const struct { long long millis; const char* text; } cases[] = {
        {0, "0:00"}, {999, "0:00"}, {1000, "0:01"}, {59999, "0:59"}, {60000, "1:00"},
        {247000, "4:07"}, {3599999, "59:59"}, {3600000, "1:00:00"}, {3723000, "1:02:03"}, {36000000, "10:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatPlayTime(c.millis), c.text) << c.millis;
}

// The clock runs in play and in the hint scene only; each other moment stops it and it goes on
// afterwards from where it stood.
TEST_F(ClockTest, EachPauseStopsTheClockAndPlayResumesIt) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    EXPECT_EQ(stageMillis(), 0) << "the intro did not count";
    constexpr int PAUSE = 5000;
    const struct {
        const char* what;
        std::function<void()> during;   // opens the pause, lets PAUSE pass, ends it
        bool counts;
    } cases[] = {
        {"play itself", [&] { advance(PAUSE); }, true},
        {"a question box, declined",
         [&] {
             pf::testQueueMessageBoxAnswer(pf::IDNO, [&] { advance(PAUSE); });
             command(IDM_HINT);
         },
         false},
        {"the Options dialog",
         [&] {
             pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
                 advance(PAUSE);
                 pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDCANCEL, 0);
             });
             command(IDM_OPTIONS);
             pf::testSetDialogDriver(nullptr);
         },
         false},
        {"the Extras dialog",
         [&] {
             pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
                 advance(PAUSE);
                 pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDCANCEL, 0);
             });
             command(IDM_EXTRAS);
             pf::testSetDialogDriver(nullptr);
         },
         false},
        {"the game menu, dismissed",
         [&] {
             pf::testQueueMenuChoice(0, [&] { advance(PAUSE); });
             pf::sendMessage(window, pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, pf::makeLParam(2, 2));
             pf::sendMessage(window, pf::WM_LBUTTONUP, 0, pf::makeLParam(2, 2));
         },
         false},
        {"the window minimised",
         [&] {
             pf::sendMessage(window, pf::WM_SYSCOMMAND, pf::SC_MINIMIZE, 0);
             ASSERT_TRUE(pf::isIconic(window));
             advance(PAUSE);
             pf::sendMessage(window, pf::WM_SYSCOMMAND, pf::SC_RESTORE, 0);
             pf::pumpMessages();
             ASSERT_FALSE(pf::isIconic(window));
         },
         false},
        {"the focus elsewhere",
         [&] {
             pf::sendMessage(window, pf::WM_KILLFOCUS, 0, 0);
             advance(PAUSE);
             pf::sendMessage(window, pf::WM_SETFOCUS, 0, 0);
         },
         false},
        {"the stage intro",
         [&] {
             setGameState(STATE_STAGE_INTRO);
             setScenePhase(PHASE_ENTER);
             tick();
             advance(PAUSE);
             ASSERT_TRUE(tickUntil(STATE_PLAY));
         },
         false},
        {"the hint scene",
         [&] {
             pf::testQueueMessageBoxAnswer(pf::IDYES);
             command(IDM_HINT);
             ASSERT_EQ(getGameState(), STATE_HINT);
             tick();
             advance(PAUSE);
             ASSERT_TRUE(tickUntil(STATE_PLAY));
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const long long before = stageMillis();
        advance(1000);
        ASSERT_EQ(stageMillis(), before + 1000) << "running before";
        ASSERT_NO_FATAL_FAILURE(c.during());
        ASSERT_EQ(getGameState(), STATE_PLAY);
        EXPECT_EQ(stageMillis(), before + 1000 + (c.counts ? PAUSE : 0));
        advance(700);
        EXPECT_EQ(stageMillis(), before + 1000 + (c.counts ? PAUSE : 0) + 700) << "running again";
    }
    // The clear scene stops it for good: the stage's record has the time of the last click.
    const long long atClear = stageMillis();
    ASSERT_NO_FATAL_FAILURE(solveByClicks());
    advance(PAUSE);
    tick();
    EXPECT_EQ(stageMillis(), atClear);
    EXPECT_EQ(findRecord(stageRecordKey(0)).bestMillis, atClear);
}

TEST_F(ClockTest, ASaveAndALoadKeepTheTimeAndContinueCountsOn) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    advance(7000);
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    command(IDM_SAVE);
    EXPECT_EQ(readBytes(dir + "/user.dat").size(), 229u) << "user.dat keeps its format";
    advance(3000);
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    command(IDM_LOAD);
    ASSERT_EQ(getGameState(), STATE_STAGE_INTRO);
    EXPECT_EQ(stageMillis(), 7000) << "the saved time is back";
    advance(2000);
    ASSERT_TRUE(tickUntil(STATE_PLAY));
    advance(1500);
    EXPECT_EQ(stageMillis(), 8500);

    // Another run continues the save: the time counts on from it, and the clear keeps it.
    ASSERT_NO_FATAL_FAILURE(restart());
    setGameState(STATE_CONTINUE_GAME);
    tick();
    EXPECT_EQ(stageMillis(), 7000);
    ASSERT_TRUE(tickUntil(STATE_PLAY));
    advance(1000);
    ASSERT_NO_FATAL_FAILURE(solveByClicks());
    tick();
    EXPECT_EQ(findRecord("stage.1").bestMillis, 8000);
}

TEST_F(ClockTest, ASaveWithoutItsTimeNeverMakesABestTime) {
    // A save with no time beside it, or with the time of another stage: the time before the load
    // is unknown, so the clear counts but sets no time.
    const struct { const char* what; const char* timeFile; } cases[] = {
        {"no time file", nullptr},
        {"another stage's time", "stage=6\nmillis=1000\nmeasured=1\nhintsAtStart=0\n"},
        {"a damaged time file", "stage=1\nmillis=ten\nmeasured=1\nhintsAtStart=0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        resetRecords();
        std::filesystem::remove(dir + "/" + RECORDS_FILE_NAME);
        writeBytes(dir + "/user.dat", {0, 0, 2, 0});
        std::filesystem::remove(dir + "/" + STAGE_TIME_FILE_NAME);
        if (c.timeFile)
            writeBytes(dir + "/" + STAGE_TIME_FILE_NAME,
                       std::vector<unsigned char>(c.timeFile, c.timeFile + std::strlen(c.timeFile)));
        ASSERT_NO_FATAL_FAILURE(restart());
        setGameState(STATE_CONTINUE_GAME);
        ASSERT_TRUE(tickUntil(STATE_PLAY));
        EXPECT_EQ(stageMillis(), 0);
        EXPECT_EQ(isStageTimeMeasured(), 0);
        advance(4000);
        ASSERT_NO_FATAL_FAILURE(takeHint());
        ASSERT_NO_FATAL_FAILURE(solveByClicks());
        tick();
        const PuzzleRecord r = findRecord("stage.1");
        EXPECT_TRUE(r.cleared);
        EXPECT_EQ(r.bestMillis, 0);
        EXPECT_EQ(r.fewestHints, 1) << "the hints of the save's game are not this stage's";
    }
}

// Each clear updates the stage's record whether the clock is shown or not; only a faster time is
// a new best; with the clock shown the stage-end box says so, hidden it is as it always was.
TEST_F(ClockTest, AClearWritesANewBestOnlyWhenItIsBetter) {
    for (int shown : {0, 1}) {
        SCOPED_TRACE(shown ? "clock shown" : "clock hidden");
        if (shown) {
            ASSERT_NO_FATAL_FAILURE(restart());
        }
        setShowClock(shown);
        resetRecords();
        std::filesystem::remove(dir + "/" + RECORDS_FILE_NAME);
        const struct { int playMs, hints; const char* line; long long best; int fewest; } rounds[] = {
            {5000, 1, "0:05 — 新記録", 5000, 1},
            {8000, 0, "0:08（最高 0:05）", 5000, 0},
            {5000, 2, "0:05（最高 0:05）", 5000, 0},
            {3400, 2, "0:03 — 新記録", 3400, 0},
        };
        ASSERT_NO_FATAL_FAILURE(newGame());
        for (const auto& r : rounds) {
            SCOPED_TRACE(r.line);
            advance(r.playMs);
            for (int i = 0; i < r.hints; ++i) ASSERT_NO_FATAL_FAILURE(takeHint());
            ASSERT_NO_FATAL_FAILURE(solveByClicks());
            const std::string text = finishStage();
            EXPECT_EQ(text, shown ? std::string("次のステージに移ります\n") + r.line : "次のステージに移ります");
            const PuzzleRecord rec = findRecord("stage.1");
            EXPECT_TRUE(rec.cleared);
            EXPECT_EQ(rec.bestMillis, r.best);
            EXPECT_EQ(rec.fewestHints, r.fewest);
            // The same stage once more, from its set-up.
            setStage(0);
            ASSERT_TRUE(tickUntil(STATE_PLAY));
        }
        resetRecords();
        EXPECT_EQ(loadRecords(), 1);
        EXPECT_EQ(findRecord("stage.1").bestMillis, 3400) << "the file holds it";
        EXPECT_FALSE(findRecord("stage.2").cleared);
    }
}

TEST_F(ClockTest, HiddenTheCaptionIsTheStageAloneAndNoTimerRuns) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    for (int i = 0; i < 30; ++i) {
        advance(100);
        ASSERT_EQ(pf::getWindowText(window), STAGE_1) << i;
    }
    EXPECT_EQ(stageMillis(), 3000) << "the time is kept all the same";
    EXPECT_FALSE(clockTimerSet());
}

// Shown, the caption turns with each second of play, once, and stands while the clock stands.
TEST_F(ClockTest, ShownTheCaptionTurnsOnceASecondOfPlay) {
    setShowClock(1);
    ASSERT_NO_FATAL_FAILURE(newGame());
    EXPECT_EQ(pf::getWindowText(window), "Moxbel - Stage 1 - 0:00");
    std::vector<std::pair<long long, std::string>> changes;
    auto watch = [&](int ms) {
        for (int waited = 0; waited < ms; waited += 20) {
            advance(20);
            const std::string caption = pf::getWindowText(window);
            if (changes.empty() || changes.back().second != caption) changes.push_back({stageMillis(), caption});
        }
    };
    watch(3100);
    // A box stops the clock and the caption with it; the seconds go on from there.
    pf::testQueueMessageBoxAnswer(pf::IDNO, [&] {
        advance(5000);
        EXPECT_EQ(pf::getWindowText(window), "Moxbel - Stage 1 - 0:03");
    });
    command(IDM_SAVE);
    watch(2000);
    const std::vector<std::string> expected = {"Moxbel - Stage 1 - 0:00", "Moxbel - Stage 1 - 0:01",
                                               "Moxbel - Stage 1 - 0:02", "Moxbel - Stage 1 - 0:03",
                                               "Moxbel - Stage 1 - 0:04", "Moxbel - Stage 1 - 0:05"};
    ASSERT_EQ(changes.size(), expected.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].second, expected[i]);
        // Seen at the first look after its second began (looks are 20 ms apart).
        if (i > 0) {
            EXPECT_LT(changes[i].first % 1000, 40) << changes[i].second << " at " << changes[i].first;
        }
    }
    EXPECT_TRUE(clockTimerSet());
}

TEST_F(ClockTest, ALongStageShowsItsHours) {
    setShowClock(1);
    writeBytes(dir + "/user.dat", {0, 0, 0, 0});
    const std::string time = "stage=1\nmillis=3722400\nmeasured=1\nhintsAtStart=0\n";
    writeBytes(dir + "/" + STAGE_TIME_FILE_NAME, {time.begin(), time.end()});
    setGameState(STATE_CONTINUE_GAME);
    ASSERT_TRUE(tickUntil(STATE_PLAY));
    EXPECT_EQ(pf::getWindowText(window), "Moxbel - Stage 1 - 1:02:02");
    advance(700);
    EXPECT_EQ(pf::getWindowText(window), "Moxbel - Stage 1 - 1:02:03");
}

TEST_F(ClockTest, TheExtrasDialogShowsAndHidesTheClock) {
    ASSERT_NO_FATAL_FAILURE(newGame());
    advance(2500);
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
            EXPECT_EQ(pf::isDlgButtonChecked(dlg, IDC_SHOW_CLOCK), unsigned(1 - on));
            pf::checkDlgButton(dlg, IDC_SHOW_CLOCK, on);
            pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
        });
        command(IDM_EXTRAS);
        EXPECT_EQ(isShowClockOn(), on);
        EXPECT_EQ(pf::getWindowText(window), on ? "Moxbel - Stage 1 - 0:02" : STAGE_1);
        const auto ini = readBytes(dir + "/" + EXTRAS_FILE_NAME);
        const std::string text(ini.begin(), ini.end());
        EXPECT_NE(text.find(on ? "showClock=1" : "showClock=0"), std::string::npos) << text;
    }
    pf::testSetDialogDriver(nullptr);
    advance(2000);
    EXPECT_EQ(pf::getWindowText(window), STAGE_1);
    EXPECT_FALSE(clockTimerSet());
}

}  // namespace
