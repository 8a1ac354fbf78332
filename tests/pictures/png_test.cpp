// The contact sheet's PNG writer: its files are read back here the way a PNG reader does, chunk by
// chunk with their checksums, and the stored deflate blocks give back every pixel row.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/nonogram/png.h"

using namespace nonogram;

namespace {

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3];
}

// Bit by bit, the way the PNG standard's sample code does it.
uint32_t slowCrc(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

struct Decoded {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> raw;  // filter byte + RGB per row
    bool ok = false;
    std::string error;
};

Decoded readBack(const std::vector<uint8_t>& f) {
    Decoded d;
    const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (f.size() < 8 || !std::equal(sig, sig + 8, f.begin())) return d.error = "signature", d;
    std::vector<uint8_t> z;
    std::vector<std::string> order;
    for (size_t at = 8; at < f.size();) {
        if (at + 12 > f.size()) return d.error = "truncated chunk", d;
        const uint32_t len = be32(f, at);
        const std::string type(f.begin() + at + 4, f.begin() + at + 8);
        if (at + 12 + len > f.size()) return d.error = "chunk past the end", d;
        if (slowCrc(&f[at + 4], 4 + len) != be32(f, at + 8 + len)) return d.error = "crc of " + type, d;
        order.push_back(type);
        if (type == "IHDR") {
            d.width = be32(f, at + 8);
            d.height = be32(f, at + 12);
            if (f[at + 16] != 8 || f[at + 17] != 2) return d.error = "not 8-bit RGB", d;
        } else if (type == "IDAT") {
            z.insert(z.end(), f.begin() + at + 8, f.begin() + at + 8 + len);
        }
        at += 12 + len;
    }
    if (order != std::vector<std::string>{"IHDR", "IDAT", "IEND"}) return d.error = "chunk order", d;
    // zlib header, then stored blocks: BFINAL/BTYPE byte, LEN, NLEN, the bytes.
    if (z.size() < 6 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[0] & 0x0F) != 8) return d.error = "zlib header", d;
    size_t at = 2;
    for (bool last = false; !last;) {
        if (at + 5 > z.size()) return d.error = "truncated block", d;
        last = z[at] & 1;
        if ((z[at] >> 1) != 0) return d.error = "not a stored block", d;
        const uint16_t len = z[at + 1] | (z[at + 2] << 8), nlen = z[at + 3] | (z[at + 4] << 8);
        if (uint16_t(~nlen) != len || at + 5 + len > z.size()) return d.error = "block length", d;
        d.raw.insert(d.raw.end(), z.begin() + at + 5, z.begin() + at + 5 + len);
        at += 5 + len;
    }
    uint32_t a = 1, b = 0;
    for (uint8_t v : d.raw) a = (a + v) % 65521, b = (b + a) % 65521;
    if (at + 4 != z.size() || be32(z, at) != ((b << 16) | a)) return d.error = "adler32", d;
    d.ok = true;
    return d;
}

TEST(ContactSheetPng, ReadsBackEveryPixel) {
    // A small image fits one block; 200 x 120 needs two, split in the middle of a row.
    for (auto [w, h] : {std::pair{3, 2}, std::pair{200, 120}}) {
        std::vector<uint8_t> rgb(size_t(w) * h * 3);
        for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t(i * 7 + i / 3);
        const Decoded d = readBack(encodePng(w, h, rgb));
        ASSERT_TRUE(d.ok) << w << "x" << h << ": " << d.error;
        EXPECT_EQ(d.width, uint32_t(w));
        EXPECT_EQ(d.height, uint32_t(h));
        ASSERT_EQ(d.raw.size(), size_t(h) * (1 + 3 * w));
        for (int r = 0; r < h; ++r) {
            const uint8_t* row = &d.raw[size_t(r) * (1 + 3 * w)];
            EXPECT_EQ(row[0], 0) << "row " << r << " filter";
            EXPECT_TRUE(std::equal(row + 1, row + 1 + 3 * w, rgb.begin() + size_t(r) * 3 * w))
                << w << "x" << h << " row " << r;
        }
    }
}

}  // namespace
