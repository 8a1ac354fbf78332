// The resting game timer changes nothing a player can see. One whole game is played on a virtual
// clock through the real window procedure (the opening, the title menu, the Options dialog with
// ticks inside it, keys held and tapped, mouse clicks, focus changes, the end of a tune, Hint,
// Save and Load boxes, all twenty stages, the ending and the finished state) with the timer
// ticking all the time, and its input messages are recorded with their times. The recording is
// then replayed twice, with the timer free to rest and without: each run samples the game state
// and a hash of the screen (pixels and colours) after every tick instant and every input, and logs
// every MCI command and message box; all three runs must agree.
#include <functional>
#include <map>
#include <string_view>

#include "tests/app/game_fixture.h"
#include "tests/support/mci_recorder.h"

using testgame::GameTest;

namespace {

constexpr int kTick = 100;

struct Action {
    std::int64_t at;
    enum Kind { Send, TuneEnds, QueueAnswer } kind;
    unsigned msg;
    pf::WPARAM wp;
    pf::LPARAM lp;
};

struct Sample {
    std::int64_t at;
    int state, phase;
    std::size_t screen;
    bool operator==(const Sample& o) const {
        return at == o.at && state == o.state && phase == o.phase && screen == o.screen;
    }
    friend void PrintTo(const Sample& s, std::ostream* os) {
        *os << s.at << " ms: state " << s.state << ", phase " << s.phase << ", screen " << std::hex << s.screen << std::dec;
    }
};

struct Trace {
    std::vector<Sample> samples;
    std::vector<std::string> mci;     // each with its time
    std::vector<std::string> boxes;
    std::map<int, int> restingByState;   // samples taken while the timer rested, by state
    int ticks = 0;
};

std::size_t screenHash() {
    int sw = 0, sh = 0, stride = 0;
    gmlGetScreenSize(&sw, &sh);
    const std::uint8_t* pixels = gmlScreenPixels(&stride);
    auto hash = [](const void* p, std::size_t n) {
        return std::hash<std::string_view>()(std::string_view(static_cast<const char*>(p), n));
    };
    std::size_t h = hash(gmlScreenColors(), 256 * sizeof(std::uint32_t));
    if (pixels) h = h * 31 + hash(pixels, static_cast<std::size_t>(stride) * sh);
    return h * 31 + (static_cast<std::size_t>(sw) << 20 | static_cast<std::size_t>(sh));
}

class IdleReplayTest : public GameTest {
protected:
    Trace trace;
    testsupport::MciRecorder mci{testsupport::MciRecorder::LATER};
    std::vector<Action> recording;
    std::int64_t recordingEnd = 0;
    bool recordingRun = false;

    void TearDown() override {
        pf::testUseVirtualClock(false);
        GameTest::TearDown();
    }

    std::int64_t now() const { return pf::testVirtualNow(); }

    void sample() {
        trace.samples.push_back({now(), getGameState(), getScenePhase(), screenHash()});
        if (pf::testTimerResting(window, GAME_TIMER_ID)) trace.restingByState[getGameState()] += 1;
    }

    // Advances the clock to `t`, sampling just after each tick instant on the way.
    std::int64_t nextSample = kTick + 1;
    void advanceTo(std::int64_t t) {
        for (; nextSample <= t; nextSample += kTick) {
            pf::testAdvanceVirtualClock(nextSample);
            sample();
        }
        pf::testAdvanceVirtualClock(t);
    }

    void perform(const Action& a) {
        switch (a.kind) {
            case Action::Send: pf::sendMessage(window, a.msg, a.wp, a.lp); break;
            case Action::TuneEnds: {   // as the music device posts it; device ids differ between runs
                std::string alias = "GML_MIDIOUT" + std::to_string(a.wp);
                pf::postMessage(window, pf::MM_MCINOTIFY, pf::MCI_NOTIFY_SUCCESSFUL,
                                static_cast<pf::LPARAM>(pf::mciGetDeviceID(alias.c_str())));
                break;
            }
            case Action::QueueAnswer: pf::testQueueMessageBoxAnswer(static_cast<int>(a.wp)); break;
        }
        pf::pumpMessages();   // the commands that shortcut keys and menus post
        sample();
    }

    // The player's side of the recording run: each input at the current time, never on a tick
    // instant (where the order of a tick and an input would be a matter of chance).
    void act(Action::Kind kind, unsigned msg, pf::WPARAM wp = 0, pf::LPARAM lp = 0) {
        if (now() % kTick == 0) advanceTo(now() + 1);
        Action a{now(), kind, msg, wp, lp};
        recording.push_back(a);
        perform(a);
    }
    void wait(int ms) { advanceTo(now() + ms); }
    void send(unsigned msg, pf::WPARAM wp = 0, pf::LPARAM lp = 0) { act(Action::Send, msg, wp, lp); }
    void answerNextBox(int answer) { act(Action::QueueAnswer, 0, static_cast<pf::WPARAM>(answer)); }
    // A key pressed and released 12 ms later, well inside one tick.
    void tap(unsigned vk) {
        wait(37);
        send(pf::WM_KEYDOWN, vk);
        wait(12);
        send(pf::WM_KEYUP, vk);
        wait(251);
    }
    // A key held for `ms`, with auto-repeat key-downs every `repeatMs` (0: none, as for a
    // player who turned auto-repeat off).
    void hold(unsigned vk, int ms, int repeatMs) {
        send(pf::WM_KEYDOWN, vk);
        int held = 0;
        for (; repeatMs && held + repeatMs < ms; held += repeatMs) {
            wait(repeatMs);
            send(pf::WM_KEYDOWN, vk);
        }
        wait(ms - held);
        send(pf::WM_KEYUP, vk);
    }
    bool waitFor(int state, int budgetMs = 60000) {
        for (int t = 0; t < budgetMs && getGameState() != state; t += kTick) wait(kTick);
        return getGameState() == state;
    }
    void click(int col, int row) {
        int a = 0, b = 0, cw = 16, ch = 16, sw = 0, sh = 0, ox = 0, oy = 0;
        getClueDepth(&a, &b);
        gmlGetCharacterSize(CHR_BOARD, &cw, &ch);
        gmlGetScreenSize(&sw, &sh);
        const int columns = sw / cw - a, rows = sh / ch - b;
        getBoardOrigin(&ox, &oy);
        if (col < ox || col >= ox + columns)
            send(pf::WM_HSCROLL, pf::SB_THUMBPOSITION | (std::max(0, col - columns / 2) << 16));
        if (row < oy || row >= oy + rows)
            send(pf::WM_VSCROLL, pf::SB_THUMBPOSITION | (std::max(0, row - rows / 2) << 16));
        wait(3);
        send(pf::WM_LBUTTONDOWN, pf::MK_LBUTTON, cellPoint(col, row));
        wait(4);
        send(pf::WM_LBUTTONUP, 0, cellPoint(col, row));
    }

    void playTheGame() {
        ASSERT_TRUE(waitFor(STATE_TITLE_MENU));
        wait(3000);                          // the menu, nobody at the keys
        for (int i = 0; i < 3; ++i) tap(pf::VK_DOWN);
        tap(pf::VK_SPACE);                   // Options: the dialog ticks inside
        wait(2000);
        send(pf::WM_MOUSEMOVE, 0, pf::makeLParam(300, 10));   // over no button: none is selected
        tap(pf::VK_DOWN);
        tap(pf::VK_SPACE);                   // Start
        for (int stage = 0; stage < STAGE_COUNT; ++stage) {
            ASSERT_TRUE(waitFor(STATE_PLAY)) << stage << " state " << getGameState() << " at " << now() << " samples " << trace.samples.size();
            if (stage == 0) {
                wait(5000);
                hold(pf::VK_RIGHT, 450, 33);   // the cursor's repeat
                wait(1000);
                hold(pf::VK_DOWN, 520, 0);
                wait(1000);
                tap(pf::VK_SPACE);           // fill and blank again, mark and blank again
                tap(pf::VK_SPACE);
                tap(pf::VK_SHIFT);
                tap(pf::VK_SHIFT);
                send(pf::WM_KILLFOCUS);
                wait(700);
                send(pf::WM_SETFOCUS);
                wait(1500);
                // The thinking tune ends and starts again.
                act(Action::TuneEnds, 0, TRACK_THINKING);
                wait(2000);
            }
            if (stage == 1) {
                answerNextBox(pf::IDYES);
                tap(pf::VK_F3);              // hint: the box, then the hint scene
                ASSERT_TRUE(waitFor(STATE_PLAY));
                wait(1000);
                tap(pf::VK_F6);              // Options during play
                wait(1000);
                answerNextBox(pf::IDYES);
                tap(pf::VK_F4);              // save
                wait(1000);
                answerNextBox(pf::IDYES);
                tap(pf::VK_F5);              // load: the stage intro again
                ASSERT_TRUE(waitFor(STATE_PLAY));
                wait(3000);
            }
            const Picture& p = currentPicture();
            const int w = p.width, h = p.height;
            std::vector<std::pair<int, int>> cells;
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    if (inPicture(col, row) && cell(col, row) != p.fillIndex) cells.push_back({col, row});
            ASSERT_FALSE(cells.empty()) << stage;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                if (i + 1 == cells.size()) answerNextBox(pf::IDOK);   // the stage-end box
                click(cells[i].first, cells[i].second);
                wait(i % 10 == 9 ? 150 : 20);
            }
            ASSERT_TRUE(waitFor(stage + 1 < STAGE_COUNT ? STATE_STAGE_SET_UP : STATE_ENDING_PREP, 30000)) << stage;
        }
        ASSERT_TRUE(waitFor(STATE_FINISHED, 600000));
        wait(5000);
        recordingEnd = now();
    }

    void replay() {
        for (const Action& a : recording) {
            advanceTo(a.at);
            perform(a);
        }
        advanceTo(recordingEnd);
    }

    // One run from start-up; `player` gives the inputs.
    Trace run(bool mayRest, const std::function<void()>& player) {
        endGame();
        std::error_code ec;
        std::filesystem::remove(testgame::dataFile(dir, "user.dat"), ec);
        std::filesystem::remove(testgame::dataFile(dir, "option.dat"), ec);
        clearPlatformTestHooks();
        trace = Trace{};
        nextSample = kTick + 1;
        pf::testUseVirtualClock(true);
        openWindow();
        pf::testSetDeviceProbes(0, 0);
        mci.commands.clear();
        mci.install([this](const std::string& command) { return std::to_string(now()) + " " + command; });
        pf::testSetDialogDriver([this](pf::HWND dlg, const char*) {
            wait(1500);   // the dialog stays open for a while: the game ticks under it
            pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
        });
        EXPECT_EQ(startGame(), 1);
        if (!mayRest) pf::setTimerIdleCheck(window, GAME_TIMER_ID, nullptr);
        player();
        for (const auto& box : pf::testTakeMessageBoxLog())
            trace.boxes.push_back(box.caption + ": " + box.text);
        pf::testSetMciHook(nullptr);
        trace.mci = std::move(mci.commands);
        pf::testSetDialogDriver(nullptr);
        return trace;
    }
};

}  // namespace

TEST_F(IdleReplayTest, AWholeGameLooksAndSoundsTheSameWhetherTheTimerRestsOrNot) {
    Trace recorded = run(false, [this] { playTheGame(); });
    if (HasFatalFailure()) return;
    ASSERT_EQ(recorded.restingByState.size(), 0u) << "a timer without an idle check never rests";
    ASSERT_GT(recording.size(), 1000u);
    ASSERT_GT(recorded.samples.back().at, 4 * 60 * 1000) << "minutes of game time";
    EXPECT_EQ(recorded.samples.back().state, STATE_FINISHED);

    Trace steady = run(false, [this] { replay(); });
    Trace resting = run(true, [this] { replay(); });
    for (const Trace* t : {&steady, &resting}) {
        const char* which = t == &steady ? "ticking throughout" : "resting when idle";
        for (std::size_t i = 0; i < std::min(t->samples.size(), recorded.samples.size()); ++i) {
            const Sample& a = recorded.samples[i];
            const Sample& b = t->samples[i];
            ASSERT_EQ(a, b) << which << ": sample " << i;
        }
        ASSERT_EQ(t->samples.size(), recorded.samples.size()) << which;
        for (std::size_t i = 0; i < std::min(t->mci.size(), recorded.mci.size()); ++i)
            ASSERT_EQ(t->mci[i], recorded.mci[i]) << which << ": MCI command " << i;
        EXPECT_EQ(t->mci.size(), recorded.mci.size()) << which;
        EXPECT_EQ(t->boxes, recorded.boxes) << which;
    }
    EXPECT_GT(recorded.mci.size(), 20u);
    EXPECT_GE(recorded.boxes.size(), 22u) << "hint, save, load and twenty stage ends";

    // It did rest: at the title menu, in play, under the Options dialog and once finished.
    for (int state : {int(STATE_TITLE_MENU), int(STATE_PLAY), int(STATE_OPTIONS_OPEN), int(STATE_FINISHED)})
        EXPECT_GT(resting.restingByState[state], 5) << "state " << state;
}
