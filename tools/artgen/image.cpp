/*
 * Turns palette-indexed images into the bytes of uncompressed BMP files, reads the 8-bit kind
 * back, and saves enlarged PNG previews through Qt. Both writers pass their colour table to one
 * shared routine, and the reader accepts the header layout that the 8-bit writer produces. Pixels
 * stay palette indexes throughout; only the preview turns them into RGB.
 */
#include "image.h"

#include "core/le_bytes.h"

#include <QImage>

namespace {

// Both depths share the headers; only the table and the packing of a row differ.
std::vector<std::uint8_t> bmpBytes(const Image& image, int bits, const std::vector<Rgb>& table)
{
    // BMP rows are padded to whole 32-bit words: 5 pixels at 4 bits are 20 bits, so (20 + 31) / 32
    // * 4 gives 4 bytes.
    const std::uint32_t stride = ((image.width * bits + 31) / 32) * 4;
    const std::uint32_t imageSize = stride * image.height;
    // With 256 colours the pixels start at 14 + 40 + 1024 = 1078, with 16 at 118.
    const std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(table.size());
    std::vector<std::uint8_t> out;
    out.insert(out.end(), {'B', 'M'});
    core::appendLe32(out, offset + imageSize);
    core::appendLe32(out, 0);
    core::appendLe32(out, offset);
    core::appendLe32(out, 40);
    core::appendLe32(out, image.width);
    core::appendLe32(out, image.height);  // positive: rows bottom-up
    core::appendLe16(out, 1);
    core::appendLe16(out, bits);
    core::appendLe32(out, 0);  // BI_RGB
    core::appendLe32(out, imageSize);
    core::appendLe32(out, 0);
    core::appendLe32(out, 0);
    core::appendLe32(out, 0);  // colours used: all the depth allows
    core::appendLe32(out, 0);
    for (const Rgb& c : table) out.insert(out.end(), {c.b, c.g, c.r, 0});
    for (int y = image.height - 1; y >= 0; --y) {
        // Zeroed for the padding, and because the 4-bit case ORs two pixels into each byte.
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t v = image.at(x, y);
            // At 4 bits the left pixel takes the high half: 3 then 10 gives 0x3A.
            if (bits == 8)
                row[x] = v;
            else
                row[x / 2] |= (x % 2 == 0) ? std::uint8_t(v << 4) : std::uint8_t(v & 0x0F);
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> bmp8Bytes(const Image& image)
{
    const auto& p = defaultPalette();
    return bmpBytes(image, 8, std::vector<Rgb>(p.begin(), p.end()));
}

std::vector<std::uint8_t> bmp4Bytes(const Image& image, const std::vector<Rgb>& colours16)
{
    // The header's colour count is 0, which means all 16, so the table must hold exactly 16
    // entries.
    return bmpBytes(image, 4, colours16);
}

// Ignores the file's own palette, and leaves `out` untouched on failure.
bool readBmp8(const std::vector<std::uint8_t>& b, Image& out)
{
    // 1078 bytes cover the headers and a full palette, so the fixed offsets below stay in bounds.
    if (b.size() < 1078 || b[0] != 'B' || b[1] != 'M') return false;
    const std::uint32_t offset = core::readLe32(b.data() + 10);
    const int width = int(core::readLe32(b.data() + 18));
    const int height = int(core::readLe32(b.data() + 22));
    // A top-down bitmap has a negative height and is refused here.
    if (core::readLe32(b.data() + 14) != 40 || width <= 0 || height <= 0 || b[28] != 8 || b[29] != 0) return false;
    const std::size_t stride = (std::size_t(width) + 3) / 4 * 4;
    if (offset + stride * height > b.size()) return false;
    out = Image(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) out.set(x, y, b[offset + (height - 1 - y) * stride + x]);
    return true;
}

bool writePreviewPng(const Image& image, const std::string& path, int scale,
                     const std::vector<Rgb>* colours)
{
    const auto& p = defaultPalette();
    QImage q(image.width * scale, image.height * scale, QImage::Format_RGB32);
    for (int y = 0; y < q.height(); ++y)
        for (int x = 0; x < q.width(); ++x) {
            const std::uint8_t v = image.at(x / scale, y / scale);
            // The modulo wraps indexes beyond a private table, which must not be empty: 20 with 16
            // colours gives entry 4.
            const Rgb c = colours ? (*colours)[v % colours->size()] : p[v];
            q.setPixel(x, y, qRgb(c.r, c.g, c.b));
        }
    return q.save(QString::fromStdString(path));
}
