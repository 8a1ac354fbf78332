// Message boxes: caption and text as given, buttons in the player's language, an icon only when asked for,
// Escape as on Windows (Cancel, or No, or OK).
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include "platform/pf_internal.h"
#include "platform/texts.h"

namespace pf {

// Asks the player a question in a modal box and returns the id of the chosen button. A queued
// answer takes the place of the box: it is logged and its callback run inside a modal scope, with
// no widget made. Otherwise the low four bits of type choose the buttons, the next four the icon,
// and the clicked button is matched back to its id.
int messageBox(HWND owner, const char* text, const char* caption, unsigned type) {
    ensureApplication();
    const unsigned buttons = type & 0xF;
    int answer = 0;
    std::function<void()> whileOpen;
    if (takeQueuedMessageBoxAnswer(&answer, &whileOpen)) {
        ModalScope scope(owner);
        logMessageBox({owner, text ? text : "", caption ? caption : "", type, answer});
        if (whileOpen) whileOpen();
        return answer;
    }
    QWidget* parent = widgetOf(owner);
    QMessageBox box(parent);
    box.setWindowTitle(uiText(caption));
    box.setTextFormat(Qt::PlainText);
    box.setText(uiText(text));
    box.setIcon((type & 0xF0) == MB_ICONWARNING ? QMessageBox::Warning : QMessageBox::NoIcon);
    box.setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);

    struct Choice { const char* label; int id; QMessageBox::ButtonRole role; };
    std::vector<Choice> choices;
    int escapeId = IDOK;
    switch (buttons) {
    case MB_YESNO:
        choices = {{tr("はい(&Y)"), IDYES, QMessageBox::YesRole}, {tr("いいえ(&N)"), IDNO, QMessageBox::NoRole}};
        escapeId = IDNO;
        break;
    case MB_YESNOCANCEL:
        choices = {{tr("はい(&Y)"), IDYES, QMessageBox::YesRole}, {tr("いいえ(&N)"), IDNO, QMessageBox::NoRole},
                   {tr("キャンセル"), IDCANCEL, QMessageBox::RejectRole}};
        escapeId = IDCANCEL;
        break;
    case MB_OKCANCEL:
        choices = {{"OK", IDOK, QMessageBox::AcceptRole}, {tr("キャンセル"), IDCANCEL, QMessageBox::RejectRole}};
        escapeId = IDCANCEL;
        break;
    // Any other button set is shown as a single OK.
    default:
        choices = {{"OK", IDOK, QMessageBox::AcceptRole}};
        escapeId = IDOK;
        break;
    }
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const Choice& c : choices) {
        QPushButton* b = box.addButton(uiText(c.label), c.role);
        b->setIcon(QIcon());
        made.push_back({b, c.id});
        if (c.id == escapeId) box.setEscapeButton(b);
    }
    // The first choice answers Enter, so Yes or OK; every case above fills in at least one.
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));

    // Declared after the box and so destroyed before it: the reference held in end never outlives
    // the box.
    ModalScope scope(owner);
    scope.end = [&box] { box.done(0); };   // no button clicked: the Escape answer
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    // Stands when no listed button was clicked: a Yes/No box ended from outside returns IDNO.
    answer = escapeId;
    for (auto& [b, id] : made)
        if (b == clicked) answer = id;
    return answer;
}

}  // namespace pf
