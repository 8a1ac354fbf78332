// Real boxes and dialogs (offscreen) with close requests and shortcut keys arriving while they are
// open: the main window takes no input under them, a close waits until they have returned, and
// nothing a running loop owns is destroyed under it.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <ostream>

#include "tests/app/game_fixture.h"

using testgame::GameTest;

namespace {

const char* const kNo = "いいえ(&N)";
const char* const kCancel = "キャンセル";
const char* const kDialogCancel = "ｷｬﾝｾﾙ";

struct Seen {
    std::string caption;
    int buttons;   // of a message box; 0 for a dialog
    int depth;     // our boxes and dialogs open at that moment
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << s.caption << ", " << s.buttons << " buttons, depth " << s.depth << "}";
}

int openModalCount() {
    int n = 0;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->isVisible() && (qobject_cast<QMessageBox*>(t) || qobject_cast<QDialog*>(t))) ++n;
    return n;
}

class CloseInBoxTest : public GameTest {
protected:
    // Answers each box or dialog as it opens: the close offer with `closeAnswer`, every other box
    // with No, a dialog with its Cancel button. `whileOpen` runs once, in the first box, and the
    // answer waits a few polls so that what it posted has been handled by the box's loop.
    std::vector<Seen> seen;
    std::string closeAnswer = kNo;
    std::function<void()> whileOpen;
    int stateUnderTheFirstBox = -1;

    void SetUp() override {
        GameTest::SetUp();
        seen.clear();
        poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [this] { answer(); });
        poll->start(15);
    }
    void TearDown() override {
        delete poll;
        GameTest::TearDown();
    }

    QWidget* host() {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->windowTitle().startsWith("Moxbel") && !qobject_cast<QDialog*>(t) &&
                !t->inherits("QMenu"))
                return t;
        return nullptr;
    }

    void postKey(int key) {
        QWidget* h = host();
        ASSERT_NE(h, nullptr);
        QCoreApplication::postEvent(h, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
        QCoreApplication::postEvent(h, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
    }

    // Runs the loop until `done` holds or about ten seconds have passed.
    template <class Done>
    void runUntil(Done done) {
        for (int i = 0; i < 1000 && !done(); ++i) pf::pumpFor(10);
    }

    void playing() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(enterPlay(0));
        pf::showWindow(window, pf::SW_SHOW);
        pf::pumpMessages();
        ASSERT_NE(host(), nullptr);
    }

private:
    QTimer* poll = nullptr;
    QWidget* current = nullptr;
    int waited = 0;

    void answer() {
        QWidget* m = QApplication::activeModalWidget();
        if (!m || !m->isVisible() || !(qobject_cast<QMessageBox*>(m) || qobject_cast<QDialog*>(m))) return;
        if (m != current) {
            current = m;
            waited = 0;
            auto* box = qobject_cast<QMessageBox*>(m);
            seen.push_back({m->windowTitle().toStdString(), box ? static_cast<int>(box->buttons().size()) : 0,
                            openModalCount()});
            if (whileOpen) {
                whileOpen();
                whileOpen = nullptr;
                waited = -5;
            }
        }
        if (waited++ < 0) return;
        if (seen.size() == 1) stateUnderTheFirstBox = getGameState();
        QString label;
        if (auto* box = qobject_cast<QMessageBox*>(m))
            label = QString::fromUtf8(box->buttons().size() == 3 ? closeAnswer.c_str() : kNo);
        else
            label = QString::fromUtf8(kDialogCancel);
        for (QAbstractButton* b : m->findChildren<QAbstractButton*>())
            if (b->text() == label) {
                current = nullptr;
                b->click();
                return;
            }
        ADD_FAILURE() << "no button " << label.toStdString() << " in " << m->windowTitle().toStdString();
        current = nullptr;
        if (auto* box = qobject_cast<QMessageBox*>(m)) box->done(0);
        else m->close();
    }
};

Seen closeOffer(int depth) { return {"セーブ", 3, depth}; }

}  // namespace

// Each box key pressed together with Escape, in either order. The close offer never opens inside
// the box; the game closes after No without a crash.
TEST_F(CloseInBoxTest, ABoxKeyAndEscapeTogether) {
    struct Case { int key; Seen box; };
    const Case cases[] = {
        {Qt::Key_F2, {"全消去", 2, 1}},    {Qt::Key_Delete, {"全消去", 2, 1}}, {Qt::Key_F3, {"ヒント", 2, 1}},
        {Qt::Key_F4, {"セーブ", 2, 1}},    {Qt::Key_F5, {"ロード", 2, 1}},    {Qt::Key_F6, {"オプション", 0, 1}},
    };
    ASSERT_NO_FATAL_FAILURE(playing());
    for (const Case& c : cases) {
        for (bool escapeFirst : {false, true}) {
            SCOPED_TRACE(c.box.caption + (escapeFirst ? ", Escape first" : ", Escape after"));
            seen.clear();
            if (escapeFirst) postKey(Qt::Key_Escape);
            postKey(c.key);
            if (!escapeFirst) postKey(Qt::Key_Escape);
            runUntil([&] { return !pf::isWindow(window); });
            EXPECT_FALSE(pf::isWindow(window));
            EXPECT_TRUE(pf::quitRequested());
            // Escape first: the box opens over the offer at once (its command was posted before
            // the offer opened) and is answered first. Escape after: the offer waits until the
            // box has returned.
            Seen box = c.box;
            if (escapeFirst) box.depth = 2;
            EXPECT_EQ(seen, (std::vector<Seen>{box, closeOffer(1)}));
            EXPECT_FALSE(std::filesystem::exists(dir + "/user.dat"));
            ASSERT_NO_FATAL_FAILURE(restart());
            ASSERT_NO_FATAL_FAILURE(enterPlay(0));
            pf::showWindow(window, pf::SW_SHOW);
            pf::pumpMessages();
        }
    }
}

// While a box or the Options dialog is open, SC_CLOSE, the close box and shortcut keys reach the
// main window: none of them acts under it; the close waits and is offered once afterwards.
TEST_F(CloseInBoxTest, ShortcutsAndClosesPostedUnderAnOpenBoxOrDialog) {
    struct Case { int key; Seen box; int stateUnder; };
    const Case cases[] = {
        {Qt::Key_F4, {"セーブ", 2, 1}, STATE_PLAY},
        {Qt::Key_F6, {"オプション", 0, 1}, STATE_OPTIONS_OPEN},
    };
    ASSERT_NO_FATAL_FAILURE(playing());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.caption);
        seen.clear();
        closeAnswer = kCancel;
        whileOpen = [this] {
            pf::postMessage(window, pf::WM_SYSCOMMAND, pf::SC_CLOSE, 0);
            pf::postMessage(window, pf::WM_SYSCOMMAND, pf::SC_CLOSE, 0);
            if (QWidget* h = host()) h->close();
            for (int key : {Qt::Key_Escape, Qt::Key_F2, Qt::Key_F3, Qt::Key_F5, Qt::Key_F6, Qt::Key_Delete})
                postKey(key);
        };
        postKey(c.key);
        runUntil([&] { return seen.size() >= 2 && openModalCount() == 0; });
        pf::pumpFor(100);   // nothing more opens once the offer has been cancelled
        EXPECT_EQ(stateUnderTheFirstBox, c.stateUnder);
        EXPECT_EQ(seen, (std::vector<Seen>{c.box, closeOffer(1)}));
        EXPECT_TRUE(pf::isWindow(window)) << "Cancel keeps the game";
        EXPECT_EQ(getGameState(), STATE_PLAY);
    }
}
