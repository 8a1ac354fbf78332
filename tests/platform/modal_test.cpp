// Modal UI: message boxes, dialogs from templates, menus; timers keep ticking inside them.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPointer>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include "tests/platform/window_fixture.h"
#include "tests/support/temp_dir.h"

using namespace pf;

namespace {

// w is the owner window of the boxes, dialogs and menus below. Their calls block until the user
// answers, so each test arranges the answer beforehand: a QTimer that reaches into the open
// widget, a queued answer, or a driver that runs with the dialog.
class ModalTest : public rec::WindowFixture {
protected:
    ModalTest() : WindowFixture("modal-test", 512, 384) {}
};

// Null means that no box is open yet, which the polling callers take as a sign to try again at
// their next tick.
QMessageBox* openBox() {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* b = qobject_cast<QMessageBox*>(t); b && b->isVisible()) return b;
    return nullptr;
}

// Presses a key on the message box as soon as it is open.
void pressOnBoxSoon(int key) {
    // messageBox does not return until it is answered, so the timer has to be running before the
    // call. It looks every 20 ms and removes itself once the key is delivered.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, key] {
        if (QMessageBox* b = openBox()) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(b, &e);
            poll->deleteLater();
        }
    });
    poll->start(20);
}

TEST_F(ModalTest, TimerKeepsTickingInsideABoxOpenedFromItsOwnTick) {
    std::vector<qint64> ticks;
    QElapsedTimer clock;
    // The box runs its own loop inside the hook, so later ticks enter the hook again while the
    // first is still waiting. Without this flag each of them would open another box.
    bool opened = false;
    int answer = 0;
    rec::hook = [&](HWND hw, unsigned msg, WPARAM wp, LPARAM, LRESULT*) {
        if (msg != WM_TIMER || wp != 1) return false;
        ticks.push_back(clock.elapsed());
        if (!opened) {
            opened = true;
            // Armed before messageBox, which blocks. The box stays open for about a second, or
            // some ten periods of 100 ms, of which the test asks for five ticks.
            QTimer::singleShot(1000, [] {
                if (QMessageBox* b = openBox()) b->escapeButton()->click();
            });
            answer = messageBox(hw, "tick", "box", MB_YESNO);
            // Runs once the box is answered, and ends the runMessageLoop call below.
            postQuitMessage(0);
        }
        return true;
    };
    clock.start();
    ASSERT_TRUE(setTimer(w, 1, 100));
    runMessageLoop();
    // Clears the quit request, which otherwise outlasts the loop it ended.
    resetQuit();
    EXPECT_EQ(answer, IDNO);
    ASSERT_GE(ticks.size(), 5u) << "ticks stopped while the box was open";
    // Never more ticks than periods went by: none doubled.
    EXPECT_LE(static_cast<qint64>(ticks.size()), ticks.back() / 100 + 2);
    killTimer(w, 1);
}

TEST_F(ModalTest, RealBoxesHaveTheirButtonsNoIconsAndEscapeAsOnWindows) {
    struct Case { unsigned type; QStringList labels; int escape; QMessageBox::Icon icon; };
    const Case cases[] = {
        {MB_OK, {"OK"}, IDOK, QMessageBox::NoIcon},
        {MB_YESNO, {QString::fromUtf8("はい(&Y)"), QString::fromUtf8("いいえ(&N)")}, IDNO, QMessageBox::NoIcon},
        {MB_YESNOCANCEL, {QString::fromUtf8("はい(&Y)"), QString::fromUtf8("いいえ(&N)"), QString::fromUtf8("キャンセル")}, IDCANCEL, QMessageBox::NoIcon},
        {MB_OK | MB_ICONWARNING, {"OK"}, IDOK, QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        QStringList labels;
        // No case expects Critical, so a box that was never looked at fails the icon check.
        QMessageBox::Icon icon = QMessageBox::Critical;
        QString title, text;
        bool buttonIcons = false;
        auto* poll = new QTimer;
        // The locals are taken by reference, which works because messageBox keeps this scope alive
        // while the box is open. The timer pointer is copied.
        QObject::connect(poll, &QTimer::timeout, [&, poll] {
            QMessageBox* b = openBox();
            if (!b) return;
            for (QAbstractButton* button : b->buttons()) {
                labels << button->text();
                buttonIcons = buttonIcons || !button->icon().isNull();
            }
            icon = b->icon();
            title = b->windowTitle();
            text = b->text();
            QKeyEvent e(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(b, &e);
            poll->deleteLater();
        });
        poll->start(20);
        // Drops the messages of the previous case, so the focus counts below belong to this box.
        rec::log.clear();
        int answer = messageBox(w, "全てのマスを空白にしますか？", "全消去", c.type);
        EXPECT_EQ(answer, c.escape);
        // Both lists are sorted, which leaves the order of the buttons on the box out of the
        // comparison.
        labels.sort();
        QStringList want = c.labels;
        want.sort();
        EXPECT_EQ(labels, want);
        EXPECT_FALSE(buttonIcons);
        EXPECT_EQ(icon, c.icon);
        EXPECT_EQ(title, QString::fromUtf8("全消去"));
        EXPECT_EQ(text, QString::fromUtf8("全てのマスを空白にしますか？"));
        // The owner loses the focus for the box and gets it back after.
        auto kill = rec::take(WM_KILLFOCUS), set = rec::take(WM_SETFOCUS);
        EXPECT_EQ(kill.size(), 1u);
        EXPECT_GE(set.size(), 1u);
    }
    // Enter takes the first button.
    pressOnBoxSoon(Qt::Key_Return);
    EXPECT_EQ(messageBox(w, "q", "c", MB_YESNOCANCEL), IDYES);
}

TEST_F(ModalTest, QueuedAnswersAreLoggedAndStillMoveTheFocus) {
    // Queued answers are used up in order, one per box, and no box has to be clicked.
    testQueueMessageBoxAnswer(IDYES);
    testQueueMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(messageBox(w, "一", "A", MB_YESNO), IDYES);
    EXPECT_EQ(messageBox(w, "二", "B", MB_YESNOCANCEL), IDCANCEL);
    auto log = testTakeMessageBoxLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].owner, w);
    EXPECT_EQ(log[0].text, "一");
    EXPECT_EQ(log[0].caption, "A");
    EXPECT_EQ(log[0].type, MB_YESNO);
    EXPECT_EQ(log[1].answer, IDCANCEL);
    // Two boxes, each with one loss and one return of the focus, make at least four messages.
    ASSERT_GE(rec::log.size(), 4u);
    EXPECT_EQ(rec::log[0].msg, WM_KILLFOCUS);
    EXPECT_EQ(rec::log[1].msg, WM_SETFOCUS);
    // Taking the log also empties it, so a second take finds nothing.
    EXPECT_TRUE(testTakeMessageBoxLog().empty());
}

TEST_F(ModalTest, QueuedAnswerRunsTheOwnersTicksWhileTheBoxIsOpen) {
    int ticks = 0;
    rec::hook = [&](HWND, unsigned msg, WPARAM wp, LPARAM, LRESULT*) {
        if (msg == WM_TIMER && wp == 1) ++ticks;
        return msg == WM_TIMER;
    };
    ASSERT_TRUE(setTimer(w, 1, 20));
    // -1 cannot come from counting, so it would show that the queued action never ran.
    int ticksWhileOpen = -1, nestedAnswer = 0;
    testQueueMessageBoxAnswer(IDYES, [&] {
        // Waits for three ticks but gives up after 250 rounds of 20 ms, about five seconds, so a
        // dead timer fails the test and does not hang it.
        for (int i = 0; i < 250 && ticks < 3; ++i) pumpFor(20);
        ticksWhileOpen = ticks;
        // Opened from within the outer box's action, this box takes the next answer in the queue.
        nestedAnswer = messageBox(w, "inner", "B", MB_OK);
    });
    // Queued second because the outer box takes its answer first; in the other order the outer box
    // would get IDOK.
    testQueueMessageBoxAnswer(IDOK);
    EXPECT_EQ(messageBox(w, "outer", "A", MB_YESNO), IDYES);
    killTimer(w, 1);
    EXPECT_GE(ticksWhileOpen, 3) << "the owner's timer ran inside the box";
    EXPECT_EQ(nestedAnswer, IDOK);
    auto log = testTakeMessageBoxLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].caption, "A") << "the outer box is logged when it opens";
    EXPECT_EQ(log[1].caption, "B");
}

// The Options dialog's procedure, as far as this test needs it.
std::vector<rec::Message> dialogLog;
// The dialog procedure is a plain function and cannot capture a test's locals, so its state is
// global and a test has to reset it before opening the dialog.
int dialogTicks = 0;
// Ticks two boxes and starts a 30 ms timer on the dialog itself. The third tick ends the dialog,
// and the result tells whether box 1001 was ticked by then: 7 if so, 3 if not.
std::intptr_t optionsProc(HWND dlg, unsigned msg, WPARAM wp, LPARAM lp) {
    dialogLog.push_back({msg, wp, lp});
    if (msg == WM_INITDIALOG) {
        checkDlgButton(dlg, 1000, 1);
        checkDlgButton(dlg, 1002, 1);
        setTimer(dlg, 2, 30);
        return 1;
    }
    // The counter comes last in the condition, so it goes up for this timer's ticks and for no
    // other message.
    if (msg == WM_TIMER && wp == 2 && ++dialogTicks == 3) {
        // Stopped before the dialog ends, which keeps the count at exactly three.
        killTimer(dlg, 2);
        endDialog(dlg, isDlgButtonChecked(dlg, 1001) ? 7 : 3);
    }
    return 0;
}

// Hidden dialogs are found too, on purpose: a driven dialog is never shown.
QDialog* dialogTitled(const char* title) {
    for (QWidget* t : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(t); d && d->windowTitle() == QString::fromUtf8(title)) return d;
    return nullptr;
}

TEST_F(ModalTest, DrivenDialogIsBuiltFromItsTemplateAndItsTimerTicks) {
    dialogLog.clear();
    dialogTicks = 0;
    QStringList checkTexts;
    QString fontFamily;
    bool hidden = false;
    // The driver runs after WM_INITDIALOG, as the boxes ticked by optionsProc are already set
    // here. It does not end the dialog; that is left to the third tick.
    testSetDialogDriver([&](HWND dlg, const char* name) {
        // The dialog is opened as "optionbox", so the name is compared without regard to case.
        EXPECT_STRCASEEQ(name, "OptionBox");
        QDialog* d = dialogTitled("オプション");
        ASSERT_NE(d, nullptr);
        hidden = !d->isVisible();
        fontFamily = QFontInfo(d->font()).family();
        for (QCheckBox* c : d->findChildren<QCheckBox*>()) checkTexts << c->text();
        EXPECT_EQ(isDlgButtonChecked(dlg, 1000), 1u);
        EXPECT_EQ(isDlgButtonChecked(dlg, 1001), 0u);
        EXPECT_EQ(getDlgItemText(dlg, 1008), "設定");
        EXPECT_NE(getDlgItem(dlg, 1), nullptr);
        EXPECT_EQ(getDlgItem(dlg, 4242), nullptr);
        // The player ticks "効果音": the box toggles itself and tells the procedure.
        for (QCheckBox* c : d->findChildren<QCheckBox*>())
            if (c->text() == QString::fromUtf8("効果音")) c->click();
        EXPECT_EQ(isDlgButtonChecked(dlg, 1001), 1u);
    });
    std::intptr_t r = dialogBoxParam(moduleHandle(), "optionbox", w, optionsProc, 99);
    // 7 and not 3 proves that the click on box 1001 was in effect when the timer ended the dialog.
    EXPECT_EQ(r, 7);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(fontFamily, "IPAMincho");
    EXPECT_EQ(checkTexts.size(), 4);
    ASSERT_FALSE(dialogLog.empty());
    EXPECT_EQ(dialogLog[0].msg, WM_INITDIALOG);
    // The last argument of dialogBoxParam reaches the procedure as the lParam of WM_INITDIALOG.
    EXPECT_EQ(dialogLog[0].lp, 99);
    bool sawClick = false;
    for (const auto& m : dialogLog) sawClick = sawClick || (m.msg == WM_COMMAND && m.wp == 1001);
    EXPECT_TRUE(sawClick);
    EXPECT_EQ(dialogTicks, 3);
    EXPECT_EQ(rec::take(WM_KILLFOCUS).size(), 1u);
    // The dialog's widget may outlive the call, so pending messages are handled before checking
    // that it is gone.
    pumpMessages();
    EXPECT_EQ(dialogTitled("オプション"), nullptr);
}

// Despite the name it does not end the dialog: the driver of each test calls endDialog.
std::intptr_t endAtOnceProc(HWND, unsigned msg, WPARAM, LPARAM) {
    if (msg == WM_INITDIALOG) return 1;
    return 0;
}

TEST_F(ModalTest, EveryDialogTemplateBuildsWithItsCaptionAndControls) {
    struct Case { const char* name; const char* caption; int id; const char* text; };
    const Case cases[] = {
        {"AboutBox", "バージョン情報", 1, "OK"},
        {"OptionBox", "オプション", 1003, "使用する / しない"},
        {"OptionBox", "オプション", 2, "ｷｬﾝｾﾙ"},
        {"JoyStickBox", "ジョイスティック設定", 1006, "Y=000000"},
        {"JoyStickBox", "ジョイスティック設定", 2, "Cancel"},
    };
    for (const Case& c : cases) {
        std::string text, title;
        // The texts are read before endDialog, while the controls still exist.
        testSetDialogDriver([&](HWND dlg, const char*) {
            text = getDlgItemText(dlg, c.id);
            title = getWindowText(dlg);
            endDialog(dlg, 5);
        });
        // 5 has no meaning beyond showing that the value given to endDialog is the one the caller
        // receives.
        EXPECT_EQ(dialogBoxParam(moduleHandle(), c.name, w, endAtOnceProc, 0), 5) << c.name;
        EXPECT_EQ(title, c.caption);
        EXPECT_EQ(text, c.text) << c.name << " " << c.id;
    }
    // The calibration text box is a read-only, multi-line edit that takes its text.
    testSetDialogDriver([&](HWND dlg, const char*) {
        EXPECT_TRUE(setDlgItemText(dlg, 1004, "ボタンを押して下さい"));
        EXPECT_EQ(getDlgItemText(dlg, 1004), "ボタンを押して下さい");
        endDialog(dlg, 1);
    });
    EXPECT_EQ(dialogBoxParam(moduleHandle(), "JoyStickBox", w, endAtOnceProc, 0), 1);
}

// Turns the two commands into 10 and 20, values that can be told apart from the button ids and
// from the -1 of a missing template. A test can thus see whether the procedure ended the dialog or
// something else did.
std::intptr_t aboutProc(HWND dlg, unsigned msg, WPARAM wp, LPARAM) {
    if (msg == WM_INITDIALOG) return 1;
    if (msg == WM_COMMAND && (wp == IDOK || wp == IDCANCEL)) {
        endDialog(dlg, wp == IDCANCEL ? 20 : 10);
        return 1;
    }
    return 0;
}

TEST_F(ModalTest, ShownDialogEndsWithEscapeAndEnterAndTheOwnerKeepsTicking) {
    int ownerTicks = 0;
    rec::hook = [&](HWND, unsigned msg, WPARAM, LPARAM, LRESULT*) {
        if (msg == WM_TIMER) ++ownerTicks;
        return msg == WM_TIMER;
    };
    setTimer(w, 1, 50);
    struct Case { int key; std::intptr_t result; };
    for (Case c : {Case{Qt::Key_Escape, 20}, Case{Qt::Key_Return, 10}}) {
        QStringList texts;
        // Set before the blocking call below. In 400 ms the owner's 50 ms timer has time for about
        // eight ticks, and three are enough.
        QTimer::singleShot(400, [&texts, c] {
            QDialog* d = dialogTitled("バージョン情報");
            if (!d) return;
            for (QLabel* l : d->findChildren<QLabel*>()) texts << l->text();
            QKeyEvent e(QEvent::KeyPress, c.key, Qt::NoModifier);
            QCoreApplication::sendEvent(d, &e);
        });
        // Counts afresh for each key, so the ticks of the first dialog cannot make up for a
        // stalled second one.
        ownerTicks = 0;
        EXPECT_EQ(dialogBoxParam(moduleHandle(), "AboutBox", w, aboutProc, 0), c.result);
        EXPECT_GE(ownerTicks, 3);
        EXPECT_TRUE(texts.contains("Moxbel"));
        EXPECT_TRUE(texts.contains(QString::fromUtf8("Version 1.2 (32Bit版)")));
    }
    killTimer(w, 1);
    // An unknown template gives -1 without any dialog to close.
    EXPECT_EQ(dialogBoxParam(moduleHandle(), "NoSuchDialog", w, aboutProc, 0), -1);
}

TEST_F(ModalTest, PopupMenuFromItsTemplateAndItsChoicePosted) {
    HMENU root = loadMenu(moduleHandle(), "popupmenu");
    ASSERT_NE(root, nullptr);
    // The loaded menu is just a holder whose first entry is named POPUPMENU; the menu that is
    // tracked is the submenu below it.
    HMENU popup = getSubMenu(root, 0);
    ASSERT_NE(popup, nullptr);
    auto items = menuItems(popup);
    // An id of 0 marks a separator, and the loop checks the flag against it.
    const unsigned ids[] = {40002, 40008, 0, 40003, 40004, 0, 40007, 40005, 0, 40006};
    ASSERT_EQ(items.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(items[i].id, ids[i]);
        EXPECT_EQ(items[i].separator, ids[i] == 0);
    }
    EXPECT_EQ(items[0].text, "全消去(&C)");
    EXPECT_EQ(items[6].text, "オプション(&O)...");
    EXPECT_EQ(menuItems(root)[0].text, "POPUPMENU");

    // A queued choice picks without showing the menu; the command arrives after tracking.
    testQueueMenuChoice(40005);
    Point p{5, 6};
    clientToScreen(w, &p);
    // The client area starts at (100, 80) on the screen: 100 + 5 is 105 and 80 + 6 is 86.
    EXPECT_EQ(p.x, 105);
    EXPECT_EQ(p.y, 86);
    ASSERT_TRUE(trackPopupMenu(popup, 0, p.x, p.y, w));
    // The choice is posted and not sent, so nothing has arrived when tracking returns;
    // pumpMessages delivers it.
    EXPECT_TRUE(rec::take(WM_COMMAND).empty());
    pumpMessages();
    auto cmds = rec::take(WM_COMMAND);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].wp, 40005u);
    EXPECT_EQ(rec::take(WM_KILLFOCUS).size(), 1u);

    // The real menu: the player picks "ヒント(&I)".
    QTimer::singleShot(200, [] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            for (QAction* a : m->actions())
                if (a->text() == QString::fromUtf8("ヒント(&I)")) a->trigger();
        // Triggering an action from code does not by itself close the menu, and tracking goes on
        // as long as it is open.
        if (QWidget* m = QApplication::activePopupWidget()) m->close();
    });
    rec::log.clear();
    trackPopupMenu(popup, 0, p.x, p.y, w);
    pumpMessages();
    cmds = rec::take(WM_COMMAND);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].wp, 40008u);

    // Tracked for the left button: a right click on an item runs nothing and leaves the menu open.
    // A close posted meanwhile waits until the tracking has ended.
    bool stayedOpen = false;
    // Starts at 1, so the 0 expected below also proves that the timer's handler ran.
    std::size_t closesUnderTheMenu = 1;
    // The hook claims WM_SYSCOMMAND, so the close posted below is recorded and does not end the
    // window the test still needs.
    rec::hook = [](HWND, unsigned msg, WPARAM, LPARAM, LRESULT*) { return msg == WM_SYSCOMMAND; };
    // Posted at 100 ms, halfway to the look at 200 ms. At that point the log must hold none, and
    // after tracking exactly one.
    QTimer::singleShot(100, [this] { postMessage(w, WM_SYSCOMMAND, SC_CLOSE, 0); });
    QTimer::singleShot(200, [&stayedOpen, &closesUnderTheMenu] {
        closesUnderTheMenu = rec::take(WM_SYSCOMMAND).size();
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m) return;
        // Finds an item's centre by its label, so the clicks do not depend on the font or the
        // height of the rows.
        auto itemAt = [m](const char* text) {
            for (QAction* a : m->actions())
                if (a->text() == QString::fromUtf8(text)) return m->actionGeometry(a).center();
            return QPoint();
        };
        QTest::mouseClick(m, Qt::RightButton, Qt::NoModifier, itemAt("ヒント(&I)"));
        stayedOpen = QApplication::activePopupWidget() == m;
        // The left click on the same open menu picks save, which is why one command, 40003, is
        // expected and nothing from the right click before it.
        QTest::mouseClick(m, Qt::LeftButton, Qt::NoModifier, itemAt("セーブ(&S)"));
        // Closes a menu that the clicks failed to close; otherwise trackPopupMenu would not
        // return.
        if (QWidget* still = QApplication::activePopupWidget()) still->close();
    });
    rec::log.clear();
    trackPopupMenu(popup, 0, p.x, p.y, w);
    pumpMessages();
    cmds = rec::take(WM_COMMAND);
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].wp, 40003u);
    EXPECT_EQ(closesUnderTheMenu, 0u);
    EXPECT_EQ(rec::take(WM_SYSCOMMAND).size(), 1u);
    EXPECT_TRUE(destroyMenu(root));
    EXPECT_EQ(loadMenu(moduleHandle(), "NOSUCHMENU"), nullptr);
}

TEST_F(ModalTest, SystemMenuTakesTheAboutItemAndOpensWithTheMiddleButton) {
    HMENU sys = getSystemMenu(w, false);
    ASSERT_NE(sys, nullptr);
    // The task list entry is found by its command and turned into the about item, id and text
    // together.
    EXPECT_TRUE(modifyMenu(sys, SC_TASKLIST, MF_BYCOMMAND | MF_STRING, 40001, "バージョン情報..."));
    auto items = menuItems(sys);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().id, 40001u);
    EXPECT_EQ(items.back().text, "バージョン情報...");
    bool hasClose = false;
    for (const auto& it : items) hasClose = hasClose || it.id == SC_CLOSE;
    EXPECT_TRUE(hasClose);
    // Fails because the first change gave the item a new id, so SC_TASKLIST no longer names
    // anything in this menu.
    EXPECT_FALSE(modifyMenu(sys, SC_TASKLIST, MF_BYCOMMAND, 40001, "again"));

    rec::hook = [](HWND, unsigned msg, WPARAM, LPARAM, LRESULT*) { return msg == WM_SYSCOMMAND; };
    // Stands for the user's pick in the menu that the middle button opens.
    testQueueMenuChoice(40001);
    sendMessage(w, WM_MBUTTONUP, 0, makeLParam(10, 10));
    pumpMessages();
    auto sc = rec::take(WM_SYSCOMMAND);
    // Empties the log before the keyboard case, so its count starts from nothing.
    rec::log.clear();
    ASSERT_EQ(sc.size(), 1u);
    EXPECT_EQ(sc[0].wp, 40001u);

    // Alt+Space opens it from the keyboard.
    testQueueMenuChoice(SC_CLOSE);
    QKeyEvent altSpace(QEvent::KeyPress, Qt::Key_Space, Qt::AltModifier);
    QCoreApplication::sendEvent(host, &altSpace);
    pumpMessages();
    sc = rec::take(WM_SYSCOMMAND);
    ASSERT_EQ(sc.size(), 1u);
    EXPECT_EQ(sc[0].wp, SC_CLOSE);
}

TEST_F(ModalTest, HelpIsLoggedAndAMissingFileIsReportedByTheViewer) {
    const testsupport::TempDir tmp("pf-help");
    ASSERT_TRUE(tmp.made());
    const char* dir = tmp.path().c_str();
    std::string good = std::string(dir) + "/moxbel32.hlp";
    FILE* f = fopen(good.c_str(), "w");
    fputs("<html><body><h1>遊び方</h1></body></html>", f);
    // Closed before winHelp opens the file, so that the buffered text is on disk.
    fclose(f);
    EXPECT_TRUE(winHelp(w, good.c_str(), HELP_FINDER, 0));
    std::string missing = std::string(dir) + "/none.hlp";
    EXPECT_FALSE(winHelp(w, missing.c_str(), HELP_FINDER, 0));
    auto log = testTakeHelpLog();
    // The failed call is logged as well, so the log holds requests and not successes.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].path, good);
    EXPECT_EQ(log[0].command, HELP_FINDER);
    EXPECT_EQ(log[1].owner, w);
    QMessageBox* box = nullptr;
    QWidget* viewer = nullptr;
    // The viewer from the first call and the error box from the second are open together; neither
    // waits for the user.
    for (QWidget* t : QApplication::topLevelWidgets()) {
        if (t->objectName() == "moxbelHelpError") box = qobject_cast<QMessageBox*>(t);
        if (t->objectName() == "moxbelHelpViewer") viewer = t;
    }
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QString::fromUtf8("ヘルプ"));
    EXPECT_TRUE(box->text().contains("none.hlp"));
    box->close();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    // Running text in the proportional Gothic: an "i" is narrower than an "M".
    QFontInfo face(viewer->font());
    // QFontInfo reports the font really in use, so a substitute for a font that is not installed
    // fails here.
    EXPECT_EQ(face.family().toStdString(), "IPAPGothic");
    QFontMetrics metrics(viewer->font());
    EXPECT_LT(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("MMMM"));
    // Escape closes it, as every other window.
    QPointer<QWidget> shown = viewer;
    QTest::keyClick(viewer, Qt::Key_Escape);
    pumpMessages();
    // Closing may delete the widget or just hide it, and both count as closed. The guarded pointer
    // turns null on deletion, where the plain one would dangle.
    EXPECT_TRUE(shown.isNull() || !shown->isVisible()) << "Escape left the help open";
    if (shown) shown->close();
    unlink(good.c_str());
    rmdir(dir);
}

// Under a box the owner takes no input, as a window disabled by its modal box; destroyed under a
// box and a dialog (as a tick may do), it ends both, and its widgets go only once they returned.
TEST_F(ModalTest, UnderABoxTheOwnerTakesNoInputAndItsDestructionEndsTheBoxes) {
    showWindow(w, SW_SHOW);
    pumpMessages();
    // Turns null when the widget is deleted, which lets the last check ask about it after the
    // window is destroyed.
    QPointer<QWidget> owner = host;
    rec::hook = [](HWND, unsigned msg, WPARAM, LPARAM, LRESULT*) { return msg == WM_SYSCOMMAND; };
    std::intptr_t dialogResult = 0;
    std::vector<unsigned> underTheBox;
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        if (!openBox()) return;
        // Stopped here and not at the end, because the dialog below runs its own loop inside this
        // handler and a running timer would call it again under the open dialog.
        poll->stop();
        // Drops the messages of opening the box, such as the loss of focus, so that what follows
        // can come from the input alone.
        rec::log.clear();
        QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QTest::mouseMove(client, QPoint(30, 30));
        // An angle of -120 is one notch of a common mouse wheel, turned towards the user.
        QWheelEvent wheel(QPointF(20, 20), QPointF(client->mapToGlobal(QPoint(20, 20))), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(client, &wheel);
        QTest::keyClick(host, Qt::Key_Space);
        // Closing the host counts as input too: a window under its box must not take a close from
        // its frame.
        host->close();
        // Copied before the dialog opens, whose own messages to the owner would otherwise be mixed
        // in.
        for (const auto& m : rec::log) underTheBox.push_back(m.msg);
        // Armed before the blocking call, so the owner is destroyed from a tick while both the
        // dialog and the box beneath it are open.
        QTimer::singleShot(50, [&] { destroyWindow(w); });
        dialogResult = dialogBoxParam(moduleHandle(), "AboutBox", w, aboutProc, 0);
        poll->deleteLater();
    });
    poll->start(20);
    const int answer = messageBox(w, "q", "c", MB_YESNO);
    EXPECT_TRUE(underTheBox.empty()) << "the owner took input under its box: message " << std::hex
                                     << (underTheBox.empty() ? 0 : underTheBox[0]);
    // aboutProc would have answered 20 for a cancel; the bare IDCANCEL shows that the owner's end
    // closed the dialog without it.
    EXPECT_EQ(dialogResult, IDCANCEL);
    // The box gives the answer Escape would give, which is No when there is no cancel button.
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(rec::take(WM_DESTROY).size(), 1u);
    EXPECT_FALSE(isWindow(w));
    // The widgets are still needed while the box and the dialog unwind, so their deletion waits
    // until messages are handled again.
    pumpMessages();
    EXPECT_TRUE(owner.isNull()) << "the destroyed window's widgets stay";
}

TEST_F(ModalTest, MessageLoopReturnsTheQuitCode) {
    rec::hook = [](HWND, unsigned msg, WPARAM wp, LPARAM, LRESULT*) {
        if (msg == WM_COMMAND) postQuitMessage(static_cast<int>(wp));
        return msg == WM_COMMAND;
    };
    // Posted before the loop starts; the loop picks it up, and its wParam of 3 comes back as the
    // quit code.
    postMessage(w, WM_COMMAND, 3, 0);
    EXPECT_EQ(runMessageLoop(), 3);
    // The request stays set after the loop has returned, until resetQuit clears it.
    EXPECT_TRUE(quitRequested());
    resetQuit();
    EXPECT_FALSE(quitRequested());
}

}  // namespace
