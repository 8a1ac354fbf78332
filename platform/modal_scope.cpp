// Modal loops over a top-level window: boxes, dialogs and menus. While one is open the window takes
// no input, as a window disabled by its box on Windows.
#include "platform/pf_internal.h"

namespace pf {

Window* topLevelOwner(HWND w) {
    while (isLive(w) && w->kind != WindowKind::Top) w = w->parentDialog;
    return isLive(w) ? w : nullptr;
}

// A box or dialog over a dialog holds the main window behind it as well.
ModalScope::ModalScope(HWND o) : owner(topLevelOwner(o)) {
    if (!owner || owner->kind != WindowKind::Top) {
        owner = nullptr;
        return;
    }
    owner->modalScopes.push_back(this);
    // Sent whether or not the desktop gave the window the focus (offscreen gives it none), so
    // the game always clears its held keys around a box, a dialog or a menu.
    if (owner->modalDepth++ == 0) {
        owner->focused = false;
        sendMessage(owner, WM_KILLFOCUS, 0, 0);
    }
}

// The owner's record outlives every scope over it: destroyWindow keeps it while one is open.
ModalScope::~ModalScope() {
    if (!owner) return;
    std::erase(owner->modalScopes, this);
    if (--owner->modalDepth > 0) return;
    if (owner->freeAfterModal) {
        owner->widget->deleteLater();
        return;
    }
    if (!isLive(owner)) return;
    owner->focused = true;
    sendMessage(owner, WM_SETFOCUS, 0, 0);
    if (isLive(owner) && owner->modalDepth == 0 && owner->closeWaiting) {
        owner->closeWaiting = false;
        postMessage(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
}

bool blockedByModal(const Window* w) { return w && w->modalDepth > 0; }

bool holdCloseWhileModal(Window* w, unsigned msg, WPARAM wp) {
    if (msg != WM_SYSCOMMAND || (wp & 0xFFF0) != SC_CLOSE) return false;
    if (!isLive(w) || w->kind != WindowKind::Top || w->modalDepth == 0) return false;
    w->closeWaiting = true;
    return true;
}

}  // namespace pf
