// Menus from the "Menu" templates, the pop-up tracking and each window's own system menu.
//
// Template format (one statement a line, # starts a comment):
//     popup "TITLE"            opens a pop-up; its items follow until the matching end
//     item ID "text"           an item; & marks the mnemonic, \t leads to the shortcut text
//     separator
//     end
// Pop-ups nest.
#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include "platform/pf_internal.h"
#include "platform/zoom_internal.h"
#include "platform/template_text.h"
#include "platform/texts.h"

namespace pf {

// Turns menu templates into trees of Menu and MenuItem nodes, edits those trees in place and
// builds a temporary Qt menu from one for each showing. loadMenu parses a resource and keeps the
// root, getSubMenu reaches a pop-up inside it, and trackPopupMenu shows that pop-up and posts the
// choice to the owner as WM_COMMAND. System menus are the same kind of tree, but they are built in
// code, belong to their window and report through WM_SYSCOMMAND. An id of 0 means that nothing was
// chosen.
struct MenuItem {
    unsigned id = 0;
    std::string text;
    bool separator = false;
    // Owned by this item and freed by deleteTree; null for a plain item or a separator.
    Menu* sub = nullptr;
};

struct Menu {
    std::vector<MenuItem> items;
};

namespace {

std::vector<Menu*> loadedMenus;   // roots handed out by loadMenu, for destroyMenu

void deleteTree(Menu* m) {
    if (!m) return;
    for (auto& it : m->items) deleteTree(it.sub);
    delete m;
}

// The top of the stack is the pop-up being filled and the bottom is the root. Each new pop-up is
// linked into its parent before it is pushed, so on any error freeing the root frees everything
// built so far. For popup "A", item 5 "x", end, the root gets one entry whose sub holds item 5,
// and the stack is back to one.
Menu* parseMenu(const std::uint8_t* data, std::size_t size) {
    auto* root = new Menu;
    std::vector<Menu*> stack{root};
    std::vector<TemplateToken> t;
    for (const std::string& line : templateLines(data, size)) {
        if (!splitTemplateLine(line, &t)) goto bad;
        if (t.empty()) continue;
        if (t[0].text == "popup" && t.size() == 2 && t[1].quoted) {
            MenuItem item;
            item.text = t[1].text;
            item.sub = new Menu;
            stack.back()->items.push_back(item);
            stack.push_back(item.sub);
        } else if (t[0].text == "item" && t.size() == 3 && t[2].quoted) {
            long id;
            // Ids must fit in 16 bits: 65535 is accepted, 65536 rejects the whole template.
            if (!parseTemplateInt(t[1], &id) || id < 0 || id > 0xFFFF) goto bad;
            stack.back()->items.push_back({static_cast<unsigned>(id), t[2].text, false, nullptr});
        } else if (t[0].text == "separator" && t.size() == 1) {
            stack.back()->items.push_back({0, "", true, nullptr});
        } else if (t[0].text == "end" && t.size() == 1 && stack.size() > 1) {
            stack.pop_back();
        } else {
            goto bad;
        }
    }
    // A popup without its end leaves more than the root here; a surplus end has already failed in
    // the loop.
    if (stack.size() != 1) goto bad;
    return root;
bad:
    deleteTree(root);
    return nullptr;
}

// Depth first, and the first match wins; separators and pop-ups never match. The pointer leads
// into an items vector, so it is good only until that vector grows.
MenuItem* findById(Menu* m, unsigned id) {
    for (auto& it : m->items) {
        if (!it.separator && !it.sub && it.id == id) return &it;
        if (it.sub)
            if (MenuItem* r = findById(it.sub, id)) return r;
    }
    return nullptr;
}

// Borrows the item, so the menu must not be changed while the list is in use.
struct ShownItem {
    const MenuItem* item;
    bool enabled;
};

void fill(QMenu* q, const std::vector<ShownItem>& items, unsigned* chosenId) {
    for (const ShownItem& s : items) {
        if (s.item->separator) {
            q->addSeparator();
        } else if (s.item->sub) {
            QMenu* sub = q->addMenu(uiText(tr(s.item->text.c_str())));
            std::vector<ShownItem> inner;
            // The enabled flag is decided only for the outer level; entries of nested pop-ups are
            // all enabled.
            for (const auto& it : s.item->sub->items) inner.push_back({&it, true});
            fill(sub, inner, chosenId);
        } else {
            QAction* a = q->addAction(uiText(tr(s.item->text.c_str())));
            a->setEnabled(s.enabled);
            unsigned id = s.item->id;
            QObject::connect(a, &QAction::triggered, [chosenId, id] { *chosenId = id; });
        }
    }
}

// Qt chooses an item with any button; a menu tracked for the left button ignores the right one
// over its items (a right press outside still closes it).
class ButtonMenu : public QMenu {
public:
    ButtonMenu(QWidget* parent, bool leftOnly) : QMenu(parent), leftOnly(leftOnly) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (ignored(e)) return;
        QMenu::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (ignored(e)) return;
        QMenu::mouseReleaseEvent(e);
    }

private:
    bool ignored(QMouseEvent* e) {
        if (!leftOnly || e->button() != Qt::RightButton || !rect().contains(e->position().toPoint())) return false;
        // Accepted, so that Qt does not pass the press on to the parent widget.
        e->accept();
        return true;
    }
    bool leftOnly;
};

// Shows the items modally at a screen point; true when one was chosen.
bool runMenu(ModalScope& scope, QWidget* parent, const std::vector<ShownItem>& items, QPoint at, unsigned* id,
             bool leftOnly = false) {
    // Declared before the menu so that it outlives the actions that write to it.
    unsigned chosen = 0;
    ButtonMenu q(parent, leftOnly);
    fill(&q, items, &chosen);
    // Lets the loop be ended from outside, leaving chosen at 0. It refers to the local menu, so it
    // is cleared as soon as exec returns.
    scope.end = [&q] { q.close(); };
    q.exec(at);
    scope.end = nullptr;
    *id = chosen;
    return chosen != 0;
}

}  // namespace

HMENU loadMenu(HINSTANCE, const char* name) {
    Resource r = findResource("Menu", name);
    if (!r.data) return nullptr;
    Menu* m = parseMenu(r.data, r.size);
    if (m) loadedMenus.push_back(m);
    return m;
}

// Also null when the entry at that position is not a pop-up. The result still belongs to the tree
// it came from.
HMENU getSubMenu(HMENU m, int pos) {
    if (!m || pos < 0 || pos >= static_cast<int>(m->items.size())) return nullptr;
    return m->items[static_cast<std::size_t>(pos)].sub;
}

// Frees only roots that loadMenu returned; for a pop-up inside a tree or a system menu it does
// nothing and returns false.
bool destroyMenu(HMENU m) {
    for (auto it = loadedMenus.begin(); it != loadedMenus.end(); ++it) {
        if (*it == m) {
            deleteTree(m);
            loadedMenus.erase(it);
            return true;
        }
    }
    return false;
}

bool trackPopupMenu(HMENU m, unsigned flags, int x, int y, HWND owner) {
    if (!m || !isLive(owner)) return false;
    ensureApplication();
    // Opened before the queued choice is taken, because that call may run a callback that expects
    // the menu to be open.
    ModalScope scope(owner);
    unsigned id = 0;
    if (!takeQueuedMenuChoice(&id)) {
        std::vector<ShownItem> items;
        for (const auto& it : m->items) items.push_back({&it, true});
        runMenu(scope, widgetOf(owner), items, zoomScreenToActual(topLevelOwner(owner), QPoint(x, y)), &id,
                !(flags & TPM_RIGHTBUTTON));
    }
    // The owner may have been destroyed while the menu was up, so it is checked again. Closing the
    // menu without a choice posts nothing, yet the call still returns true.
    if (id != 0 && isLive(owner)) postMessage(owner, WM_COMMAND, id, 0);
    return true;
}

// The caller owns the result and releases it with freeMenu. Texts are translated when shown, not
// here.
Menu* createSystemMenu() {
    auto* m = new Menu;
    m->items = {{static_cast<unsigned>(SC_RESTORE), textKey("元のサイズに戻す(&R)"), false, nullptr},
                {static_cast<unsigned>(SC_MINIMIZE), textKey("最小化(&N)"), false, nullptr},
                {static_cast<unsigned>(SC_MAXIMIZE), textKey("最大化(&X)"), false, nullptr},
                {0, "", true, nullptr},
                {static_cast<unsigned>(SC_CLOSE), textKey("閉じる(&C)\tAlt+F4"), false, nullptr},
                {0, "", true, nullptr},
                {static_cast<unsigned>(SC_TASKLIST), textKey("タスクの切り替え(&W)..."), false, nullptr}};
    return m;
}

void freeMenu(Menu* m) { deleteTree(m); }

HMENU getSystemMenu(HWND w, bool revert) {
    if (!isLive(w) || w->kind != WindowKind::Top) return nullptr;
    if (revert) {
        // Handles to the old system menu are dead after this; the null result is what Windows
        // gives for a revert too.
        freeMenu(w->systemMenu);
        w->systemMenu = createSystemMenu();
        return nullptr;
    }
    return w->systemMenu;
}

// Replaces the entry completely, including any pop-up below it, whose handles become invalid. A
// position counts only this menu's own entries, while an id is also searched for in nested
// pop-ups.
bool modifyMenu(HMENU m, unsigned item, unsigned flags, WPARAM newId, const char* text) {
    if (!m) return false;
    MenuItem* target = nullptr;
    if (flags & MF_BYPOSITION) {
        if (item >= m->items.size()) return false;
        target = &m->items[item];
    } else {
        target = findById(m, item);
    }
    if (!target) return false;
    deleteTree(target->sub);
    target->sub = nullptr;
    target->separator = flags & MF_SEPARATOR;
    target->id = target->separator ? 0 : static_cast<unsigned>(newId);
    target->text = target->separator ? "" : (text ? text : "");
    return true;
}

bool appendMenu(HMENU m, unsigned flags, WPARAM id, const char* text) {
    if (!m) return false;
    const bool separator = flags & MF_SEPARATOR;
    m->items.push_back({separator ? 0u : static_cast<unsigned>(id), separator ? "" : (text ? text : ""), separator, nullptr});
    return true;
}

std::vector<MenuItemInfo> menuItems(HMENU m) {
    std::vector<MenuItemInfo> r;
    if (!m) return r;
    // Pop-ups are listed with id 0 and their contents are left out.
    for (const auto& it : m->items) r.push_back({it.sub ? 0u : it.id, tr(it.text.c_str()), it.separator});
    return r;
}

void openSystemMenu(Window* w, QPoint globalPos) {
    if (!isLive(w) || !w->systemMenu) return;
    ModalScope scope(w);
    unsigned id = 0;
    if (!takeQueuedMenuChoice(&id)) {
        // Maximise is offered only with a maximise box; Restore only when there is something to restore.
        std::vector<ShownItem> items;
        for (const auto& it : w->systemMenu->items) {
            bool enabled = true;
            if (!it.separator && !it.sub) {
                // Tests the style the frame currently shows, not one set but not yet applied.
                // Without the box the entry is left out altogether, not greyed.
                if (it.id == SC_MAXIMIZE && !(w->appliedStyle & WS_MAXIMIZEBOX)) continue;
                // A maximized window gets Restore and Minimize enabled and Maximize greyed; an
                // iconic one that is not maximized gets Restore and Maximize enabled and Minimize
                // greyed.
                if (it.id == SC_RESTORE) enabled = w->iconic || w->maximized;
                if (it.id == SC_MAXIMIZE) enabled = !w->maximized;
                if (it.id == SC_MINIMIZE) enabled = !w->iconic;
            }
            items.push_back({&it, enabled});
        }
        runMenu(scope, w->widget, items, globalPos, &id);
    }
    if (id != 0 && isLive(w)) postMessage(w, WM_SYSCOMMAND, id, 0);
}

}  // namespace pf
