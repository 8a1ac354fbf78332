// A window class whose procedure records every message, with a hook for what a test adds.
#pragma once
#include <QApplication>
#include <QWidget>
#include <functional>
#include <vector>
#include "platform/win.h"

namespace rec {

struct Message {
    unsigned msg;
    pf::WPARAM wp;
    pf::LPARAM lp;
};

inline std::vector<Message> log;
// Returns true when it handled the message (the default procedure is then skipped).
inline std::function<bool(pf::HWND, unsigned, pf::WPARAM, pf::LPARAM, pf::LRESULT*)> hook;

inline pf::LRESULT proc(pf::HWND w, unsigned msg, pf::WPARAM wp, pf::LPARAM lp) {
    log.push_back({msg, wp, lp});
    pf::LRESULT r = 0;
    if (hook && hook(w, msg, wp, lp, &r)) return r;
    return pf::defWindowProc(w, msg, wp, lp);
}

inline void registerOnce() {
    static bool done = false;
    if (done) return;
    pf::initApplication(0, nullptr);
    pf::WindowClass wc;
    wc.className = "RecorderClass";
    wc.proc = proc;
    pf::registerClass(wc);
    done = true;
}

inline std::vector<Message> take(unsigned msg) {
    std::vector<Message> r;
    for (const auto& m : log)
        if (m.msg == msg) r.push_back(m);
    return r;
}

inline void reset() {
    log.clear();
    hook = nullptr;
    pf::testClearModalHooks();
}

inline QWidget* topLevelTitled(const QString& title) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == title && w->inherits("QWidget") && !w->inherits("QDialog") && !w->inherits("QMenu"))
            return w;
    return nullptr;
}

}  // namespace rec
