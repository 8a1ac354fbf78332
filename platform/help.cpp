// The help viewer behind winHelp: a window of its own showing the help file (HTML).
// A file that cannot be read is reported by the viewer itself, without holding up the game.
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTextBrowser>
#include <QUrl>
#include "platform/pf_internal.h"
#include "platform/texts.h"

namespace pf {
namespace {
// Escape closes the viewer, as it closes every other window of the game.
class HelpViewer : public QTextBrowser {
protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
            close();
            return;
        }
        QTextBrowser::keyPressEvent(e);
    }
};

QPointer<QTextBrowser> viewer;
constexpr std::size_t kLargestHelpFile = 4u << 20;   // ours is some ten kilobytes
constexpr const char* HELP_ENGLISH_ANCHOR = "english";   // the id of the English part's heading
}  // namespace

bool winHelp(HWND owner, const char* path, unsigned command, [[maybe_unused]] std::uintptr_t data) {
    ensureApplication();
    logHelp({owner, path ? path : "", command});
    const QString file = uiText(path);
    std::vector<std::uint8_t> bytes;
    bool whole = false;
    const bool readable = readRegularFile(path, kLargestHelpFile, bytes, &whole) == FileRead::Ok && whole;
    if (!readable) {
        const QString text = uiText(tr("ヘルプファイル %1 を開けません。")).arg(QFileInfo(file).fileName());
        auto* box = new QMessageBox(QMessageBox::NoIcon, uiText(tr("ヘルプ")), text, QMessageBox::NoButton, nullptr);
        box->addButton("OK", QMessageBox::AcceptRole);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setObjectName("moxbelHelpError");
        box->show();
        return false;
    }
    const QString html = QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    if (!viewer) {
        viewer = new HelpViewer;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setObjectName("moxbelHelpViewer");
        viewer->setOpenExternalLinks(false);
        viewer->resize(640, 560);
    }
    // Running text reads best in the proportional face (the English one when the game speaks it).
    viewer->setFont(fontForFace("ＭＳ Ｐゴシック", 11));
    viewer->setWindowTitle(uiText(tr("Moxbel ヘルプ")));
    viewer->setSearchPaths({QFileInfo(file).absolutePath()});
    viewer->setHtml(html);
    // The file holds both languages; the viewer opens at the player's.
    if (currentLanguage() == Language::English) viewer->scrollToAnchor(HELP_ENGLISH_ANCHOR);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return true;
}

}  // namespace pf
