/*
 * Builds a PNG in memory. encodePng lays out the rows, wraps them in a zlib stream of stored
 * blocks with its checksum, and passes that to chunk, which frames each part with a length and a
 * CRC-32.
 */
#include "tools/nonogram/png.h"

#include <algorithm>
#include <string>

namespace nonogram {

namespace {

constexpr size_t kStoredBlockMax = 65535;  // the longest stored deflate block

// The table is filled on the first call. Inverting on entry and exit lets an earlier result be
// passed as crc to continue over more data.
uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void putBE32(std::vector<uint8_t>& v, uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back((x >> s) & 0xFF);
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the CRC below covers the type and the data.
    putBE32(out, static_cast<uint32_t>(data.size()));
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBE32(out, crc32(out.data() + typeAt, 4 + data.size()));
}

}  // namespace

std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgb) {
    // Each row starts with filter type 0 (none).
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(height) * (1 + 3 * width));
    for (int r = 0; r < height; ++r) {
        raw.push_back(0);
        // Relies on rgb holding at least 3 * width * height bytes.
        raw.insert(raw.end(), rgb.begin() + static_cast<size_t>(r) * 3 * width,
                   rgb.begin() + static_cast<size_t>(r + 1) * 3 * width);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    // Testing at == 0 gives empty input one block as well, since a deflate stream needs a final
    // one. With 70000 bytes the blocks are 65535 with flag 0 and 4465 with flag 1.
    for (size_t at = 0; at < raw.size() || at == 0; at += kStoredBlockMax) {
        const size_t n = std::min(kStoredBlockMax, raw.size() - at);
        z.push_back(at + n >= raw.size() ? 1 : 0);
        z.push_back(n & 0xFF);
        z.push_back(n >> 8);
        // The length is followed by its ones' complement, low byte first.
        z.push_back(~n & 0xFF);
        z.push_back((~n >> 8) & 0xFF);
        z.insert(z.end(), raw.begin() + at, raw.begin() + at + n);
        if (raw.empty()) break;
    }
    // Adler-32 of the uncompressed bytes, which closes the zlib stream in big-endian order.
    uint32_t a = 1, b = 0;
    for (uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBE32(z, (b << 16) | a);

    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    putBE32(ihdr, width);
    putBE32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", {});
    return out;
}

}  // namespace nonogram
