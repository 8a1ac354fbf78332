/*
 * Turns the bytes of a PT bitmap into a Picture and back, and derives from a Picture the mask of
 * cells to fill. Decoding works out where the rows start from the header fields and never reads
 * the offset that encoding stores at byte 10, so the two agree only because encodePt writes header
 * values that lead back to PT_ROWS_AT. Row order is the same in both directions; the padding at
 * the row ends is added by one and skipped by the other.
 */
#include "core/picture.h"

#include <algorithm>

#include "core/le_bytes.h"

namespace core {

namespace {

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

}  // namespace

bool decodePt(const std::uint8_t* p, std::size_t size, Picture& out, std::string* error) {
    // The size test comes first, so an empty or null buffer is turned down before a byte is read.
    if (size < 2 || p[0] != 'P' || p[1] != 'T') return fail(error, "signature is not PT");
    if (size < PT_HEADERS_SIZE) return fail(error, "shorter than its headers");
    const std::uint32_t headerSize = readLe32(p + 14);
    const std::int32_t width = readLe32Signed(p + 18);
    const std::int32_t height = readLe32Signed(p + 22);
    const std::uint16_t bitCount = readLe16(p + 28);
    const std::uint32_t compression = readLe32(p + 30);
    const std::uint32_t colorsUsed = readLe32(p + 46);
    if (width <= 0 || height <= 0 || width > PT_MAX_SIDE || height > PT_MAX_SIDE) return fail(error, "bad size");

    std::uint64_t tableEntries = colorsUsed;
    // A colour count of 0 stands for the full table: the 8 bits and 40-byte header of encodePt
    // give 14 + 40 + 4 * 256 = 1078, which is PT_ROWS_AT.
    if (tableEntries == 0) tableEntries = bitCount <= 8 ? (std::uint64_t(1) << bitCount) : 0;
    const std::uint64_t rowsStart = 14 + std::uint64_t(headerSize) + (compression == 3 ? 12 : 4 * tableEntries);
    // Rows are padded to four bytes: width 15 at 8 bits gives (120 + 31) / 32 * 4 = 16.
    const std::uint64_t stride = ((std::uint64_t(bitCount) * std::uint64_t(width) + 31) / 32) * 4;
    // Cells are one byte each whatever the bit count says, so the last row needs `width` bytes
    // even when the stated stride is shorter.
    const std::uint64_t rowsEnd =
        rowsStart + std::max(stride * std::uint64_t(height), stride * std::uint64_t(height - 1) + std::uint64_t(width));
    if (rowsEnd > size) return fail(error, "too short for its rows");

    Picture pic;
    pic.width = width;
    pic.height = height;
    pic.fillIndex = p[PT_FILL_INDEX_AT];
    pic.cells.resize(std::size_t(width) * std::size_t(height));
    for (int r = 0; r < height; ++r)
        std::copy_n(p + rowsStart + std::uint64_t(r) * stride, width, pic.cells.begin() + std::ptrdiff_t(r) * width);
    out = std::move(pic);
    return true;
}

bool decodePt(const std::vector<std::uint8_t>& bytes, Picture& out, std::string& error) {
    return decodePt(bytes.data(), bytes.size(), out, &error);
}

// pic.cells must hold width * height entries, as the copy below does not check it. Bytes not
// written stay 0, among them the colour count, which decodePt then takes as 256.
std::vector<std::uint8_t> encodePt(const Picture& pic, const std::uint8_t (&colours)[256][3]) {
    const int stride = (pic.width + 3) / 4 * 4;
    std::vector<std::uint8_t> v(PT_ROWS_AT + static_cast<std::size_t>(stride) * pic.height, 0);
    v[0] = 'P';
    v[1] = 'T';
    v[PT_FILL_INDEX_AT] = pic.fillIndex;
    writeLe32(v.data() + 10, PT_ROWS_AT);
    writeLe32(v.data() + 14, 40);
    writeLe32(v.data() + 18, pic.width);
    writeLe32(v.data() + 22, pic.height);
    writeLe16(v.data() + 26, 1);
    writeLe16(v.data() + 28, 8);
    writeLe32(v.data() + 34, stride * pic.height);
    for (std::size_t i = 0; i < PT_PALETTE_ENTRIES; ++i) {
        v[PT_HEADERS_SIZE + 4 * i] = colours[i][2];
        v[PT_HEADERS_SIZE + 4 * i + 1] = colours[i][1];
        v[PT_HEADERS_SIZE + 4 * i + 2] = colours[i][0];
    }
    // Rows top row first: the game reads the first stored row as board row 0.
    for (int r = 0; r < pic.height; ++r)
        std::copy_n(pic.cells.begin() + std::ptrdiff_t(r) * pic.width, pic.width,
                    v.begin() + std::ptrdiff_t(PT_ROWS_AT + static_cast<std::size_t>(r) * stride));
    return v;
}

std::vector<bool> filledMask(const Picture& pic) {
    std::vector<bool> m(pic.cells.size());
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = pic.cells[i] == pic.fillIndex;
    return m;
}

}  // namespace core
