// The stage clock, its file and the caption that shows it.
#include "app/play_clock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/clock_texts.h"
#include "app/library_play.h"
#include "app/extras.h"
#include "app/flow.h"
#include "app/records.h"
#include "app/settings.h"
#include "app/shell.h"
#include "platform/win.h"
#include "puzzle/picture.h"
#include "puzzle/progress.h"

namespace {

constexpr long long MILLIS_PER_SECOND = 1000;
// The caption's timer fires this long after the second turns, so that a timer a little early
// still finds the new second.
constexpr long long CAPTION_TICK_SLACK_MS = 5;
constexpr std::size_t MAX_TIME_FILE_BYTES = 4096;
constexpr unsigned HINT_COUNT_MASK = 0xFFFF;

struct ClockState {
    int stage = -1;             // the stage whose time this is
    long long millis = 0;       // time in play up to `since`
    long long since = 0;        // when `millis` was last brought up to date
    bool running = false;
    bool measured = true;
    unsigned hintsAtStart = 0;  // the game's hint count when the stage began
    bool focused = true;        // until the window hears otherwise
    bool captionTimer = false;
    // The last clear, for the stage-end box.
    bool cleared = false;
    long long clearMillis = 0;
    bool newBest = false;
    long long oldBest = 0;
};
ClockState clock;

void bringUpToDate() {
    const long long now = pf::monotonicMillis();
    if (clock.running) clock.millis += now - clock.since;
    clock.since = now;
}

bool shouldRun() {
    const int s = getGameState();
    if (s != STATE_PLAY && s != STATE_HINT) return false;
    pf::HWND w = getMainWindow();
    return w && clock.focused && !pf::isIconic(w) && !isPopupOpen();
}

bool stageOnScreen() {
    const int s = getGameState();
    // A puzzle of the library is no stage: its caption is its own title.
    return s >= STATE_STAGE_SET_UP && s <= STATE_STAGE_END && clock.stage >= 0 && isPuzzleLoaded() &&
           !isLibraryPlay();
}

void setCaption(const std::string& text) {
    pf::HWND w = getMainWindow();
    if (w && pf::getWindowText(w) != text) pf::setWindowText(w, text.c_str());
}

void showClockCaption() {
    if (!isShowClockOn() || !stageOnScreen()) return;
    char caption[96];
    std::snprintf(caption, sizeof caption, CLOCK_CAPTION_FORMAT, GAME_TITLE, clock.stage + 1,
                  formatPlayTime(clock.millis).c_str());
    setCaption(caption);
}

// Fires just after the clock's next whole second.
void armCaptionTimer() {
    const long long delay = MILLIS_PER_SECOND - clock.millis % MILLIS_PER_SECOND + CAPTION_TICK_SLACK_MS;
    clock.captionTimer = pf::setTimer(getMainWindow(), CLOCK_TIMER_ID, static_cast<unsigned>(delay));
}

void stopCaptionTimer() {
    if (!clock.captionTimer) return;
    pf::killTimer(getMainWindow(), CLOCK_TIMER_ID);
    clock.captionTimer = false;
}

bool parseNumber(const std::string& text, long long* out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < 0) return false;
    *out = v;
    return true;
}

std::string timeFilePath() { return dataFilePath(STAGE_TIME_FILE_NAME); }

int saveStageTime() {
    bringUpToDate();
    // A stage set up just before the save (closing as the stage ends) has had no time yet.
    const bool ours = clock.stage == getStage();
    char text[256];
    std::snprintf(text, sizeof text,
                  "# Moxbel: time played on the saved stage (milliseconds)\nstage=%d\nmillis=%lld\nmeasured=%d\n"
                  "hintsAtStart=%u\n",
                  getStage() + 1, ours ? clock.millis : 0LL, ours && !clock.measured ? 0 : 1,
                  ours ? clock.hintsAtStart : getHintCount());
    return pf::writeFileAtomic(timeFilePath().c_str(), text, std::strlen(text)) ? 1 : 0;
}

// The file's fields for the stage just loaded; without a file that matches, the time before the
// load is unknown and the hints are counted from here.
void loadStageTime() {
    clock.stage = getStage();
    clock.millis = 0;
    clock.measured = false;
    clock.hintsAtStart = getHintCount();
    std::vector<std::uint8_t> bytes;
    if (pf::readRegularFile(timeFilePath().c_str(), MAX_TIME_FILE_BYTES, bytes) != pf::FileRead::Ok) return;
    const std::string text(bytes.begin(), bytes.end());
    long long stage = -1, millis = -1, measured = -1, hints = -1;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const auto eq = line.find('=');
        if (eq == std::string::npos || line[0] == '#') continue;
        const std::string name = line.substr(0, eq);
        long long v = 0;
        if (!parseNumber(line.substr(eq + 1), &v)) return;   // damaged: as if there were no file
        if (name == "stage") stage = v;
        else if (name == "millis") millis = v;
        else if (name == "measured") measured = v;
        else if (name == "hintsAtStart") hints = v;
    }
    if (stage != getStage() + 1 || millis < 0 || hints < 0 || hints > HINT_COUNT_MASK) return;
    clock.millis = millis;
    clock.measured = measured != 0;
    clock.hintsAtStart = static_cast<unsigned>(hints);
}

}  // namespace

std::string formatPlayTime(long long millis) {
    const long long seconds = (millis < 0 ? 0 : millis) / MILLIS_PER_SECOND;
    const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    char text[40];
    if (h > 0) std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
    else std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
    return text;
}

void startStageClock() {
    bringUpToDate();
    clock.stage = getStage();
    clock.millis = 0;
    clock.measured = true;
    clock.hintsAtStart = getHintCount();
    noteClockEvent();
}

void noteClockEvent() {
    bringUpToDate();
    clock.running = shouldRun();
    // The timer stops whenever the clock does, so one that is set still keeps to its seconds.
    const bool wantTimer = clock.running && isShowClockOn();
    if (wantTimer && !clock.captionTimer) armCaptionTimer();
    if (!wantTimer) stopCaptionTimer();
    showClockCaption();
}

void clockShownChanged() {
    if (!isShowClockOn() && stageOnScreen()) {
        char caption[64];
        std::snprintf(caption, sizeof caption, "%s - Stage %d", GAME_TITLE, clock.stage + 1);
        setCaption(caption);
    }
    noteClockEvent();
}

void noteClockFocus(bool focused) {
    clock.focused = focused;
    noteClockEvent();
}

long long stageMillis() {
    bringUpToDate();
    return clock.millis;
}

int isStageTimeMeasured() { return clock.measured ? 1 : 0; }

int stageHintsUsed() { return static_cast<int>((getHintCount() - clock.hintsAtStart) & HINT_COUNT_MASK); }

int onClockTimer(unsigned timerId) {
    if ((timerId & 0xFFFF) != CLOCK_TIMER_ID) return 0;
    bringUpToDate();
    if (clock.running && isShowClockOn()) {
        showClockCaption();
        armCaptionTimer();
    } else {   // a last tick of a timer no longer wanted
        pf::killTimer(getMainWindow(), CLOCK_TIMER_ID);
        clock.captionTimer = false;
    }
    return 1;
}

int saveProgressAndTime() {
    if (!saveProgress()) return 0;
    saveStageTime();
    return 1;
}

int loadProgressAndTime() {
    if (!loadProgress()) return 0;
    bringUpToDate();
    loadStageTime();
    noteClockEvent();
    return 1;
}

void recordStageClear() {
    const long long millis = stageMillis();
    const std::string key = stageRecordKey(clock.stage);
    clock.cleared = true;
    clock.clearMillis = millis;
    clock.oldBest = findRecord(key).bestMillis;
    int newBest = 0;
    recordClear(key, clock.measured ? millis : 0, stageHintsUsed(), &newBest);
    clock.newBest = newBest != 0;
}

std::string stageEndClockLine() {
    if (!isShowClockOn() || !clock.cleared) return "";
    const std::string time = formatPlayTime(clock.clearMillis);
    char line[128];
    if (clock.newBest) std::snprintf(line, sizeof line, pf::tr(CLOCK_NEW_BEST_FORMAT), time.c_str());
    else if (clock.oldBest > 0)
        std::snprintf(line, sizeof line, pf::tr(CLOCK_OLD_BEST_FORMAT), time.c_str(), formatPlayTime(clock.oldBest).c_str());
    else return time;
    return line;
}

void resetPlayClock() { clock = ClockState{}; }
