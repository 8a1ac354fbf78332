// The whole game in English, as a player sees it: every box, menu and dialog shows no Japanese
// (but the language choice's own words), the ending shows its English pictures and the help opens
// at its English part; every dialog's texts fit their controls, in both languages.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <fstream>
#include <set>
#include <sys/stat.h>

#include "app/extra_commands.h"
#include "app/extras.h"
#include "app/language.h"
#include "app/library_dialog.h"
#include "platform/pf_internal.h"
#include "platform/texts.h"
#include "tests/app/game_fixture.h"
#include "tests/scenes/surface.h"
#include "tests/texts/catalogue.h"

namespace {

using testgame::GameTest;

// Shown as they are in both languages, so that a reader of either finds the language choice.
const std::set<std::string> BOTH_LANGUAGES = {"言語 / Language", "日本語"};

// Kana, CJK ideographs and punctuation, and the full- and half-width forms.
bool isJapanese(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

bool hasJapanese(const QString& s) {
    for (char32_t c : s.toUcs4())
        if (isJapanese(c)) return true;
    return false;
}

void expectEnglish(const QString& text, const std::string& where) {
    if (BOTH_LANGUAGES.count(text.toStdString())) return;
    EXPECT_FALSE(hasJapanese(text)) << where << ": " << text.toStdString();
}
void expectEnglish(const std::string& text, const std::string& where) {
    expectEnglish(QString::fromStdString(text), where);
}

// A control's text as shown, with the mnemonic marks gone.
QString shownText(QString s) {
    s.replace("&&", "\x01");
    s.remove('&');
    s.replace("\x01", "&");
    return s;
}

// Every text a dialog's widgets show.
std::vector<QString> dialogTexts(QWidget* dialog) {
    std::vector<QString> texts{dialog->windowTitle()};
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* l = qobject_cast<QLabel*>(w)) texts.push_back(l->text());
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) texts.push_back(b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w)) texts.push_back(g->title());
        else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) texts.push_back(e->toPlainText());
        else if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) texts.push_back(c->itemText(i));
    }
    return texts;
}

// What a control needs around its text: the check box's indicator, the button's bevel, the
// drop-down's arrow, the group box's frame corners.
constexpr int BUTTON_SIDES = 8, COMBO_ARROW = 24, GROUP_CORNERS = 16;

// The controls whose text does not fit, or that run into one another or out of the dialog.
std::vector<std::string> misfits(QWidget* dialog) {
    std::vector<std::string> out;
    std::vector<std::pair<QRect, QString>> placed;
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QFontMetrics fm(w->font());
        const QRect r = w->geometry();
        QString text;
        int need = 0, needHeight = fm.height();
        if (auto* box = qobject_cast<QCheckBox*>(w)) {
            text = shownText(box->text());
            need = w->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                   w->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w) + fm.horizontalAdvance(text);
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            text = shownText(b->text());
            need = fm.horizontalAdvance(text) + BUTTON_SIDES;
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            text = g->title();
            need = fm.horizontalAdvance(text) + GROUP_CORNERS;
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i) need = std::max(need, fm.horizontalAdvance(c->itemText(i)) + COMBO_ARROW);
            text = c->currentText();
        } else if (auto* l = qobject_cast<QLabel*>(w); l && l->pixmap().isNull()) {
            text = l->text();
            // A label wraps at blanks: each word must fit its width, and all its lines its height.
            for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) need = std::max(need, fm.horizontalAdvance(word));
            needHeight = l->heightForWidth(r.width());
        }
        if (need > r.width() || needHeight > r.height())
            out.push_back(text.toStdString() + ": needs " + std::to_string(need) + " x " + std::to_string(needHeight) +
                          ", has " + std::to_string(r.width()) + " x " + std::to_string(r.height()));
        if (!QRect(QPoint(0, 0), dialog->size()).contains(r)) out.push_back(text.toStdString() + ": outside the dialog");
        if (!qobject_cast<QGroupBox*>(w)) {
            for (const auto& [other, otherText] : placed)
                if (other.intersects(r)) out.push_back(text.toStdString() + ": overlaps " + otherText.toStdString());
            placed.push_back({r, text});
        }
    }
    return out;
}

class EnglishTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        const char* binary = std::getenv("MOXBEL_BINARY_DIR");
        ASSERT_NE(binary, nullptr);
        pf::testSetCatalogueDirectory(binary);
        ASSERT_NO_FATAL_FAILURE(start());
        setLanguageChoice(LANGUAGE_ENGLISH);
    }
    void TearDown() override {
        for (const char* name : {"user.dat", "option.dat"}) chmod((dir + "/" + name).c_str(), 0644);
        GameTest::TearDown();
    }

    // Runs `action` with the first visible widget of type T handed to `inspect` once it is shown.
    template <class T>
    void whileShown(const std::function<void()>& action, const std::function<void(T*)>& inspect) {
        bool seen = false;
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* t = qobject_cast<T*>(w); t && t->isVisible() && !seen) {
                    seen = true;
                    inspect(t);
                }
        });
        poll->start(10);
        action();
        delete poll;
        EXPECT_TRUE(seen);
    }
};

TEST_F(EnglishTest, EveryMessageBoxSpeaksEnglish) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    for (unsigned id : {IDM_CLEARALL, IDM_SAVE, IDM_LOAD, IDM_HINT}) {
        pf::testQueueMessageBoxAnswer(pf::IDNO);
        pf::sendMessage(window, pf::WM_COMMAND, id, 0);
    }
    pf::testQueueMessageBoxAnswer(pf::IDCANCEL);
    pf::sendMessage(window, pf::WM_COMMAND, IDM_EXIT, 0);
    pf::testQueueMessageBoxAnswer(pf::IDCANCEL);
    pf::sendMessage(window, pf::WM_SYSCOMMAND, pf::SC_CLOSE, 0);
    // A save over a read-only save file fails, and so does OK in Options over a read-only option.dat.
    testgame::writeBytes(dir + "/user.dat", {0, 0, 0, 0});
    testgame::writeBytes(dir + "/option.dat", {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0});
    chmod((dir + "/user.dat").c_str(), 0444);
    chmod((dir + "/option.dat").c_str(), 0444);
    pf::testQueueMessageBoxAnswer(pf::IDYES);
    pf::testQueueMessageBoxAnswer(pf::IDOK);
    pf::sendMessage(window, pf::WM_COMMAND, IDM_SAVE, 0);
    // Options: Set up without a joystick warns, then OK cannot save.
    pf::testSetDialogDriver([](pf::HWND dlg, const char*) {
        pf::testQueueMessageBoxAnswer(pf::IDOK);
        pf::sendMessage(dlg, pf::WM_COMMAND, 1008, 0);
        pf::testQueueMessageBoxAnswer(pf::IDOK);
        pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
    });
    pf::sendMessage(window, pf::WM_COMMAND, IDM_OPTIONS, 0);
    pf::testSetDialogDriver(nullptr);
    // The library's error box, for each of its codes and an unknown one.
    for (GmlError code : {GML_E_INIT, GML_E_MEMORY, GML_E_PALETTE, GML_E_SURFACE, GML_E_RESOURCE, GML_E_FORMAT,
                          GML_E_TABLE_FULL, GML_E_BAD_INDEX, GML_E_BAD_PATTERN, GmlError(-4)}) {
        pf::testQueueMessageBoxAnswer(pf::IDOK);
        gmlErrorBox(code);
    }
    // The end of a stage, and of the last one.
    for (int stage : {0, 19}) {
        ASSERT_NO_FATAL_FAILURE(enterPlay(stage));
        setBoardToSolution();
        pf::testQueueMessageBoxAnswer(pf::IDOK);
        setGameState(STATE_STAGE_CLEAR);
        ASSERT_TRUE(tickUntil(stage == 19 ? STATE_ENDING_PREP : STATE_STAGE_SET_UP));
    }

    std::set<std::string> texts, captions;
    for (const pf::MessageBoxRecord& box : pf::testTakeMessageBoxLog()) {
        expectEnglish(box.text, "text of \"" + box.caption + "\"");
        expectEnglish(box.caption, "caption of \"" + box.text + "\"");
        texts.insert(box.text);
        captions.insert(box.caption);
    }
    EXPECT_EQ(texts.size(), 19u) << "every box above, each saying its own thing";
    for (const char* caption : {"Clear all", "Save", "Load", "Hint", "Options", "Joystick settings", "Error", "Moxbel"})
        EXPECT_TRUE(captions.count(caption)) << caption;
    EXPECT_TRUE(texts.count("On to the next stage.") && texts.count("On to the ending."));
}

TEST_F(EnglishTest, ABoxsButtonsSpeakEnglish) {
    const struct {
        unsigned type;
        std::vector<QString> labels;
    } cases[] = {{pf::MB_YESNO, {"&Yes", "&No"}},
                 {pf::MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}},
                 {pf::MB_OKCANCEL, {"OK", "Cancel"}},
                 {pf::MB_OK, {"OK"}}};
    for (const auto& c : cases) {
        std::vector<QString> labels;
        whileShown<QMessageBox>([&] { pf::messageBox(window, "Text", "Caption", c.type); },
                                [&](QMessageBox* box) {
                                    for (QAbstractButton* b : box->buttons()) labels.push_back(b->text());
                                    box->done(0);
                                });
        std::sort(labels.begin(), labels.end());
        std::vector<QString> expected = c.labels;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(labels, expected) << c.type;
    }
}

TEST_F(EnglishTest, TheGameMenuAndTheSystemMenuSpeakEnglish) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    std::vector<QString> shown;
    auto takeItems = [&](QMenu* menu) {
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) shown.push_back(a->text());
        menu->close();
    };
    pf::HMENU loaded = pf::loadMenu(pf::moduleHandle(), "POPUPMENU");
    whileShown<QMenu>([&] { pf::trackPopupMenu(pf::getSubMenu(loaded, 0), 0, 10, 10, window); }, takeItems);
    pf::destroyMenu(loaded);
    EXPECT_EQ(shown, (std::vector<QString>{"&Clear all", "H&int", "&Save", "&Load", "&Options...", "&Help", "E&xit"}));

    shown.clear();
    whileShown<QMenu>([&] { pf::openSystemMenu(window, QPoint(10, 10)); }, takeItems);
    ASSERT_GE(shown.size(), 7u);
    for (const QString& item : shown) expectEnglish(item, "system menu");
    EXPECT_TRUE(std::count(shown.begin(), shown.end(), "About Moxbel..."));
    EXPECT_TRUE(std::count(shown.begin(), shown.end(), "&Extras...\tF7"));
    // The catalogue's lookup of the items follows a change of language at once.
    setLanguageChoice(LANGUAGE_JAPANESE);
    const auto items = pf::menuItems(pf::getSystemMenu(window, false));
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [](const auto& i) { return i.text == "バージョン情報..."; }));
}

// The Puzzles dialog: its lists of stages and of files (a good one judged, a broken one's error)
// and the boxes it raises speak English.
TEST_F(EnglishTest, ThePuzzlesDialogAndItsBoxesSpeakEnglish) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    std::filesystem::create_directories(puzzlesFolder());
    std::ofstream(puzzlesFolder() + "/square.non") << "title Square\nwidth 2\nheight 2\nrows\n2\n2\ncolumns\n2\n2\n";
    std::ofstream(puzzlesFolder() + "/broken.non") << "width 2\nheight 2\nrows\nx\n";
    std::vector<QString> shown;
    pf::testTakeMessageBoxLog();
    pf::testSetDialogDriver([&](pf::HWND d, const char*) {
        auto takeList = [&] {
            for (int i = 0; i < pf::listCount(d, IDC_LIBRARY_LIST); ++i)
                shown.push_back(QString::fromStdString(pf::listItemText(d, IDC_LIBRARY_LIST, i)));
        };
        pf::comboSelect(d, IDC_LIBRARY_SOURCE, LIBRARY_SOURCE_STAGES);
        pf::sendMessage(d, pf::WM_COMMAND, IDC_LIBRARY_SOURCE | (pf::CBN_SELCHANGE << 16), 0);
        takeList();
        pf::listSelect(d, IDC_LIBRARY_LIST, 1);
        pf::testQueueMessageBoxAnswer(pf::IDOK);
        pf::sendMessage(d, pf::WM_COMMAND, pf::IDOK, 0);   // not cleared yet: a box
        pf::comboSelect(d, IDC_LIBRARY_SOURCE, LIBRARY_SOURCE_FILES);
        pf::sendMessage(d, pf::WM_COMMAND, IDC_LIBRARY_SOURCE | (pf::CBN_SELCHANGE << 16), 0);
        takeList();   // still being judged
        pf::sendMessage(d, pf::WM_TIMER, 1, 0);
        takeList();
        pf::setDlgItemText(d, IDC_LIBRARY_CODE, "10x99-e-5");
        pf::testQueueMessageBoxAnswer(pf::IDOK);
        pf::sendMessage(d, pf::WM_COMMAND, IDC_LIBRARY_GENERATE, 0);   // a wrong code: a box
        for (const QString& t : dialogTexts(d->widget)) shown.push_back(t);
        pf::sendMessage(d, pf::WM_COMMAND, pf::IDCANCEL, 0);
    });
    pf::sendMessage(window, pf::WM_COMMAND, IDM_LIBRARY, 0);
    pf::testSetDialogDriver(nullptr);
    ASSERT_GE(shown.size(), 20u + 2 * 2);
    for (const QString& t : shown) expectEnglish(t, "Puzzles dialog");
    const auto boxes = pf::testTakeMessageBoxLog();
    ASSERT_EQ(boxes.size(), 2u);
    for (const pf::MessageBoxRecord& box : boxes) {
        expectEnglish(box.text, "box of the Puzzles dialog");
        expectEnglish(box.caption, "caption of \"" + box.text + "\"");
    }
}

// A dialog the game runs with a procedure of its own is opened with it (its texts set at the start
// are then measured too); any other dialog of resources/dialogs with one that only closes it.
std::intptr_t closingDialogProc(pf::HWND dialog, unsigned msg, pf::WPARAM wParam, pf::LPARAM) {
    if (msg == pf::WM_INITDIALOG) return 1;
    if (msg == pf::WM_COMMAND && (wParam == pf::IDOK || wParam == pf::IDCANCEL)) return pf::endDialog(dialog, 0);
    return 0;
}

struct DialogCase {
    std::string name;
    pf::DLGPROC proc;
};

std::vector<DialogCase> everyDialog() {
    const std::map<std::string, pf::DLGPROC> procs = {{"AboutBox", aboutDialogProc},
                                                      {"OptionBox", optionDialogProc},
                                                      {"JoyStickBox", joystickDialogProc},
                                                      {"ExtrasBox", extrasDialogProc}};
    std::vector<DialogCase> out;
    for (const auto& f : std::filesystem::directory_iterator(catalogue::sourceDir() / "resources/dialogs")) {
        const std::string name = f.path().stem().string();
        const auto it = procs.find(name);
        out.push_back({name, it == procs.end() ? closingDialogProc : it->second});
    }
    return out;
}

TEST_F(EnglishTest, EveryDialogSpeaksEnglishAndItsTextsFitInBothLanguages) {
    for (LanguageChoice language : {LANGUAGE_JAPANESE, LANGUAGE_ENGLISH}) {
        setLanguageChoice(language);
        const auto dialogs = everyDialog();
        ASSERT_GE(dialogs.size(), 4u);
        for (const DialogCase& d : dialogs) {
            SCOPED_TRACE(d.name + (language == LANGUAGE_ENGLISH ? " in English" : " in Japanese"));
            std::vector<QString> texts;
            std::vector<std::string> bad;
            pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
                texts = dialogTexts(dlg->widget);
                bad = misfits(dlg->widget);
                pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDCANCEL, 0);
            });
            pf::dialogBoxParam(pf::moduleHandle(), d.name.c_str(), window, d.proc, 0);
            pf::testSetDialogDriver(nullptr);
            EXPECT_GE(texts.size(), 3u);
            EXPECT_EQ(bad, std::vector<std::string>{});
            if (language == LANGUAGE_ENGLISH)
                for (const QString& t : texts) expectEnglish(t, d.name);
        }
    }
}

// The Extras dialog's choice is stored as a word, holds at once, and "auto" follows the desktop.
TEST_F(EnglishTest, TheExtrasDialogChoosesTheLanguage) {
    ASSERT_NO_FATAL_FAILURE(enterPlay(0));
    for (LanguageChoice chosen : {LANGUAGE_JAPANESE, LANGUAGE_AUTO, LANGUAGE_ENGLISH}) {
        int shownChoice = -1;
        pf::testSetDialogDriver([&](pf::HWND dlg, const char*) {
            shownChoice = pf::getDlgItemChoice(dlg, IDC_LANGUAGE);
            pf::setDlgItemChoice(dlg, IDC_LANGUAGE, chosen);
            pf::sendMessage(dlg, pf::WM_COMMAND, pf::IDOK, 0);
        });
        const int before = languageChoice();
        pf::sendMessage(window, pf::WM_COMMAND, IDM_EXTRAS, 0);
        pf::testSetDialogDriver(nullptr);
        EXPECT_EQ(shownChoice, before);
        EXPECT_EQ(languageChoice(), chosen);
        // The desktop of the tests is the C locale: auto speaks Japanese there.
        EXPECT_EQ(pf::currentLanguage(), chosen == LANGUAGE_ENGLISH ? pf::Language::English : pf::Language::Japanese);
        const auto ini = testgame::readBytes(dir + "/extras.ini");
        const std::string line = std::string("language=") + LANGUAGE_WORDS[chosen] + "\n";
        EXPECT_NE(std::string(ini.begin(), ini.end()).find(line), std::string::npos) << line;
        pf::testQueueMessageBoxAnswer(pf::IDNO);
        pf::sendMessage(window, pf::WM_COMMAND, IDM_HINT, 0);
        EXPECT_EQ(pf::testTakeMessageBoxLog().at(0).caption, chosen == LANGUAGE_ENGLISH ? "Hint" : "ヒント");
    }
    // Read back at the next start, and a word that is none of the three leaves auto.
    for (const auto& [text, expected] : std::vector<std::pair<std::string, int>>{
             {"language=en\n", LANGUAGE_ENGLISH}, {"language=ja\n", LANGUAGE_JAPANESE},
             {"language=english\n", LANGUAGE_AUTO}, {"language=2\n", LANGUAGE_AUTO}}) {
        testgame::writeBytes(dir + "/extras.ini", std::vector<unsigned char>(text.begin(), text.end()));
        loadExtras();
        EXPECT_EQ(languageChoice(), expected) << text;
    }
}

TEST_F(EnglishTest, TheEndingShowsTheClosingMessageOfItsLanguage) {
    std::map<LanguageChoice, std::vector<std::uint8_t>> shownBy;
    for (LanguageChoice language : {LANGUAGE_JAPANESE, LANGUAGE_ENGLISH}) {
        setLanguageChoice(language);
        ASSERT_NO_FATAL_FAILURE(enterPlay(19));
        gmlFreeMap();
        setHintCount(0);
        setGameState(STATE_ENDING);
        setScenePhase(PHASE_ENTER);
        tick();
        int sw = 0, sh = 0, mw = 0, mh = 0;
        gmlGetScreenSize(&sw, &sh);
        gmlGetCharacterSize(CHR_MESSAGE, &mw, &mh);
        for (int t = 1; t <= sh - 100; ++t) tick();
        const int x = sw / 2 - mw / 2;
        shownBy[language] = testgame::snapshot(x, 100, mw, mh);
        // The same cell of each sheet, loaded on its own and drawn in the same place.
        std::map<std::string, std::vector<std::uint8_t>> drawn;
        int slot = CHR_FINAL;   // the Characters take their slots in load order
        for (const char* sheet : {"MESSAGE", "MESSAGE_EN"}) {
            ASSERT_EQ(gmlLoadCharacter(sheet), GML_OK) << sheet;
            ++slot;
            gmlEraseCharacter(CHR_MESSAGE, x, 100);
            gmlPutCharacter(slot, 0, x, 100);
            drawn[sheet] = testgame::snapshot(x, 100, mw, mh);
        }
        ASSERT_NE(drawn["MESSAGE"], drawn["MESSAGE_EN"]);
        EXPECT_EQ(shownBy[language], drawn[language == LANGUAGE_ENGLISH ? "MESSAGE_EN" : "MESSAGE"]);
        gmlFreeCharacters();
    }
}

TEST_F(EnglishTest, TheHelpOpensAtThePartOfItsLanguage) {
    const std::string help = std::string(std::getenv("MOXBEL_BINARY_DIR")) + "/moxbel32.hlp";
    std::map<LanguageChoice, int> scrolled;
    for (LanguageChoice language : {LANGUAGE_JAPANESE, LANGUAGE_ENGLISH}) {
        setLanguageChoice(language);
        ASSERT_TRUE(pf::winHelp(window, help.c_str(), pf::HELP_FINDER, 0));
        pf::pumpMessages();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<QTextBrowser*>(w); viewer && viewer->objectName() == "moxbelHelpViewer") {
                scrolled[language] = viewer->verticalScrollBar()->value();
                expectEnglish(language == LANGUAGE_ENGLISH ? viewer->windowTitle() : QString(), "help viewer");
                viewer->close();
                pf::pumpMessages();
            }
    }
    ASSERT_EQ(scrolled.size(), 2u);
    EXPECT_EQ(scrolled[LANGUAGE_JAPANESE], 0);
    EXPECT_GT(scrolled[LANGUAGE_ENGLISH], 0);
}

}  // namespace
