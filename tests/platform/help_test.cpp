// The help viewer and what a help file points at: only plain pictures from the help's own folder
// are loaded, nothing by URL or from a device or pipe, and a document nested past any help is
// refused before it is laid out.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTextBrowser>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/help_limits.h"
#include "platform/win.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// n must not be negative, because it is turned into an unsigned size for the reservation.
std::string repeat(const std::string& s, int n) {
    std::string r;
    r.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// winHelp returns just whether the help opened, so the tests find its windows by object name among
// the application's top-level widgets. Each test has a directory of its own, with room beside the
// help folder for files the help must not reach.
class HelpTest : public ::testing::Test {
protected:
    std::string root, help;   // help lies in root/help; root holds what is outside it

    void SetUp() override {
        pf::initApplication(0, nullptr);
        root = testsupport::makeTempDir("pf-help");
        ASSERT_FALSE(root.empty());
        help = root + "/help";
        fs::create_directories(help + "/sub");
        pf::testTakeHelpLog();
    }
    void TearDown() override {
        // The shared start of the two object names catches both the viewer and the error box, so
        // no window of one test is still open for the next to find.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName().startsWith("moxbelHelp")) t->close();
        pf::pumpMessages();
        testsupport::removeTree(root);
    }
    // A failed ASSERT leaves just this function, and it can be used here because the function
    // returns nothing; writeHelp returns a string and so could not hold one.
    void writePicture(const std::string& path) const { ASSERT_TRUE(QImage(4, 3, QImage::Format_RGB32).save(QString::fromStdString(path), "PNG")); }
    // Each call overwrites the same file. The stream is a temporary that closes at the end of its
    // statement, so the text is complete on disk before the path is handed on.
    std::string writeHelp(const std::string& html) const {
        const std::string path = help + "/moxbel32.hlp";
        std::ofstream(path, std::ios::binary) << html;
        return path;
    }
    // Closed windows may stay among the top-level widgets until they are deleted, hence the check
    // for a visible one. Null means that no viewer is open.
    static QTextBrowser* viewer() {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "moxbelHelpViewer" && t->isVisible()) return qobject_cast<QTextBrowser*>(t);
        return nullptr;
    }
    static QMessageBox* errorBox() {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == "moxbelHelpError" && t->isVisible()) return qobject_cast<QMessageBox*>(t);
        return nullptr;
    }
};

TEST_F(HelpTest, OnlyPlainPicturesOfTheHelpsOwnFolderAreLoaded) {
    writePicture(help + "/good.png");
    writePicture(help + "/sub/inner.png");
    writePicture(root + "/outside.png");
    // Opening a pipe without a writer blocks, so a loader that tried to read it would hang here
    // and not merely fail.
    ASSERT_EQ(mkfifo((help + "/pipe.png").c_str(), 0644), 0);
    // The name and place of this link are fine; its target is a device that never comes to an end.
    fs::create_symlink("/dev/zero", help + "/zero.png");
    fs::create_symlink(root + "/outside.png", help + "/escape.png");
    fs::create_symlink("good.png", help + "/alias.png");
    { std::ofstream big(help + "/big.png", std::ios::binary); }
    // One byte over the bound, with nothing written: the size alone has to refuse it.
    fs::resize_file(help + "/big.png", pf::HELP_LARGEST_IMAGE_BYTES + 1);
    const struct {
        std::string src;
        bool loaded;
    } cases[] = {
        {"good.png", true},
        {"sub/inner.png", true},
        {"alias.png", true},                    // a link that stays in the folder
        {"/dev/zero", false},
        {"file:///dev/urandom", false},
        {"file:good.png", false},               // nothing by URL, not even to a file of ours
        {"http://127.0.0.1:9/good.png", false},
        {help + "/good.png", false},            // nor by a path from elsewhere
        {"pipe.png", false},
        {"zero.png", false},
        {"big.png", false},
        {"../outside.png", false},
        {"escape.png", false},
        {"missing.png", false},
    };
    std::string html = "<html><head><link rel=\"stylesheet\" href=\"/dev/zero\"></head><body><h2>x</h2>";
    // Every source also stands in the document, so opening the help already makes the layout ask
    // for each of them.
    for (const auto& c : cases) html += "<img src=\"" + c.src + "\">";
    html += "</body></html>";
    ASSERT_TRUE(pf::winHelp(nullptr, writeHelp(html).c_str(), pf::HELP_FINDER, 0)) << "the help opens";
    QTextBrowser* shown = viewer();
    ASSERT_NE(shown, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        // What the document's layout gets for the picture.
        const QVariant v = shown->document()->resource(QTextDocument::ImageResource, QUrl(QString::fromStdString(c.src)));
        // A refusal may come in any form but a decoded picture; a null image counts as not loaded.
        const bool isPicture = v.typeId() == QMetaType::QImage && !v.value<QImage>().isNull();
        EXPECT_EQ(isPicture, c.loaded);
        if (!c.loaded) {
            EXPECT_TRUE(v.isValid()) << "an empty answer, so that the document does not open it itself";
        }
    }
    const QVariant sheet = shown->loadResource(QTextDocument::StyleSheetResource, QUrl("/dev/zero"));
    EXPECT_EQ(sheet.toByteArray().size(), 0) << "no style sheet is fetched";
}

// Bounds of the layout: deep nesting and a flood of tags are refused as an unreadable help is;
// what any help needs passes.
TEST_F(HelpTest, ADocumentPastTheBoundsIsRefusedBeforeItIsLaidOut) {
    const int deepest = pf::HELP_DEEPEST_NESTING;
    // The bound on nesting is inclusive: a ul with its li counts as one level, so deepest pairs
    // open and one more pair is refused, and the html and body around them use up none of it. In
    // the flood of tags the bold elements alone reach HELP_MOST_TAGS, and the tags around them go
    // past it. Paragraphs, rows and cells left open must not add up to depth, since thousands of
    // them are laid out side by side.
    const struct {
        std::string what, html;
        bool opens;
    } cases[] = {
        {"60,000 nested table cells", repeat("<table><tr><td>", 60000), false},
        {"nested lists past the bound", repeat("<ul><li>", deepest + 1), false},
        {"nested lists at the bound", repeat("<ul><li>", deepest), true},
        {"a flood of tags", repeat("<b>x</b>", pf::HELP_MOST_TAGS), false},
        {"unclosed paragraphs and cells", "<table>" + repeat("<tr><td>a<td>b", 2000) + "</table>" + repeat("<p>x", 3000), true},
        {"stray closing tags", repeat("</div>", 100) + repeat("<div>", deepest), true},
        {"self-closed boxes", repeat("<div/>", 1000), true},
        {"a file past the size bound", std::string(pf::HELP_LARGEST_FILE_BYTES + 1, 'x'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pf::winHelp(nullptr, writeHelp("<html><body>" + c.html + "</body></html>").c_str(), pf::HELP_FINDER, 0), c.opens);
        QMessageBox* box = errorBox();
        EXPECT_EQ(box != nullptr, !c.opens) << "a refused help is reported";
        if (box) {
            EXPECT_TRUE(box->text().contains("moxbel32.hlp"));
            box->close();
        }
        // A refusal must leave no viewer on the screen, not even an empty one beside the error
        // box.
        EXPECT_EQ(viewer() != nullptr, c.opens);
        if (QTextBrowser* v = viewer()) {
            EXPECT_LE(v->document()->characterCount(), static_cast<int>(pf::HELP_LARGEST_FILE_BYTES));
            v->close();
        }
        // Lets the closed windows finish before the next case opens its own.
        pf::pumpMessages();
    }
}

TEST_F(HelpTest, TheGamesOwnHelpIsWithinTheBounds) {
    const char* source = std::getenv("MOXBEL_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::string(source) + "/resources/help/moxbel32.hlp", std::ios::binary);
    const std::string html{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened would read as empty and pass both bounds, so the size is
    // checked first.
    ASSERT_GT(html.size(), 1000u);
    EXPECT_LE(html.size(), pf::HELP_LARGEST_FILE_BYTES);
    EXPECT_TRUE(pf::helpLayoutWithinBounds(html));
}

}  // namespace
