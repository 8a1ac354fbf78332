// The list, choice and number controls of the dialog templates, and the file chooser.
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QSpinBox>

#include "platform/pf_internal.h"

namespace pf {

namespace {

// Reads and fills the list, drop-down and number controls of an open dialog, and asks the player
// for a file name. Each control function goes through controlWidget, which finds the control by ID
// and checks its Qt class, so a wrong ID, a wrong kind or a closed dialog ends in a failure value.
// Whether a change made here also sends the dialog procedure a message depends on the signals
// connected when the control was built and on the blockers used below.
template <typename T>
T* controlWidget(HWND dlg, int id) {
    Window* c = dialogControl(dlg, id);
    return c ? qobject_cast<T*>(c->widget.data()) : nullptr;
}

// The picture enlarged by whole pixels into the centre of a square of the icon's size.
QIcon iconOf(const std::vector<std::uint32_t>& rgb, int width, int height, QSize iconSize) {
    QImage square(iconSize, QImage::Format_ARGB32);
    square.fill(Qt::transparent);
    // A pixel count that does not match the size leaves the square transparent; the list item
    // still gets its text.
    if (width > 0 && height > 0 && rgb.size() == std::size_t(width) * std::size_t(height)) {
        QImage image(width, height, QImage::Format_RGB32);
        // Pixels are stored row by row from the top. The top byte is forced to FF, so 0x00FF8000
        // is stored as 0xFFFF8000.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.setPixel(x, y, 0xFF000000u | rgb[std::size_t(y) * width + x]);
        // The largest whole factor that fits both ways: 20 by 16 in a 48 pixel square gives min(2,
        // 3) = 2, so 40 by 32 drawn at (4, 8). A picture larger than the square keeps factor 1 and
        // loses its edges evenly.
        const int scale = std::max(1, std::min(iconSize.width() / width, iconSize.height() / height));
        const QImage big = image.scaled(width * scale, height * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        QPainter p(&square);
        p.drawImage((iconSize.width() - big.width()) / 2, (iconSize.height() - big.height()) / 2, big);
    }
    return QIcon(QPixmap::fromImage(square));
}

}  // namespace

bool listAddItem(HWND dlg, int id, const char* text, const std::vector<std::uint32_t>& rgb, int width, int height) {
    auto* list = controlWidget<QListWidget>(dlg, id);
    if (!list) return false;
    const QSignalBlocker quiet(list);   // adding is no choice of the player's
    list->addItem(new QListWidgetItem(iconOf(rgb, width, height, list->iconSize()), uiText(text)));
    return true;
}

bool listSetItemText(HWND dlg, int id, int index, const char* text) {
    auto* list = controlWidget<QListWidget>(dlg, id);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    if (!item) return false;
    item->setText(uiText(text));
    return true;
}

bool listClear(HWND dlg, int id) {
    auto* list = controlWidget<QListWidget>(dlg, id);
    if (!list) return false;
    // Clearing moves the current row, which would otherwise reach the procedure as LBN_SELCHANGE.
    const QSignalBlocker quiet(list);
    list->clear();
    return true;
}

int listCount(HWND dlg, int id) {
    auto* list = controlWidget<QListWidget>(dlg, id);
    return list ? list->count() : 0;
}

int listSelection(HWND dlg, int id) {
    auto* list = controlWidget<QListWidget>(dlg, id);
    return list ? list->currentRow() : -1;
}

// Index -1 is allowed and leaves no current row. Signals are not blocked here, so the procedure
// hears of a change as if the player had made it.
bool listSelect(HWND dlg, int id, int index) {
    auto* list = controlWidget<QListWidget>(dlg, id);
    if (!list || index < -1 || index >= list->count()) return false;
    list->setCurrentRow(index);
    return true;
}

std::string listItemText(HWND dlg, int id, int index) {
    auto* list = controlWidget<QListWidget>(dlg, id);
    QListWidgetItem* item = list ? list->item(index) : nullptr;
    return item ? item->text().toStdString() : std::string();
}

// The first item added to an empty drop-down becomes its current one.
bool comboAddItem(HWND dlg, int id, const char* text) {
    auto* box = controlWidget<QComboBox>(dlg, id);
    if (!box) return false;
    box->addItem(uiText(text));
    return true;
}

int comboSelection(HWND dlg, int id) {
    auto* box = controlWidget<QComboBox>(dlg, id);
    return box ? box->currentIndex() : -1;
}

bool comboSelect(HWND dlg, int id, int index) {
    auto* box = controlWidget<QComboBox>(dlg, id);
    if (!box || index < -1 || index >= box->count()) return false;
    box->setCurrentIndex(index);
    return true;
}

// A current value outside the new range is moved to the nearest end, which sends EN_CHANGE. Equal
// limits are accepted.
bool setNumberRange(HWND dlg, int id, int lowest, int highest) {
    auto* n = controlWidget<QSpinBox>(dlg, id);
    if (!n || lowest > highest) return false;
    n->setRange(lowest, highest);
    return true;
}

// The value is clamped to the range and still counts as success: 12000 in the starting range of 0
// to 9999 shows 9999.
bool setDlgItemInt(HWND dlg, int id, int value) {
    auto* n = controlWidget<QSpinBox>(dlg, id);
    if (!n) return false;
    n->setValue(value);
    return true;
}

// Also 0 when there is no such number control, so a caller cannot tell that from a real zero.
int getDlgItemInt(HWND dlg, int id) {
    auto* n = controlWidget<QSpinBox>(dlg, id);
    if (!n) return 0;
    n->interpretText();   // a number typed but not yet confirmed counts
    return n->value();
}

// An empty result means the player cancelled. A queued name is returned before any Qt application
// is needed.
std::string getOpenFileName(HWND owner, const char* caption, const char* directory, const char* filter) {
    std::string queued;
    if (takeQueuedOpenFileName(&queued)) return queued;
    ensureApplication();
    // Qt's own chooser, the same on every desktop and drivable without a portal.
    QFileDialog chooser(widgetOf(owner), uiText(caption), uiText(directory), uiText(filter));
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::ExistingFile);
    // Declared after chooser and therefore destroyed before it, so the reference held by scope.end
    // stays valid.
    ModalScope scope(owner);
    scope.end = [&chooser] { chooser.reject(); };   // its owner went: as if cancelled
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return {};
    return chooser.selectedFiles().front().toStdString();
}

}  // namespace pf
