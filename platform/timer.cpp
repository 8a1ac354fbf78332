// Window timers. Qt never re-enters a timer whose own handler is still running, so a message box
// opened inside a WM_TIMER would stop that timer until the box closed. So the Qt timer only posts
// one pending tick (Windows never queues more than one WM_TIMER per timer); the tick, delivered by
// whichever loop runs, calls the procedure. Killing or resetting a timer bumps its generation, so
// a tick still queued for the old timer is dropped.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimerEvent>
#include <map>
#include "platform/pf_internal.h"

namespace pf {
namespace {
const QEvent::Type tickEvent = static_cast<QEvent::Type>(QEvent::User + 111);
std::uint64_t nextGeneration = 1;

struct Tick : QEvent {
    Tick(unsigned id, std::uint64_t gen) : QEvent(tickEvent), id(id), generation(gen) {}
    unsigned id;
    std::uint64_t generation;
};
}  // namespace

class TimerHost : public QObject {
public:
    explicit TimerHost(Window* w) : win(w) {}
    Window* win;
    std::map<unsigned, TimerEntry> entries;

protected:
    void timerEvent(QTimerEvent* e) override {
        for (auto& [id, entry] : entries) {
            if (entry.qtTimerId != e->timerId()) continue;
            if (!entry.pending) {
                entry.pending = true;
                QCoreApplication::postEvent(this, new Tick(id, entry.generation));
            }
            return;
        }
    }
    bool event(QEvent* e) override {
        if (e->type() != tickEvent) return QObject::event(e);
        auto* t = static_cast<Tick*>(e);
        auto it = entries.find(t->id);
        if (it == entries.end() || it->second.generation != t->generation) return true;
        it->second.pending = false;
        // The procedure may kill or reset this timer: the entry is not touched afterwards.
        if (isLive(win)) sendMessage(win, WM_TIMER, t->id, 0);
        return true;
    }
};

bool setTimer(HWND w, unsigned id, unsigned periodMs) {
    if (!isLive(w) || w->kind == WindowKind::Control) return false;
    if (!w->timers) w->timers = new TimerHost(w);
    TimerHost* host = w->timers;
    auto it = host->entries.find(id);
    if (it != host->entries.end()) host->killTimer(it->second.qtTimerId);
    int qtId = host->startTimer(static_cast<int>(std::max(1u, periodMs)), Qt::PreciseTimer);
    if (!qtId) {
        host->entries.erase(id);
        return false;
    }
    host->entries[id] = TimerEntry{qtId, false, nextGeneration++};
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
    for (auto& [id, entry] : w->timers->entries) w->timers->killTimer(entry.qtTimerId);
    w->timers->entries.clear();
    w->timers->win = nullptr;
    w->timers->deleteLater();
    w->timers = nullptr;
}

}  // namespace pf
