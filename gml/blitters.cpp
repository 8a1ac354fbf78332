// The only pixel-moving code of the library: clipped rectangle operations between 8-bit
// bitmaps in memory, in either row order.
#include <algorithm>
#include <cstring>
#include "gml/gml.h"
#include "gml/screen_internal.h"

namespace {

// Draws rectangles by clipping them to the destination and then running one of four row operations
// over each remaining row. The public functions are thin fronts for blit, which does this for two
// bitmaps given by header and pixels. Row order is settled once, in rowAddress, whose start
// address and signed step let the same loop serve top-down and bottom-up images. The gmlPutImage
// family goes through putImage, which supplies the screen as destination, unpacks the source and
// records the drawn area as dirty. Clipping looks at the destination alone, so the caller must
// pass a source rectangle that lies inside its bitmap.
enum class Op { Fill, Copy, Key, KeyFill };

// Corners are in image coordinates, with row 0 at the top whatever the order in memory. After a
// successful clip, width and height are at least 1.
struct Area {
    int dstX, dstY, srcX, srcY, width, height;
};

// Clips (x, y, width, height) to the destination and moves the source corner by as much.
bool clipToDestination(const BitmapInfoHeader* dst, int x, int y, int srcX, int srcY, int width, int height,
                       Area* area) {
    if (width <= 0 || height <= 0) return false;
    std::int64_t dstW = dst->biWidth;
    // Widened before the sign changes, because the lowest 32-bit value has no positive counterpart
    // in int.
    std::int64_t dstH = dst->biHeight < 0 ? -static_cast<std::int64_t>(dst->biHeight) : dst->biHeight;
    std::int64_t left = std::max<std::int64_t>(x, 0), top = std::max<std::int64_t>(y, 0);
    // The sum is taken in 64 bits, as x + width can pass the end of int.
    std::int64_t right = std::min<std::int64_t>(static_cast<std::int64_t>(x) + width, dstW);
    std::int64_t bottom = std::min<std::int64_t>(static_cast<std::int64_t>(y) + height, dstH);
    if (left >= right || top >= bottom) return false;
    area->dstX = static_cast<int>(left);
    area->dstY = static_cast<int>(top);
    // The source moves by what was cut from the left: x = -5, width = 16 and srcX = 32 become dstX
    // = 0, srcX = 37 and width = 11.
    area->srcX = static_cast<int>(srcX + (left - x));
    area->srcY = static_cast<int>(srcY + (top - y));
    area->width = static_cast<int>(right - left);
    area->height = static_cast<int>(bottom - top);
    return true;
}

// Address of image row `row` at column `column`, and the step in memory to the row above it.
std::uint8_t* rowAddress(const BitmapInfoHeader* h, std::uint8_t* pixels, int row, int column,
                         std::ptrdiff_t* stepUp) {
    std::ptrdiff_t stride = gmlRowStride(h->biWidth, h->biBitCount);
    std::ptrdiff_t memoryRow;
    if (h->biHeight < 0) {
        memoryRow = row;
        *stepUp = -stride;
    } else {
        // A bottom-up image stores its last row first, so in one 384 rows high, row 0 is memory
        // row 383 and the row above lies one stride further on.
        memoryRow = static_cast<std::ptrdiff_t>(h->biHeight) - 1 - row;
        *stepUp = stride;
    }
    // The column is added as a byte offset, which fits one byte per pixel.
    return pixels + memoryRow * stride + column;
}

// The keyed loops compare 16 bytes at a time (the compiler's vector types, no intrinsics) and
// select per byte with masks; the tail of each row goes byte by byte.
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

// memcpy allows an address that is not a multiple of 16, which a plain vector read through a cast
// pointer would not.
inline Bytes16 load16(const std::uint8_t* p) {
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline void store16(std::uint8_t* p, Bytes16 v) { std::memcpy(p, &v, sizeof v); }

// Short rows (Character cells, Map chips) cost more in the library call than in the copy.
inline void copyRow(std::uint8_t* d, const std::uint8_t* s, int n) {
    if (n >= 64) {
        std::memmove(d, s, static_cast<std::size_t>(n));
        return;
    }
    // A 20-pixel row takes one 16-byte step and then four single bytes.
    int i = 0;
    for (; i + 16 <= n; i += 16) store16(d + i, load16(s + i));
    for (; i < n; ++i) d[i] = s[i];
}

inline void keyRow(std::uint8_t* d, const std::uint8_t* s, int n, std::uint8_t key) {
    int i = 0;
    // Adding a scalar to a zero vector puts the key in all 16 lanes.
    const Bytes16 keys = Bytes16{} + key;
    for (; i + 16 <= n; i += 16) {
        const Bytes16 src = load16(s + i);
        // The comparison gives 0xFF in lanes equal to the key and 0 elsewhere, so the result works
        // directly as a byte mask.
        const Bytes16 isKey = reinterpret_cast<Bytes16>(src == keys);
        // Key pixels keep the old destination byte, which is why the destination is loaded first
        // and written back unchanged in those lanes.
        store16(d + i, (load16(d + i) & isKey) | (src & ~isKey));
    }
    for (; i < n; ++i)
        if (s[i] != key) d[i] = s[i];
}

// Unlike keyRow this never reads the destination: each byte of the row is overwritten. With key 6
// and fill 252, a source 6 becomes 252 and a 7 stays 7.
inline void keyFillRow(std::uint8_t* d, const std::uint8_t* s, int n, std::uint8_t key, std::uint8_t fill) {
    int i = 0;
    const Bytes16 keys = Bytes16{} + key, fills = Bytes16{} + fill;
    for (; i + 16 <= n; i += 16) {
        const Bytes16 src = load16(s + i);
        const Bytes16 isKey = reinterpret_cast<Bytes16>(src == keys);
        store16(d + i, (fills & isKey) | (src & ~isKey));
    }
    for (; i < n; ++i) d[i] = s[i] == key ? fill : s[i];
}

// Returns 1 when at least one pixel lay inside the destination and the rows were processed, and 0
// when there was nothing to do. putImage relies on this to decide whether the screen changed.
int blit(Op op, const BitmapInfoHeader* dst, std::uint8_t* dstPixels, int x, int y, const BitmapInfoHeader* src,
         const std::uint8_t* srcPixels, int srcX, int srcY, int width, int height, std::uint8_t key,
         std::uint8_t fill) {
    if (!dst || !dstPixels) return 0;
    Area a;
    if (!clipToDestination(dst, x, y, srcX, srcY, width, height, &a)) return 0;
    // Both bitmaps are walked from the area's bottom row upwards.
    std::ptrdiff_t dstUp = 0, srcUp = 0;
    std::uint8_t* d = rowAddress(dst, dstPixels, a.dstY + a.height - 1, a.dstX, &dstUp);
    const std::uint8_t* s = nullptr;
    // A fill has no source, so s stays null and srcUp stays 0, and the step at the end of the loop
    // leaves the pointer as it is.
    if (op != Op::Fill) {
        if (!src || !srcPixels) return 0;
        s = rowAddress(src, const_cast<std::uint8_t*>(srcPixels), a.srcY + a.height - 1, a.srcX, &srcUp);
    }
    const std::size_t n = static_cast<std::size_t>(a.width);
    for (int row = 0; row < a.height; ++row) {
        switch (op) {
        // Writes colour index 0; the fill argument belongs to KeyFill only.
        case Op::Fill: std::memset(d, 0, n); break;
        case Op::Copy: copyRow(d, s, a.width); break;
        case Op::Key: keyRow(d, s, a.width, key); break;
        case Op::KeyFill: keyFillRow(d, s, a.width, key, fill); break;
        }
        d += dstUp;
        s += srcUp;
    }
    return 1;
}

GmlError putImage(Op op, int x, int y, const void* image, int srcX, int srcY, int width, int height,
                  std::uint8_t key, std::uint8_t fill) {
    // A null image or an absent screen surface counts as success with nothing drawn.
    if (!image) return GML_OK;
    BitmapInfoHeader screen;
    std::uint8_t* screenPixels = gmlScreenTarget(&screen);
    if (!screenPixels) return GML_OK;
    BitmapInfoHeader source;
    // Copied out because the packed image is a plain byte block that need not be aligned for the
    // header.
    std::memcpy(&source, image, sizeof source);
    if (blit(op, &screen, screenPixels, x, y, &source, gmlImagePixels(image), srcX, srcY, width, height, key,
             fill)) {
        GmlRect drawn{x, y, x + width, y + height};   // unclipped, as the callers expect
        gmlAddDirty(&drawn);
    }
    return GML_OK;
}

}  // namespace

int gmlRowStride(int width, int bitCount) {
    if (width <= 0 || bitCount <= 0) return 0;
    // Rounds up to a multiple of four bytes: 13 pixels at 8 bits give (104 + 31) / 8 = 16, and 16
    // pixels give 19, masked down to 16.
    return static_cast<int>(((static_cast<std::int64_t>(width) * bitCount + 31) / 8) & ~std::int64_t{3});
}

const std::uint8_t* gmlImagePixels(const void* packedImage) {
    BitmapInfoHeader h;
    std::memcpy(&h, packedImage, sizeof h);
    std::size_t offset = h.biSize;
    // Three 4-byte colour masks follow the header here in place of a colour table.
    if (h.biCompression == BI_BITFIELDS) {
        offset += 12;
    } else {
        std::size_t colours = h.biClrUsed;
        // A count of zero means the full table for that depth. An 8-bit image with a 40-byte
        // header therefore has its pixels at 40 + 4 × 256 = 1064.
        if (colours == 0 && h.biBitCount <= 8) colours = std::size_t{1} << h.biBitCount;
        offset += 4 * colours;
    }
    return static_cast<const std::uint8_t*>(packedImage) + offset;
}

int gmlFillRect(const BitmapInfoHeader* dst, std::uint8_t* dstPixels, int x, int y, int width, int height) {
    return blit(Op::Fill, dst, dstPixels, x, y, nullptr, nullptr, 0, 0, width, height, 0, 0);
}

int gmlBlt(const BitmapInfoHeader* dst, std::uint8_t* dstPixels, int x, int y, const BitmapInfoHeader* src,
           const std::uint8_t* srcPixels, int srcX, int srcY, int width, int height) {
    return blit(Op::Copy, dst, dstPixels, x, y, src, srcPixels, srcX, srcY, width, height, 0, 0);
}

int gmlBltKey(const BitmapInfoHeader* dst, std::uint8_t* dstPixels, int x, int y, const BitmapInfoHeader* src,
              const std::uint8_t* srcPixels, int srcX, int srcY, int width, int height, std::uint8_t key) {
    return blit(Op::Key, dst, dstPixels, x, y, src, srcPixels, srcX, srcY, width, height, key, 0);
}

int gmlBltKeyFill(const BitmapInfoHeader* dst, std::uint8_t* dstPixels, int x, int y,
                  const BitmapInfoHeader* src, const std::uint8_t* srcPixels, int srcX, int srcY, int width,
                  int height, std::uint8_t key, std::uint8_t fill) {
    return blit(Op::KeyFill, dst, dstPixels, x, y, src, srcPixels, srcX, srcY, width, height, key, fill);
}

GmlError gmlPutImage(int x, int y, const void* image, int srcX, int srcY, int width, int height) {
    return putImage(Op::Copy, x, y, image, srcX, srcY, width, height, 0, 0);
}

GmlError gmlPutImageKey(int x, int y, const void* image, int srcX, int srcY, int width, int height,
                        std::uint8_t key) {
    return putImage(Op::Key, x, y, image, srcX, srcY, width, height, key, 0);
}

GmlError gmlPutImageKeyFill(int x, int y, const void* image, int srcX, int srcY, int width, int height,
                            std::uint8_t key, std::uint8_t fill) {
    return putImage(Op::KeyFill, x, y, image, srcX, srcY, width, height, key, fill);
}
