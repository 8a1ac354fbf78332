// Modal dialogs built from the "Dialog" templates of the resource script.
//
// Template format (one statement a line, # starts a comment; sizes in dialog units):
//     dialog "caption" WIDTH HEIGHT
//     font POINTS "face"
//     style modalframe [sysmenu]
//     KIND ID X Y WIDTH HEIGHT "text" [flag...]
// KIND is ltext or ctext (static text, left or centred), icon (the text names an "Icon"
// resource), groupbox, checkbox (an automatic check box), button, defbutton (the default push
// button), edit, combo (a drop-down list; its text holds the items, separated by "|"), field (one
// line of text), number (a whole number), combobox (a choice of texts filled by the code) or listbox
// (a list with small pictures). Flags: tabstop, multiline, readonly, border, vscroll. An ID of -1 is
// a control nobody addresses. The caption and every control's text are keys of the text catalogue,
// shown in the player's language when the dialog opens.
//
// Dialog units follow the dialog font as on Windows: x px = du * average char width / 4,
// y px = du * char height / 8, the average taken over the 52 Latin letters.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <map>
#include "platform/pf_internal.h"
#include "platform/template_text.h"
#include "platform/texts.h"

namespace pf {

// Turns a text template into a Qt dialog and runs it modally until endDialog supplies a result.
// parseDialog fills a DialogTemplate, dialogBoxParam makes a Window for the dialog and one for
// each control, and buildControl chooses the Qt widget and turns its signals into WM_COMMAND
// messages for the dialog procedure. The item functions find a control by ID through dialogControl
// and then act according to its Qt class. endDialog only records the result and stops the loop;
// the memory is released by teardown, once dialogBoxParam has left that loop.
struct ControlTemplate {
    std::string kind, text;
    int id = -1, x = 0, y = 0, width = 0, height = 0;
    std::vector<std::string> flags;
    bool has(const char* f) const {
        for (const auto& s : flags)
            if (s == f) return true;
        return false;
    }
};

// The initial values stand for statements the template leaves out: without a font line the dialog
// uses the "system" face at 10 points, and without a style line it has no close box.
struct DialogTemplate {
    std::string caption, face = "system";
    int width = 0, height = 0, points = 10;
    bool sysMenu = false;
    std::vector<ControlTemplate> controls;
};

// The running side of one dialog, made by dialogBoxParam and deleted by teardown.
struct DialogState {
    std::string name;
    // Owned here and freed by teardown. The order is that of the template, which decides which
    // control wins when two share an ID.
    std::vector<Window*> controls;
    // Points at a local of dialogBoxParam and is set only while that loop runs; null tells
    // endDialog there is nothing to quit.
    QEventLoop* loop = nullptr;
    // Kept apart from loop because the procedure may end the dialog during WM_INITDIALOG, before a
    // loop exists.
    bool ended = false;
    std::intptr_t result = 0;
};

namespace {

// Gives false at the first statement it cannot read, and out may then be partly filled. Statements
// may come in any order, but a dialog line has to be among them.
bool parseDialog(const std::uint8_t* data, std::size_t size, DialogTemplate* out) {
    std::vector<TemplateToken> t;
    bool haveHeader = false;
    for (const std::string& line : templateLines(data, size)) {
        if (!splitTemplateLine(line, &t)) return false;
        if (t.empty()) continue;
        const std::string& k = t[0].text;
        long a, b;
        if (k == "dialog") {
            if (t.size() != 4 || !t[1].quoted || !parseTemplateInt(t[2], &a) || !parseTemplateInt(t[3], &b)) return false;
            out->caption = t[1].text;
            out->width = static_cast<int>(a);
            out->height = static_cast<int>(b);
            haveHeader = true;
        } else if (k == "font") {
            if (t.size() != 3 || !parseTemplateInt(t[1], &a) || !t[2].quoted) return false;
            out->points = static_cast<int>(a);
            out->face = t[2].text;
        } else if (k == "style") {
            for (std::size_t i = 1; i < t.size(); ++i) {
                // An unknown style word rejects the whole template, whereas an unknown control
                // flag is stored and simply never matched by has().
                if (t[i].text == "sysmenu") out->sysMenu = true;
                else if (t[i].text != "modalframe") return false;
            }
        } else {
            static const char* kinds[] = {"ltext", "ctext", "icon", "groupbox", "checkbox", "button", "defbutton", "edit",
                                          "combo", "field", "number", "combobox", "listbox"};
            bool known = false;
            for (const char* kind : kinds) known = known || k == kind;
            // Seven tokens are the least a control needs. For button 1 10 20 50 14 "OK" tabstop, v
            // becomes 1, 10, 20, 50, 14, the text is token 6 and the flags start at token 7.
            if (!known || t.size() < 7) return false;
            ControlTemplate c;
            c.kind = k;
            long v[5];
            for (int i = 0; i < 5; ++i)
                if (!parseTemplateInt(t[static_cast<std::size_t>(i) + 1], &v[i])) return false;
            if (!t[6].quoted) return false;
            c.id = static_cast<int>(v[0]);
            c.x = static_cast<int>(v[1]);
            c.y = static_cast<int>(v[2]);
            c.width = static_cast<int>(v[3]);
            c.height = static_cast<int>(v[4]);
            c.text = t[6].text;
            for (std::size_t i = 7; i < t.size(); ++i) c.flags.push_back(t[i].text);
            out->controls.push_back(c);
        }
    }
    return haveHeader;
}

// A QDialog that never closes by its own decision: closing is passed on as a command, and the
// dialog stays open unless the procedure calls endDialog.
class DialogWidget : public QDialog {
public:
    DialogWidget(Window* w, QWidget* parent) : QDialog(parent), win(w) {}
    // Set to null by teardown, because the widget lives on until its deferred deletion while the
    // Window is freed at once.
    Window* win;
    // Escape and the close box ask the procedure for IDCANCEL, as Windows dialogs do.
    void reject() override {
        if (win) sendMessage(win, WM_COMMAND, IDCANCEL, 0);
    }
    // Left empty so that Qt's own accept cannot hide the dialog behind the procedure's back.
    void accept() override {}

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        reject();
    }
};

// With the initial 4 by 8, one dialog unit is exactly one pixel in both directions.
struct BaseUnits {
    int x = 4, y = 8;
};

BaseUnits baseUnits(const QFont& f) {
    QFontMetrics fm(f);
    const int letters = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Divides by 52 with rounding to the nearest pixel, in integers: 390 pixels for the 52 letters
    // give 390 / 26 = 15, then 16 / 2 = 8, for a true average of 7.5.
    return {(letters / 26 + 1) / 2, fm.height()};
}

int toPixelsX(int du, BaseUnits b) { return static_cast<int>(std::lround(du * b.x / 4.0)); }
int toPixelsY(int du, BaseUnits b) { return static_cast<int>(std::lround(du * b.y / 8.0)); }

Window* controlOf(HWND dlg, int id) { return dialogControl(dlg, id); }

// Packs the control's ID into the low 16 bits and the notification code above them, so ID 5 with
// code 1 is sent as 65541. The liveness test matters because a widget can outlast its dialog's
// Window and still emit signals.
void notify(Window* dlg, Window* ctl, int id, unsigned code) {
    if (isLive(dlg))
        sendMessage(dlg, WM_COMMAND, static_cast<WPARAM>((id & 0xFFFF) | (code << 16)), reinterpret_cast<LPARAM>(ctl));
}

// A list's pictures are squares of this many dialog units a side.
constexpr int LIST_ICON_DU = 24;

// Makes the widget as a child of parent, so Qt deletes it together with the dialog; the caller
// stores it in ctl. Each kind that parseDialog accepts needs a branch here, as widget would
// otherwise still be null when the focus policy is set.
QWidget* buildControl(const ControlTemplate& c, Window* dlg, Window* ctl, QWidget* parent, BaseUnits b) {
    QRect r(toPixelsX(c.x, b), toPixelsY(c.y, b), toPixelsX(c.width, b), toPixelsY(c.height, b));
    const QString text = uiText(tr(c.text.c_str()));
    QWidget* widget = nullptr;
    if (c.kind == "ltext" || c.kind == "ctext") {
        auto* l = new QLabel(text, parent);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment((c.kind == "ctext" ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        l->setWordWrap(true);
        widget = l;
    } else if (c.kind == "icon") {
        auto* l = new QLabel(parent);
        Resource res = findResource("Icon", c.text.c_str());
        // A missing or unreadable picture leaves an empty label with the size given in the
        // template.
        QImage img = res.data ? QImage::fromData(res.data, static_cast<int>(res.size), "BMP") : QImage();
        if (!img.isNull()) {
            l->setPixmap(QPixmap::fromImage(img));
            r.setSize(img.size());   // an icon control takes its icon's size
        }
        widget = l;
    } else if (c.kind == "groupbox") {
        widget = new QGroupBox(text, parent);
    } else if (c.kind == "checkbox") {
        auto* box = new QCheckBox(text, parent);
        // clicked is emitted for the player's action but not by setChecked, so checkDlgButton can
        // set the box without sending a command.
        QObject::connect(box, &QCheckBox::clicked, [dlg, ctl, id = c.id] {
            if (isLive(dlg)) sendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id & 0xFFFF), reinterpret_cast<LPARAM>(ctl));
        });
        widget = box;
    } else if (c.kind == "button" || c.kind == "defbutton") {
        auto* button = new QPushButton(text, parent);
        button->setDefault(c.kind == "defbutton");
        // Qt makes the push buttons of a dialog auto-default, which would let whichever has the
        // focus take over Enter. Turning that off leaves Enter to the defbutton.
        button->setAutoDefault(c.kind == "defbutton");
        QObject::connect(button, &QPushButton::clicked, [dlg, ctl, id = c.id] {
            if (isLive(dlg)) sendMessage(dlg, WM_COMMAND, static_cast<WPARAM>(id & 0xFFFF), reinterpret_cast<LPARAM>(ctl));
        });
        widget = button;
    } else if (c.kind == "combo") {
        auto* combo = new QComboBox(parent);
        // The raw text is split before translation, so "Low|High" gives two items that are looked
        // up separately. No signal is connected: the choice is read with getDlgItemChoice when it
        // is wanted.
        for (const QString& item : uiText(c.text.c_str()).split('|'))
            combo->addItem(uiText(tr(item.toStdString().c_str())));
        widget = combo;
    } else if (c.kind == "edit") {
        auto* e = new QPlainTextEdit(text, parent);
        e->setReadOnly(c.has("readonly"));
        e->setVerticalScrollBarPolicy(c.has("vscroll") ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setFrameShape(c.has("border") ? QFrame::StyledPanel : QFrame::NoFrame);
        e->setLineWrapMode(c.has("multiline") ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        widget = e;
    } else if (c.kind == "field") {
        auto* e = new QLineEdit(text, parent);
        e->setReadOnly(c.has("readonly"));
        widget = e;
    } else if (c.kind == "number") {
        auto* n = new QSpinBox(parent);
        // A starting range only; setNumberRange replaces it.
        n->setRange(0, 9999);
        // valueChanged also follows changes made by code, so a setDlgItemInt that alters the value
        // sends EN_CHANGE to the procedure.
        QObject::connect(n, &QSpinBox::valueChanged, [dlg, ctl, id = c.id] { notify(dlg, ctl, id, EN_CHANGE); });
        widget = n;
    } else if (c.kind == "combobox") {
        auto* box = new QComboBox(parent);
        // activated is emitted only when the user picks an item, so comboSelect and comboAddItem
        // send no CBN_SELCHANGE.
        QObject::connect(box, &QComboBox::activated, [dlg, ctl, id = c.id] { notify(dlg, ctl, id, CBN_SELCHANGE); });
        widget = box;
    } else if (c.kind == "listbox") {
        auto* list = new QListWidget(parent);
        // The vertical unit serves both sides to keep the picture square: with b.y = 16, 24 units
        // are 48 pixels. listAddItem reads this size back to fit its pictures.
        const int icon = toPixelsY(LIST_ICON_DU, b);
        list->setIconSize(QSize(icon, icon));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setUniformItemSizes(true);
        // Moving the current row from code counts too, so listSelect leads to LBN_SELCHANGE when
        // the row really changes.
        QObject::connect(list, &QListWidget::currentRowChanged, [dlg, ctl, id = c.id] { notify(dlg, ctl, id, LBN_SELCHANGE); });
        QObject::connect(list, &QListWidget::itemActivated, [dlg, ctl, id = c.id] { notify(dlg, ctl, id, LBN_DBLCLK); });
        widget = list;
    }
    // Texts, icons, group boxes and check boxes take the focus only with the tabstop flag; the
    // other kinds always do. dialogBoxParam relies on this policy to find the first control to
    // focus.
    const bool focusable = c.has("tabstop") || c.kind == "button" || c.kind == "defbutton" || c.kind == "edit" ||
                           c.kind == "combo" || c.kind == "field" || c.kind == "number" || c.kind == "combobox" ||
                           c.kind == "listbox";
    widget->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
    widget->setGeometry(r);
    return widget;
}

// Runs after the dialog's loop has ended. Every Window is unregistered before it is deleted, so
// that isLive turns away pointers still held by signal handlers and queued messages.
void teardown(Window* dlg) {
    killAllTimers(dlg);
    for (Window* c : dlg->dialog->controls) {
        unregisterLive(c);
        delete c;
    }
    unregisterLive(dlg);
    if (QWidget* w = dlg->widget) {
        // Must precede the deferred deletion: a close event arriving in between would otherwise
        // send a command to a freed Window.
        static_cast<DialogWidget*>(w)->win = nullptr;
        w->hide();
        w->deleteLater();
    }
    delete dlg->dialog;
    delete dlg;
}

}  // namespace

// Gives the first control with this ID, or null for a dead window, one that is no dialog, or an
// unknown ID. With -1, which several controls may share, it finds just the first.
Window* dialogControl(HWND dlg, int id) {
    if (!isLive(dlg) || dlg->kind != WindowKind::Dialog || !dlg->dialog) return nullptr;
    for (Window* c : dlg->dialog->controls)
        if (c->controlId == id) return c;
    return nullptr;
}

// Blocks until the dialog ends and gives the value passed to endDialog. A missing or malformed
// template gives -1 before anything has been created.
std::intptr_t dialogBoxParam(HINSTANCE, const char* templateName, HWND owner, DLGPROC proc, LPARAM param) {
    Resource res = findResource("Dialog", templateName);
    DialogTemplate tpl;
    if (!res.data || !parseDialog(res.data, res.size, &tpl)) return -1;
    ensureApplication();

    auto* dlg = new Window;
    dlg->kind = WindowKind::Dialog;
    dlg->dlgProc = proc;
    dlg->parentDialog = isLive(owner) ? owner : nullptr;
    dlg->caption = tr(tpl.caption.c_str());
    dlg->dialog = new DialogState;
    dlg->dialog->name = templateName;
    // Registered before the controls are built, since their signal handlers drop everything while
    // isLive(dlg) is false.
    registerLive(dlg);

    auto* widget = new DialogWidget(dlg, widgetOf(owner));
    dlg->widget = widget;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // CustomizeWindowHint switches off the default title bar buttons, so without sysmenu the
    // dialog has no close box.
    if (tpl.sysMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    widget->setWindowFlags(flags);
    widget->setWindowTitle(uiText(tr(tpl.caption.c_str())));
    QFont font = fontForFace(tpl.face, tpl.points);
    widget->setFont(font);
    // The units come from the font the dialog really uses, so the font has to be settled before
    // any size is worked out.
    const BaseUnits b = baseUnits(font);
    widget->setFixedSize(toPixelsX(tpl.width, b), toPixelsY(tpl.height, b));
    Window* firstFocus = nullptr;
    for (const ControlTemplate& c : tpl.controls) {
        auto* ctl = new Window;
        ctl->kind = WindowKind::Control;
        ctl->controlId = c.id;
        ctl->parentDialog = dlg;
        registerLive(ctl);
        ctl->widget = buildControl(c, dlg, ctl, widget, b);
        ctl->caption = tr(c.text.c_str());
        dlg->dialog->controls.push_back(ctl);
        if (!firstFocus && ctl->widget->focusPolicy() != Qt::NoFocus) firstFocus = ctl;
    }

    ModalScope scope(owner);
    scope.end = [dlg] { endDialog(dlg, IDCANCEL); };
    DialogState* state = dlg->dialog;
    // As on Windows, a non-zero answer asks for the default focus; with zero the procedure keeps
    // the focus it has set itself.
    if (sendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstFocus), param) && firstFocus)
        firstFocus->widget->setFocus();
    if (const DialogDriver& driver = dialogDriver()) {
        // Driven by a test: the dialog stays hidden, but its loop still runs so its timers tick.
        driver(dlg, templateName);
    } else if (!state->ended) {
        widget->setWindowModality(Qt::ApplicationModal);
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
    // The procedure or the driver may have ended the dialog already. Entering the loop then would
    // hang, because a QEventLoop forgets a quit that came before exec.
    if (!state->ended) {
        QEventLoop loop;
        state->loop = &loop;
        loop.exec();
        state->loop = nullptr;
    }
    // Copied out first, because teardown deletes the state.
    std::intptr_t result = state->result;
    teardown(dlg);
    return result;
}

// The dialog stays live after this call, so the procedure may go on using its controls until it
// returns. A second call before the loop is left replaces the result.
bool endDialog(HWND dlg, std::intptr_t result) {
    if (!isLive(dlg) || dlg->kind != WindowKind::Dialog || !dlg->dialog) return false;
    dlg->dialog->ended = true;
    dlg->dialog->result = result;
    if (dlg->widget) dlg->widget->hide();
    if (dlg->dialog->loop) dlg->dialog->loop->quit();
    return true;
}

// Works on check boxes only: push buttons are not checkable here and give false.
bool checkDlgButton(HWND dlg, int id, unsigned check) {
    Window* c = controlOf(dlg, id);
    auto* box = c ? qobject_cast<QAbstractButton*>(c->widget.data()) : nullptr;
    if (!box || !box->isCheckable()) return false;
    box->setChecked(check != 0);
    return true;
}

unsigned isDlgButtonChecked(HWND dlg, int id) {
    Window* c = controlOf(dlg, id);
    auto* box = c ? qobject_cast<QAbstractButton*>(c->widget.data()) : nullptr;
    return box && box->isCheckable() && box->isChecked() ? 1u : 0u;
}

bool setControlText(Window* c, const QString& text) {
    QWidget* w = c->widget;
    c->caption = text.toStdString();
    // The first matching class decides. For a drop-down the text selects an item instead of
    // changing one, and a text not in the list gives index -1, which leaves nothing selected.
    if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
    else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
    else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) e->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) combo->setCurrentIndex(combo->findText(text));
    else if (auto* f = qobject_cast<QLineEdit*>(w)) f->setText(text);
    else return false;
    return true;
}

// Reads the widget and not the stored caption, so what the player has typed or chosen is included.
// Number and list controls give an empty text.
QString controlText(Window* c) {
    QWidget* w = c->widget;
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText();
    if (auto* f = qobject_cast<QLineEdit*>(w)) return f->text();
    return {};
}

bool setDlgItemText(HWND dlg, int id, const char* text) {
    Window* c = controlOf(dlg, id);
    return c && setControlText(c, uiText(text));
}

std::string getDlgItemText(HWND dlg, int id) {
    Window* c = controlOf(dlg, id);
    return c ? controlText(c).toStdString() : std::string();
}

HWND getDlgItem(HWND dlg, int id) { return controlOf(dlg, id); }

// Counts items from 0 and refuses -1, so unlike comboSelect it cannot clear the choice.
bool setDlgItemChoice(HWND dlg, int id, int index) {
    Window* c = controlOf(dlg, id);
    auto* combo = c ? qobject_cast<QComboBox*>(c->widget.data()) : nullptr;
    if (!combo || index < 0 || index >= combo->count()) return false;
    combo->setCurrentIndex(index);
    return true;
}

int getDlgItemChoice(HWND dlg, int id) {
    Window* c = controlOf(dlg, id);
    auto* combo = c ? qobject_cast<QComboBox*>(c->widget.data()) : nullptr;
    return combo ? combo->currentIndex() : -1;
}

}  // namespace pf
