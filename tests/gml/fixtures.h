// Small resources built in memory for the library's tests.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "gml/gml.h"
#include "core/le_bytes.h"

namespace fixture {

// A packed 8-bit bitmap (header, 256-entry colour table, pixels); pixel(x, y) is in image
// coordinates, stored bottom-up unless topDown.
inline std::vector<std::uint8_t> dib(int width, int height, const std::function<std::uint8_t(int, int)>& pixel,
                                     bool topDown = false) {
    const int stride = (width + 3) & ~3;
    std::vector<std::uint8_t> out(40 + 1024 + static_cast<std::size_t>(stride) * height, 0);
    BitmapInfoHeader h{};
    h.biSize = 40;
    h.biWidth = width;
    h.biHeight = topDown ? -height : height;
    h.biPlanes = 1;
    h.biBitCount = 8;
    h.biCompression = BI_RGB;
    std::memcpy(out.data(), &h, sizeof h);
    std::uint8_t* pixels = out.data() + 40 + 1024;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels[(topDown ? y : height - 1 - y) * stride + x] = pixel(x, y);
    return out;
}

inline std::vector<std::uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

// A RIFF palette file with the given colours (0x00RRGGBB).
inline std::vector<std::uint8_t> riffPalette(const std::vector<std::uint32_t>& colours) {
    std::vector<std::uint8_t> v;
    const std::uint32_t n = static_cast<std::uint32_t>(colours.size());
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    core::appendLe32(v, 4 + 8 + 4 + 4 * n + 4);
    v.insert(v.end(), {'P', 'A', 'L', ' ', 'd', 'a', 't', 'a'});
    core::appendLe32(v, 4 + 4 * n);
    core::appendLe16(v, 0x0300);   // palette version
    core::appendLe16(v, static_cast<std::uint16_t>(n));
    for (std::uint32_t c : colours)
        v.insert(v.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                           static_cast<std::uint8_t>(c), 0});
    return v;
}

// Colours unlike any desktop colour, so that every index of the palette shows where it came from.
inline std::vector<std::uint32_t> testColours() {
    std::vector<std::uint32_t> c(256);
    for (int i = 0; i < 256; ++i) c[i] = (static_cast<std::uint32_t>(i) << 16) | ((255u - i) << 8) | ((i * 7u) & 0xFF);
    return c;
}

inline std::uint8_t screenAt(int x, int y) {
    int stride = 0;
    const std::uint8_t* p = gmlScreenPixels(&stride);
    return p[y * stride + x];
}

inline bool sameRect(const GmlRect& a, const GmlRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A fresh screen of the given size with the test palette as "DEFAULT", nothing dirty.
inline void freshScreen(int width, int height) {
    pf::testAddResource("Palette", "DEFAULT", riffPalette(testColours()));
    gmlCreateScreen();
    gmlResizeScreen(width, height);
    gmlFlush();
}

}  // namespace fixture
