// Painting: each window keeps a backing image of its client area. The procedure draws into it
// between beginPaint and endPaint; Qt shows it at a whole-number scale, never smoothed.
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include "platform/pf_internal.h"
#include "platform/zoom_internal.h"

namespace pf {
namespace {
// Keeps each window's client area in an image and tracks which part of it is out of date. Changes
// reach addInvalid through invalidateRect or resizeBacking; it grows one invalid rectangle and
// asks Qt for an update. beginPaint hands that rectangle to the window procedure and clears it,
// blitIndexed writes pixels into the image, and endPaint requests the display of the painted part.
// paintClient only copies the image to the widget, enlarged by the zoom.
constexpr QRgb lightGrey = 0xFFC0C0C0;

Rect clientRect(const Window* w) { return {0, 0, w->backing.width(), w->backing.height()}; }

// Clips the rectangle to the client area and merges it into the single invalid one, which is their
// bounding box: {0,0,10,10} and {50,50,60,60} give {0,0,60,60}. Right and bottom are exclusive.
// Once one caller asks for erasing, the request holds for the whole box until beginPaint.
void addInvalid(Window* w, Rect r, bool erase) {
    Rect c = clientRect(w);
    r.left = std::max(r.left, c.left);
    r.top = std::max(r.top, c.top);
    r.right = std::min(r.right, c.right);
    r.bottom = std::min(r.bottom, c.bottom);
    if (r.left >= r.right || r.top >= r.bottom) return;
    if (!w->hasInvalid) {
        w->invalid = r;
        w->hasInvalid = true;
    } else {
        w->invalid.left = std::min(w->invalid.left, r.left);
        w->invalid.top = std::min(w->invalid.top, r.top);
        w->invalid.right = std::max(w->invalid.right, r.right);
        w->invalid.bottom = std::max(w->invalid.bottom, r.bottom);
    }
    w->eraseInvalid = w->eraseInvalid || erase;
    updateClient(w, QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}
}  // namespace

void resizeBacking(Window* w, int width, int height) {
    if (w->backing.width() == width && w->backing.height() == height && !w->backing.isNull()) return;
    // At least one pixel each way, so that a valid image exists to fill and copy into. A zero
    // width or height turns it into a null image further down.
    QImage next(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    next.fill(lightGrey);
    const int oldW = w->backing.isNull() ? 0 : w->backing.width();
    const int oldH = w->backing.isNull() ? 0 : w->backing.height();
    const int cw = std::min(oldW, width), ch = std::min(oldH, height);
    // Copies the overlap of old and new row by row, at four bytes a pixel, because the two images
    // have different row lengths.
    for (int y = 0; y < ch; ++y)
        std::memcpy(next.scanLine(y), w->backing.constScanLine(y), static_cast<size_t>(cw) * 4);
    if (width == 0 || height == 0) next = QImage();
    // The new image must be in place before addInvalid is called, since that clips to the backing
    // size.
    w->backing = next;
    // After shrinking, the pending rectangle is cut to the new size and dropped if nothing of it
    // is left.
    if (w->hasInvalid) {
        w->invalid.right = std::min(w->invalid.right, width);
        w->invalid.bottom = std::min(w->invalid.bottom, height);
        if (w->invalid.left >= w->invalid.right || w->invalid.top >= w->invalid.bottom) w->hasInvalid = false;
    }
    // Only what the window gained needs painting.
    if (width > oldW) addInvalid(w, {oldW, 0, width, height}, true);
    // A window going from 640x480 to 640x500 invalidates {0,480,640,500} here and nothing for the
    // width.
    if (height > oldH) addInvalid(w, {0, oldH, width, height}, true);
}

void paintClient(Window* w, QWidget* target, const QRect& area) {
    QPainter p(target);
    if (w->backing.isNull()) {
        p.fillRect(area, QColor(0xC0, 0xC0, 0xC0));
        return;
    }
    // The device pixel ratio is a whole number: the image is scaled by repeating pixels.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const int z = zoomOf(w);
    if (z == 1) {
        p.drawImage(area, w->backing, area);
        return;
    }
    // Zoomed: each game pixel covering the area is drawn as a z x z block.
    const QRect shown(0, 0, w->backing.width() * z, w->backing.height() * z);
    // Both corners are inclusive, so dividing each by z takes in game pixels that are only partly
    // covered. With z = 2, columns 3 to 8 need game columns 1 to 4, which are drawn over columns 2
    // to 9.
    const QRect src = QRect(QPoint(area.left() / z, area.top() / z), QPoint(area.right() / z, area.bottom() / z)) &
                      w->backing.rect();
    if (!src.isEmpty())
        p.drawImage(QRect(src.x() * z, src.y() * z, src.width() * z, src.height() * z), w->backing, src);
    // A frame dragged to a size that is no multiple of z leaves a strip of background.
    const QRegion rest = QRegion(area) - QRegion(shown);
    for (const QRect& r : rest) p.fillRect(r, QColor(0xC0, 0xC0, 0xC0));
}

bool invalidateRect(HWND w, const Rect* r, bool erase) {
    if (!isLive(w) || w->kind != WindowKind::Top) return false;
    // A null rectangle stands for the whole client area.
    addInvalid(w, r ? *r : clientRect(w), erase);
    return true;
}

HDC beginPaint(HWND w, PaintStruct* ps) {
    if (!isLive(w) || w->kind != WindowKind::Top || !ps) return nullptr;
    ps->hdc = w->paintTarget;
    ps->fErase = w->eraseInvalid;
    ps->rcPaint = w->hasInvalid ? w->invalid : Rect{};
    if (w->hasInvalid && w->eraseInvalid && !w->backing.isNull()) {
        // The class background brush is light grey.
        const Rect& r = ps->rcPaint;
        QPainter p(&w->backing);
        p.fillRect(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), QColor(0xC0, 0xC0, 0xC0));
    }
    // Cleared here and not in endPaint, so anything invalidated while the procedure paints stays
    // pending for the next round. The caller's rectangle was copied to ps beforehand.
    w->hasInvalid = false;
    w->eraseInvalid = false;
    return ps->hdc;
}

bool endPaint(HWND w, const PaintStruct* ps) {
    if (!isLive(w) || w->kind != WindowKind::Top || !ps) return false;
    const Rect& r = ps->rcPaint;
    // During a Qt paint event no further update is requested; an empty rectangle needs none
    // either.
    if (!w->inPaintEvent && r.right > r.left && r.bottom > r.top)
        updateClient(w, QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
    return true;
}

// Draws 8-bit pixels through a 256-colour table into the backing image. Clipping is against the
// destination only, so the caller must ensure that the source rectangle lies within pixels.
void blitIndexed(HDC dc, int dstX, int dstY, int width, int height, const std::uint8_t* pixels, int stride,
                 int srcX, int srcY, const std::uint32_t colors[256]) {
    if (!dc || !isLive(dc->w) || !pixels || !colors) return;
    QImage& img = dc->w->backing;
    if (img.isNull()) return;
    // Cutting the left edge moves the source by the same amount: dstX -5 with width 20 and srcX 0
    // becomes dstX 0, width 15 and srcX 5.
    if (dstX < 0) { srcX -= dstX; width += dstX; dstX = 0; }
    if (dstY < 0) { srcY -= dstY; height += dstY; dstY = 0; }
    width = std::min(width, img.width() - dstX);
    height = std::min(height, img.height() - dstY);
    if (width <= 0 || height <= 0) return;
    std::uint32_t table[256];
    // Keeps the low 24 bits of each colour and forces the top byte to opaque, as the RGB32 image
    // expects.
    for (int i = 0; i < 256; ++i) table[i] = 0xFF000000u | (colors[i] & 0x00FFFFFFu);
    // A signed, pointer-sized step lets the stride be negative, for rows stored bottom-up.
    const std::ptrdiff_t step = stride;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = pixels + (srcY + y) * step + srcX;
        auto* dst = reinterpret_cast<std::uint32_t*>(img.scanLine(dstY + y)) + dstX;
        for (int x = 0; x < width; ++x) dst[x] = table[src[x]];
    }
}

// Gives the colour without its top byte. A point outside the image or a window without one yields
// 0, the same as black.
std::uint32_t testClientPixel(HWND w, int x, int y) {
    if (!isLive(w) || w->kind != WindowKind::Top || w->backing.isNull()) return 0;
    if (x < 0 || y < 0 || x >= w->backing.width() || y >= w->backing.height()) return 0;
    return w->backing.pixel(x, y) & 0x00FFFFFFu;
}

}  // namespace pf
