// Sprite sheets: bitmaps cut into equal cells, kept in one table numbered in load order.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>
#include "gml/gml.h"
#include "gml/packed_bitmap.h"

namespace {

// Cuts bitmaps into blocks of equal cells and draws single cells by entry and cell number.
// gmlLoadCharacter reads a text resource holding the layout and a bitmap name, copies each block
// out of that bitmap and passes it to gmlAddCharacter, which keeps its own copy in the shared
// table. Drawing goes through putCell, which checks both numbers, converts map coordinates to
// screen coordinates and hands the packed block to the image blitters. gmlStartCharacters has to
// come first: until then loading, adding and drawing return GML_E_INIT.
constexpr int kMaxEntries = 64;
// A block larger than this comes only from a damaged resource.
constexpr std::int64_t kMaxBlockBytes = std::int64_t{1} << 26;

// Cells are numbered from 0, left to right and then down, so valid numbers stop below columns ×
// rows.
struct Entry {
    int cellWidth = 0, cellHeight = 0, columns = 0, rows = 0;
    std::vector<std::uint8_t> block;   // packed image: header, colour table, pixels
};

// Entries below count are in use. The key is shared by the whole table and read at each draw, not
// stored with an entry.
struct Table {
    bool started = false;
    std::uint8_t key = 0;
    int count = 0;
    Entry entries[kMaxEntries];
};

Table table;

// Bytes from the start of the header to the end of the pixels. With a 40-byte header, a 32 × 32
// image of 8 bits with biClrUsed and biSizeImage both 0 takes 40 + 1024 + 1024 = 2088.
std::size_t packedSize(const BitmapInfoHeader& h) {
    std::size_t colours = h.biClrUsed;
    if (h.biCompression == BI_BITFIELDS) colours = 3;
    else if (colours == 0 && h.biBitCount <= 8) colours = std::size_t{1} << h.biBitCount;
    std::size_t image = h.biSizeImage;
    // Uncompressed bitmaps may leave this field at 0, so the size is worked out from the stride
    // and the height without its sign.
    if (image == 0) {
        std::int64_t height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
        image = static_cast<std::size_t>(gmlRowStride(h.biWidth, h.biBitCount) * height);
    }
    return h.biSize + 4 * colours + image;
}

// Rectangle of a cell within its entry's block.
GmlRect cellRect(const Entry& e, int cell) {
    // With 8 columns of 16 × 16 cells, cell 10 is in column 2 of row 1, so its corner is (32, 16).
    // The test on columns guards the division.
    int left = e.columns > 0 ? (cell % e.columns) * e.cellWidth : 0;
    int top = e.columns > 0 && e.rows > 0 ? (cell / e.columns) * e.cellHeight : 0;
    return GmlRect{left, top, left + e.cellWidth, top + e.cellHeight};
}

GmlError checkEntry(int index) {
    if (!table.started) return GML_E_INIT;
    if (index < 0 || index >= table.count) return GML_E_BAD_INDEX;
    return GML_OK;
}

// Where a cell placed at map point (x, y) lies on the screen, worked out in 64 bits so that
// places near the ends of int cannot wrap onto the screen. False when no pixel of it shows;
// otherwise `place` is its screen rectangle (unclipped, and then sure to fit in int).
bool onScreen(const Entry& e, int x, int y, GmlRect* place) {
    int ox = 0, oy = 0, screenW = 0, screenH = 0;
    gmlGetMapOrigin(&ox, &oy);
    gmlGetScreenSize(&screenW, &screenH);
    const std::int64_t left = std::int64_t{x} - ox, top = std::int64_t{y} - oy;
    const std::int64_t right = left + e.cellWidth, bottom = top + e.cellHeight;
    // The right and bottom edges are exclusive. With the origin at 100, a 16-pixel cell at x = 90
    // spans -10 to 6 and still shows; at x = 84 it ends at 0 and does not.
    if (left >= screenW || right <= 0 || top >= screenH || bottom <= 0) return false;
    *place = GmlRect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    return true;
}

enum class Draw { Key, KeyFill };

// Both numbers are checked before visibility, so a bad index or cell is reported even when the
// place is off the screen, while a valid cell out of view is a success.
GmlError putCell(Draw how, int index, int cell, int x, int y, std::uint8_t key, std::uint8_t fill) {
    if (GmlError e = checkEntry(index)) return e;
    const Entry& e = table.entries[index];
    if (cell < 0 || cell >= e.columns * e.rows) return GML_E_BAD_PATTERN;
    GmlRect place{};
    if (!onScreen(e, x, y, &place)) return GML_OK;
    if (e.block.empty()) return GML_E_MEMORY;
    GmlRect src = cellRect(e, cell);
    // The position may be negative here, as the blitter does the clipping. Key uses the table's
    // colour key and ignores the arguments; KeyFill uses the caller's pair.
    if (how == Draw::Key)
        gmlPutImageKey(place.left, place.top, e.block.data(), src.left, src.top, e.cellWidth, e.cellHeight, table.key);
    else
        gmlPutImageKeyFill(place.left, place.top, e.block.data(), src.left, src.top, e.cellWidth, e.cellHeight, key, fill);
    return GML_OK;
}

}  // namespace

// Calling this again changes the key for entries already loaded and leaves them in place.
GmlError gmlStartCharacters(std::uint8_t colorKey) {
    table.started = true;
    table.key = colorKey;
    return GML_OK;
}

void gmlEndCharacters() {
    gmlFreeCharacters();
    table.started = false;
}

// Numbering starts from 0 again afterwards. The table stays started, so new sheets can be added at
// once.
void gmlFreeCharacters() {
    while (table.count > 0) {
        --table.count;
        // Swapping with an empty vector gives the memory back, whereas clear would keep the
        // capacity.
        std::vector<std::uint8_t>().swap(table.entries[table.count].block);
    }
}

int gmlCharacterCount() { return table.count; }

// The image must be a complete packed bitmap, because its size is taken from its own header. It is
// copied, so the caller may reuse or free the buffer afterwards.
GmlError gmlAddCharacter(int cellWidth, int cellHeight, int columns, int rows, const void* image) {
    if (!table.started) return GML_E_INIT;
    if (table.count >= kMaxEntries) return GML_E_TABLE_FULL;
    if (!image) return GML_E_MEMORY;
    BitmapInfoHeader h;
    std::memcpy(&h, image, sizeof h);
    // Cells that reach beyond the image would make drawing read past the block.
    std::int64_t height = h.biHeight < 0 ? -static_cast<std::int64_t>(h.biHeight) : h.biHeight;
    // Products are taken in 64 bits so that large counts cannot wrap below the image size. An
    // image larger than the cells need is accepted.
    if (cellWidth <= 0 || cellHeight <= 0 || columns <= 0 || rows <= 0 || h.biBitCount != 8 ||
        static_cast<std::int64_t>(columns) * cellWidth > h.biWidth ||
        static_cast<std::int64_t>(rows) * cellHeight > height)
        return GML_E_FORMAT;
    std::size_t size = packedSize(h);
    Entry& e = table.entries[table.count];
    try {
        e.block.assign(static_cast<const std::uint8_t*>(image), static_cast<const std::uint8_t*>(image) + size);
    } catch (const std::bad_alloc&) {
        return GML_E_MEMORY;
    }
    // The layout and the count are written only after the copy has succeeded, so a failed
    // allocation adds no entry.
    e.cellWidth = cellWidth;
    e.cellHeight = cellHeight;
    e.columns = columns;
    e.rows = rows;
    ++table.count;
    return GML_OK;
}

GmlError gmlLoadCharacter(const char* name) {
    if (!table.started) return GML_E_INIT;
    if (table.count >= kMaxEntries) return GML_E_TABLE_FULL;
    pf::Resource text = pf::findResource("Character", name);
    if (!text.data) return GML_E_RESOURCE;
    int cellWidth = 0, cellHeight = 0, columns = 0, rows = 0;
    char bitmapName[32] = {};
    std::string line = gmlResourceText(text);
    // The text holds cell width, cell height, columns, rows and bitmap name. For example, 16 16 8
    // 2 describes blocks of 128 × 32 pixels. The limit of 31 leaves room for the terminator.
    if (std::sscanf(line.c_str(), "%d %d %d %d %31s", &cellWidth, &cellHeight, &columns, &rows, bitmapName) < 5)
        return GML_E_FORMAT;
    PackedBitmap bmp;
    if (GmlError e = gmlFindBitmap(bitmapName, &bmp)) return e;
    if (cellWidth <= 0 || cellHeight <= 0 || columns <= 0 || rows <= 0) return GML_E_FORMAT;
    const std::int64_t blockWidth64 = std::int64_t{columns} * cellWidth;
    const std::int64_t blockHeight64 = std::int64_t{rows} * cellHeight;
    // Bounding each side makes the narrowing below exact. The area still needs its own check, as
    // 32768 × 32768 is 2^30 bytes against a limit of 2^26.
    if (blockWidth64 > 32768 || blockHeight64 > 32768) return GML_E_FORMAT;
    const int blockWidth = static_cast<int>(blockWidth64), blockHeight = static_cast<int>(blockHeight64);
    const std::int64_t stride = gmlRowStride(blockWidth, 8);
    if (stride * blockHeight > kMaxBlockBytes) return GML_E_MEMORY;

    std::vector<std::uint8_t> scratch;
    try {
        // One buffer serves for each block in turn: header and colour table first, then the
        // pixels.
        scratch.resize(bmp.tableBytes + static_cast<std::size_t>(stride * blockHeight));
    } catch (const std::bad_alloc&) {
        return GML_E_MEMORY;
    }
    std::memcpy(scratch.data(), bmp.data, bmp.tableBytes);
    BitmapInfoHeader blockHeader = bmp.header;
    blockHeader.biWidth = blockWidth;
    blockHeader.biHeight = blockHeight;   // bottom-up, like the sheets
    blockHeader.biSizeImage = static_cast<std::uint32_t>(stride * blockHeight);
    // Has to follow the copy of the header and table above, which brought in the dimensions of the
    // whole sheet.
    std::memcpy(scratch.data(), &blockHeader, sizeof blockHeader);
    std::uint8_t* blockPixels = scratch.data() + bmp.tableBytes;

    // Blocks are taken left to right, then down, and each becomes an entry of its own: a 256 × 64
    // sheet with 128 × 32 blocks adds four.
    for (int blockY = 0; blockY < bmp.height; blockY += blockHeight) {
        for (int blockX = 0; blockX < bmp.width; blockX += blockWidth) {
            // A sheet that is not a whole number of blocks gives a last block that is only
            // partly filled; the rest stays index 0 rather than reading beyond the bitmap.
            std::memset(blockPixels, 0, static_cast<std::size_t>(stride * blockHeight));
            const int w = std::min(blockWidth, bmp.width - blockX);
            const int h = std::min(blockHeight, bmp.height - blockY);
            gmlBlt(&blockHeader, blockPixels, 0, 0, &bmp.header, bmp.pixels, blockX, blockY, w, h);
            // An error such as a full table ends the load; blocks added before it stay in the
            // table.
            if (GmlError e = gmlAddCharacter(cellWidth, cellHeight, columns, rows, scratch.data())) return e;
        }
    }
    return GML_OK;
}

GmlError gmlGetCharacterSize(int index, int* width, int* height) {
    if (GmlError e = checkEntry(index)) return e;
    // Either pointer may be null when only one dimension is wanted.
    if (width) *width = table.entries[index].cellWidth;
    if (height) *height = table.entries[index].cellHeight;
    return GML_OK;
}

// The two zeros are placeholders, since Key takes its colour from the table.
GmlError gmlPutCharacter(int index, int cell, int x, int y) { return putCell(Draw::Key, index, cell, x, y, 0, 0); }

GmlError gmlPutCharacterFill(int index, int cell, int x, int y, std::uint8_t key, std::uint8_t fill) {
    return putCell(Draw::KeyFill, index, cell, x, y, key, fill);
}

// Needs no cell number, because the cells of an entry share one size and so cover the same
// rectangle at a given point.
GmlError gmlEraseCharacter(int index, int x, int y) {
    if (GmlError e = checkEntry(index)) return e;
    const Entry& e = table.entries[index];
    GmlRect rect{};
    if (!onScreen(e, x, y, &rect)) return GML_OK;   // nothing of it shows, so nothing to restore
    if (gmlMapIsEmpty())
        gmlRedraw(&rect);
    else
        gmlDrawMap(&rect);
    return GML_OK;
}
