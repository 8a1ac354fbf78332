// Window timers. A due Qt timer calls the procedure with WM_TIMER at once, so an idle game wakes
// once a tick and makes no other system call. But Qt never fires a timer again while its own
// handler runs, and a message box or dialog opened inside a WM_TIMER runs a nested loop there:
// when such a loop is about to wait, each timer whose tick is on the stack is moved to a fresh Qt
// timer, so the ticks go on inside the box (and reach the procedure again, as on Windows).
// Killing or resetting a timer bumps its generation, which tells a stale entry from a live one.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QObject>
#include <QTimerEvent>
#include <map>
#include <vector>
#include "platform/pf_internal.h"

namespace pf {

class TimerHost;

namespace {
std::uint64_t nextGeneration = 1;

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
}  // namespace

class TimerHost : public QObject {
public:
    explicit TimerHost(Window* w) : win(w) {}
    Window* win;
    std::map<unsigned, TimerEntry> entries;

    void moveToFreshTimer(unsigned id, std::uint64_t generation) {
        auto it = entries.find(id);
        if (it == entries.end() || it->second.generation != generation) return;
        killTimer(it->second.qtTimerId);
        it->second.qtTimerId = startTimer(it->second.periodMs, Qt::PreciseTimer);
    }

protected:
    void timerEvent(QTimerEvent* e) override {
        for (auto& [id, entry] : entries) {
            if (entry.qtTimerId != e->timerId()) continue;
            if (!isLive(win)) return;
            unsigned tickId = id;   // the procedure may kill or reset this timer: copy what we need
            deliveries.push_back({this, tickId, entry.generation, false});
            sendMessage(win, WM_TIMER, tickId, 0);
            deliveries.pop_back();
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
    if (!w->timers) w->timers = new TimerHost(w);
    TimerHost* host = w->timers;
    auto it = host->entries.find(id);
    if (it != host->entries.end()) host->killTimer(it->second.qtTimerId);
    int period = static_cast<int>(std::max(1u, periodMs));
    int qtId = host->startTimer(period, Qt::PreciseTimer);
    if (!qtId) {
        host->entries.erase(id);
        return false;
    }
    host->entries[id] = TimerEntry{qtId, period, nextGeneration++};
    return true;
}

bool killTimer(HWND w, unsigned id) {
    if (!isLive(w) || !w->timers) return false;
    TimerHost* host = w->timers;
    auto it = host->entries.find(id);
    if (it == host->entries.end()) return false;
    host->killTimer(it->second.qtTimerId);
    host->entries.erase(it);
    return true;
}

void killAllTimers(Window* w) {
    if (!w->timers) return;
    for (Delivery& d : deliveries)
        if (d.host == w->timers) d.host = nullptr;
    for (auto& [id, entry] : w->timers->entries) w->timers->killTimer(entry.qtTimerId);
    w->timers->entries.clear();
    w->timers->win = nullptr;
    w->timers->deleteLater();
    w->timers = nullptr;
}

}  // namespace pf
