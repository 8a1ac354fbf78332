// The help viewer behind winHelp: a window of its own showing the help file (HTML).
// A file that cannot be read is reported by the viewer itself, without holding up the game.
//
// The help file is the player's to change, so nothing it names may hold up the game: pictures
// come only from plain files in the help's own folder, of a bounded size, never by URL or from
// a device or pipe; style sheets and other pages are not fetched; and a document nested deeper
// than any help needs is refused before Qt lays it out.
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTextBrowser>
#include <QUrl>
#include <cctype>
#include <set>
#include "platform/help_limits.h"
#include "platform/pf_internal.h"
#include "platform/texts.h"

namespace pf {
namespace {

// "Help", the caption of the help's boxes; "Moxbel Help", the viewer's caption; "Cannot open the
// help file …" around the file's name.
constexpr const char* HELP_CAPTION = textKey("ヘルプ");
constexpr const char* HELP_VIEWER_CAPTION = textKey("Moxbel ヘルプ");
constexpr const char* HELP_OPEN_FAILED = textKey("ヘルプファイル %1 を開けません。");
constexpr const char* HELP_ENGLISH_ANCHOR = "english";   // the id of the English part's heading

// Escape closes the viewer, as it closes every other window of the game.
class HelpViewer : public QTextBrowser {
public:
    HelpViewer() {
        // Links move within the help only; nothing else is opened or fetched.
        setOpenLinks(false);
        setOpenExternalLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            if (url.scheme().isEmpty() && url.path().isEmpty() && url.hasFragment()) scrollToAnchor(url.fragment());
        });
    }
    void setFolder(const QString& folder) { folder_ = QDir(folder).canonicalPath(); }

    // Every resource the document asks for comes here. What is refused is an empty answer, never
    // a null one: on a null answer Qt's document would open the file by itself.
    QVariant loadResource(int type, const QUrl& name) override {
        if (type != QTextDocument::ImageResource) return QByteArray();
        const QImage image = helpImage(name);
        if (image.isNull()) return QByteArray();
        return image;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(e);
    }

private:
    // A plain image file in the help's folder (links followed, but not out of it), or nothing.
    QImage helpImage(const QUrl& name) const {
        if (folder_.isEmpty() || !name.scheme().isEmpty() || !name.host().isEmpty() || name.hasQuery()) return {};
        const QString relative = name.path();
        if (relative.isEmpty() || QDir::isAbsolutePath(relative)) return {};
        const QString path = QFileInfo(folder_ + "/" + relative).canonicalFilePath();
        if (path.isEmpty() || !path.startsWith(folder_ + "/")) return {};
        std::vector<std::uint8_t> bytes;
        bool whole = false;
        if (readRegularFile(path.toLocal8Bit().constData(), HELP_LARGEST_IMAGE_BYTES, bytes, &whole) != FileRead::Ok ||
            !whole)
            return {};
        QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        const QSize size = reader.size();   // from the header: a small file may claim a huge picture
        if (!size.isValid() || size.width() > HELP_LARGEST_IMAGE_SIDE || size.height() > HELP_LARGEST_IMAGE_SIDE) return {};
        return reader.read();
    }

    QString folder_;
};

QPointer<HelpViewer> viewer;

void reportUnreadable(const QString& file) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, uiText(tr(HELP_CAPTION)),
                                uiText(tr(HELP_OPEN_FAILED)).arg(QFileInfo(file).fileName()),
                                QMessageBox::NoButton, nullptr);
    box->addButton("OK", QMessageBox::AcceptRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName("moxbelHelpError");
    box->show();
}

}  // namespace

// Elements that are closed in any help file count towards the depth; those without content and
// those whose end tag may be left out (a paragraph, a cell, a list item) do not.
bool helpLayoutWithinBounds(const std::string& html) {
    static const std::set<std::string> kNotCounted = {
        "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track",
        "wbr", "p", "li", "td", "th", "tr", "dt", "dd", "option", "optgroup", "thead", "tbody", "tfoot",
        "colgroup", "caption", "html", "head", "body", "rt", "rp"};
    constexpr std::size_t kLongestName = 16;
    int depth = 0, tags = 0;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        std::size_t p = at + 1;
        const bool closing = p < html.size() && html[p] == '/';
        if (closing) ++p;
        std::string name;
        while (p < html.size() && std::isalnum(static_cast<unsigned char>(html[p])) && name.size() < kLongestName)
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(html[p++])));
        if (name.empty()) continue;
        if (++tags > HELP_MOST_TAGS) return false;
        if (kNotCounted.count(name)) continue;
        const std::size_t end = html.find('>', p);
        const bool selfClosing = end != std::string::npos && html[end - 1] == '/';
        if (closing) depth = std::max(0, depth - 1);
        else if (!selfClosing && ++depth > HELP_DEEPEST_NESTING) return false;
    }
    return true;
}

bool winHelp(HWND owner, const char* path, unsigned command, [[maybe_unused]] std::uintptr_t data) {
    ensureApplication();
    logHelp({owner, path ? path : "", command});
    const QString file = uiText(path);
    std::vector<std::uint8_t> bytes;
    bool whole = false;
    const bool readable = readRegularFile(path, HELP_LARGEST_FILE_BYTES, bytes, &whole) == FileRead::Ok && whole;
    const std::string text(bytes.begin(), bytes.end());
    if (!readable || !helpLayoutWithinBounds(text)) {
        reportUnreadable(file);
        return false;
    }
    const QString html = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (!viewer) {
        viewer = new HelpViewer;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setObjectName("moxbelHelpViewer");
        viewer->resize(640, 560);
    }
    // Running text reads best in the proportional face (the English one when the game speaks it).
    viewer->setFont(fontForFace("ＭＳ Ｐゴシック", 11));
    viewer->setWindowTitle(uiText(tr(HELP_VIEWER_CAPTION)));
    viewer->setFolder(QFileInfo(file).absolutePath());
    viewer->setHtml(html);
    // The file holds both languages; the viewer opens at the player's.
    if (currentLanguage() == Language::English) viewer->scrollToAnchor(HELP_ENGLISH_ANCHOR);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return true;
}

}  // namespace pf
