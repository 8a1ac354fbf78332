// Window timers. A due Qt timer calls the procedure with WM_TIMER at once, so an idle game wakes
// once a tick and makes no other system call. But Qt never fires a timer again while its own
// handler runs, and a message box or dialog opened inside a WM_TIMER runs a nested loop there:
// when such a loop is about to wait, each timer whose tick is on the stack is moved to a fresh Qt
// timer, so the ticks go on inside the box (and reach the procedure again, as on Windows).
// Killing or resetting a timer bumps its generation, which tells a stale entry from a live one.
//
// A timer may have an idle check: after a tick, when the check says the next tick could change
// nothing, the timer rests (no Qt timer, no wake-up) until a message reaches its window's
// procedure. It then comes back on its own grid (the instants it was set to fire at), so the
// ticks that do happen come exactly when they would have come without the rest.
//
// Tests can run the timers on a virtual clock: no Qt timer then, the test advances the time and
// the due ticks are delivered in order, through the same path.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QTimerEvent>
#include <algorithm>
#include <chrono>
#include <map>
#include <vector>
#include "platform/pf_internal.h"

namespace pf {

class TimerHost;

namespace {
std::uint64_t nextGeneration = 1;

bool virtualClock = false;
std::int64_t virtualNow = 0;
std::vector<TimerHost*> hosts;   // for the virtual clock: every host that has timers

std::int64_t nowMs() {
    if (virtualClock) return virtualNow;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct TickTimer {
    int qtTimerId = 0;        // 0 while resting (and always on the virtual clock)
    int periodMs = 0;
    std::uint64_t generation = 0;
    std::int64_t anchorMs = 0;   // when it was set: its ticks fall on anchor + k * period
    bool aligning = false;       // the Qt timer runs to the next grid instant, then periodically
    bool resting = false;
    std::int64_t dueMs = 0;      // virtual clock: the next tick, unless resting
    bool (*idleCheck)() = nullptr;
};

// The ticks being delivered, innermost last. A host whose window goes during its tick is
// cleared here by killAllTimers (no weak pointer made on every tick).
struct Delivery {
    TimerHost* host;
    unsigned id;
    std::uint64_t generation;
    bool moved;
};
std::vector<Delivery> deliveries;
bool watchingNestedLoops = false;

void moveTimersOfTicksOnTheStack();

void watchNestedLoops() {
    if (watchingNestedLoops) return;
    QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
    if (!d) return;
    QObject::connect(d, &QAbstractEventDispatcher::aboutToBlock, moveTimersOfTicksOnTheStack);
    watchingNestedLoops = true;
}

// The first grid instant after now.
std::int64_t nextOnGrid(const TickTimer& t) {
    std::int64_t now = nowMs();
    if (now < t.anchorMs) return t.anchorMs;
    return t.anchorMs + ((now - t.anchorMs) / t.periodMs + 1) * t.periodMs;
}
}  // namespace

class TimerHost : public QObject {
public:
    explicit TimerHost(Window* w) : win(w) {}
    Window* win;
    std::map<unsigned, TickTimer> entries;

    // Runs the timer from now to its next grid instant, then at its period.
    void startOnGrid(TickTimer& t) {
        if (t.qtTimerId) killTimer(t.qtTimerId);
        t.qtTimerId = 0;
        std::int64_t due = nextOnGrid(t);
        if (virtualClock) {
            t.dueMs = due;
            return;
        }
        int delay = static_cast<int>(std::max<std::int64_t>(0, due - nowMs()));
        t.aligning = delay != t.periodMs;
        t.qtTimerId = startTimer(t.aligning ? delay : t.periodMs, Qt::PreciseTimer);
    }

    void rest(TickTimer& t) {
        if (t.resting) return;
        if (t.qtTimerId) killTimer(t.qtTimerId);
        t.qtTimerId = 0;
        t.resting = true;
    }

    void wake(TickTimer& t) {
        if (!t.resting) return;
        t.resting = false;
        startOnGrid(t);
    }

    void wakeAll() {
        for (auto& [id, t] : entries) wake(t);
    }

    void moveToFreshTimer(unsigned id, std::uint64_t generation) {
        auto it = entries.find(id);
        if (it == entries.end() || it->second.generation != generation || it->second.resting) return;
        startOnGrid(it->second);
    }

    // Calls the procedure with one tick of timer `id`; afterwards the timer rests if its idle
    // check says so, or runs again if a nested tick had let it rest.
    void deliver(unsigned id, std::uint64_t generation) {
        deliveries.push_back({this, id, generation, false});
        sendMessage(win, WM_TIMER, id, 0);
        bool hostLive = deliveries.back().host != nullptr;
        deliveries.pop_back();
        if (!hostLive) return;   // the window went during its tick
        auto it = entries.find(id);
        if (it == entries.end() || it->second.generation != generation) return;
        TickTimer& t = it->second;
        if (t.idleCheck && t.idleCheck()) rest(t);
        else wake(t);
    }

protected:
    void timerEvent(QTimerEvent* e) override {
        for (auto& [id, entry] : entries) {
            if (entry.qtTimerId != e->timerId()) continue;
            if (!isLive(win)) return;
            if (entry.aligning) {   // on the grid now: from here on at the period
                killTimer(entry.qtTimerId);
                entry.qtTimerId = startTimer(entry.periodMs, Qt::PreciseTimer);
                entry.aligning = false;
            }
            unsigned tickId = id;   // the procedure may kill or reset this timer: copy what we need
            deliver(tickId, entry.generation);
            return;
        }
    }
};

namespace {
void moveTimersOfTicksOnTheStack() {
    for (Delivery& d : deliveries) {
        if (d.moved || !d.host) continue;
        d.moved = true;
        d.host->moveToFreshTimer(d.id, d.generation);
    }
}
}  // namespace

bool setTimer(HWND w, unsigned id, unsigned periodMs) {
    if (!isLive(w) || w->kind == WindowKind::Control) return false;
    watchNestedLoops();
    if (!w->timers) {
        w->timers = new TimerHost(w);
        hosts.push_back(w->timers);
    }
    TimerHost* host = w->timers;
    bool (*idleCheck)() = nullptr;
    auto it = host->entries.find(id);
    if (it != host->entries.end()) {
        if (it->second.qtTimerId) host->killTimer(it->second.qtTimerId);
        idleCheck = it->second.idleCheck;
    }
    TickTimer t;
    t.periodMs = static_cast<int>(std::max(1u, periodMs));
    t.generation = nextGeneration++;
    t.anchorMs = nowMs();
    t.idleCheck = idleCheck;
    if (virtualClock) {
        t.dueMs = t.anchorMs + t.periodMs;
    } else {
        t.qtTimerId = host->startTimer(t.periodMs, Qt::PreciseTimer);
        if (!t.qtTimerId) {
            host->entries.erase(id);
            return false;
        }
    }
    host->entries[id] = t;
    return true;
}

bool killTimer(HWND w, unsigned id) {
    if (!isLive(w) || !w->timers) return false;
    TimerHost* host = w->timers;
    auto it = host->entries.find(id);
    if (it == host->entries.end()) return false;
    if (it->second.qtTimerId) host->killTimer(it->second.qtTimerId);
    host->entries.erase(it);
    return true;
}

bool setTimerIdleCheck(HWND w, unsigned id, bool (*idleCheck)()) {
    if (!isLive(w) || !w->timers) return false;
    auto it = w->timers->entries.find(id);
    if (it == w->timers->entries.end()) return false;
    it->second.idleCheck = idleCheck;
    if (!idleCheck) w->timers->wake(it->second);
    return true;
}

void wakeTimers(HWND w) {
    if (isLive(w) && w->timers) w->timers->wakeAll();
}

void noteWindowMessage(Window* w, unsigned msg) {
    if (w->timers && msg != WM_TIMER && msg != WM_PAINT) w->timers->wakeAll();
}

void killAllTimers(Window* w) {
    if (!w->timers) return;
    for (Delivery& d : deliveries)
        if (d.host == w->timers) d.host = nullptr;
    for (auto& [id, entry] : w->timers->entries)
        if (entry.qtTimerId) w->timers->killTimer(entry.qtTimerId);
    w->timers->entries.clear();
    w->timers->win = nullptr;
    hosts.erase(std::remove(hosts.begin(), hosts.end(), w->timers), hosts.end());
    w->timers->deleteLater();
    w->timers = nullptr;
}

std::int64_t tickCountMs() { return nowMs(); }

bool testTimerResting(HWND w, unsigned id) {
    if (!isLive(w) || !w->timers) return false;
    auto it = w->timers->entries.find(id);
    return it != w->timers->entries.end() && it->second.resting;
}

void testUseVirtualClock(bool on) {
    virtualClock = on;
    virtualNow = 0;
}

std::int64_t testVirtualNow() { return virtualNow; }

std::int64_t monotonicMillis() { return nowMs(); }

void testAdvanceVirtualClock(std::int64_t toMs) {
    for (;;) {
        TimerHost* host = nullptr;
        unsigned id = 0;
        std::int64_t due = 0;
        for (TimerHost* h : hosts)
            for (auto& [tid, t] : h->entries)
                if (!t.resting && t.dueMs <= toMs && (!host || t.dueMs < due)) {
                    host = h;
                    id = tid;
                    due = t.dueMs;
                }
        if (!host) break;
        TickTimer& t = host->entries[id];
        virtualNow = std::max(virtualNow, due);
        t.dueMs = due + t.periodMs;   // rescheduled before the call, as a periodic timer is
        if (host->win && isLive(host->win)) host->deliver(id, t.generation);
    }
    virtualNow = std::max(virtualNow, toMs);
}

}  // namespace pf
