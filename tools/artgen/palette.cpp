/*
 * Builds the 256-colour table once, on first use, and answers lookups on it: the whole table, a
 * cube colour by its channel levels, or the closest of a given set of indexes. The cube's
 * numbering is worked out first and kept apart, because the table and cube() must agree on which
 * index holds which colour. The same table is also packed as RIFF bytes.
 */
#include "palette.h"

#include "core/le_bytes.h"

namespace {

constexpr std::uint8_t CUBE_LEVELS[6] = {0xFF, 0xCC, 0x99, 0x66, 0x33, 0x00};
// The cube takes indexes 24 to 204, between the greys, which end at 23, and the red ramp, which
// starts at 205.
constexpr int CUBE_FIRST = 24;
constexpr int CUBE_COUNT = 181;

// The cube's entries leave out what the fixed parts already hold: the greys, colours with only
// one channel lit (the ramps and the Windows colours cover those) and three of the Windows
// colours. The palette has room for 181 of the remaining 192, so the enumeration stops there.
bool cubeEntryKept(int r, int g, int b)
{
    const std::uint8_t cr = CUBE_LEVELS[r], cg = CUBE_LEVELS[g], cb = CUBE_LEVELS[b];
    if (cr == cg && cg == cb) return false;
    const int zeros = (cr == 0) + (cg == 0) + (cb == 0);
    if (zeros == 2) return false;
    if ((cr == 0xFF && cg == 0xFF && cb == 0) || (cr == 0xFF && cg == 0 && cb == 0xFF) ||
        (cr == 0 && cg == 0xFF && cb == 0xFF))
        return false;
    return true;
}

// Numbers the kept colours in r, g, b order, brightest level first, and marks the others -1.
// FFFFFF is left out as a grey, so FFFFCC gets 24 and FFFF99 gets 25. The slots run out among the
// colours without red: 009966 takes the last one, 204, and 009933 and those after it get none.
std::array<int, 216> buildCubeIndex()
{
    std::array<int, 216> index{};
    int next = CUBE_FIRST;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                int& slot = index[(r * 6 + g) * 6 + b];
                slot = -1;
                if (cubeEntryKept(r, g, b) && next < CUBE_FIRST + CUBE_COUNT) slot = next++;
            }
    return index;
}

const std::array<int, 216>& cubeIndex()
{
    static const std::array<int, 216> index = buildCubeIndex();
    return index;
}

std::array<Rgb, 256> buildPalette()
{
    std::array<Rgb, 256> p{};
    const Rgb first[10] = {{0x00, 0x00, 0x00}, {0x80, 0x00, 0x00}, {0x00, 0x80, 0x00},
                           {0x80, 0x80, 0x00}, {0x00, 0x00, 0x80}, {0x80, 0x00, 0x80},
                           {0x00, 0x80, 0x80}, {0xC0, 0xC0, 0xC0}, {0xC0, 0xDC, 0xC0},
                           {0xA6, 0xCA, 0xF0}};
    const Rgb last[10] = {{0xFF, 0xFB, 0xF0}, {0xA0, 0xA0, 0xA4}, {0x80, 0x80, 0x80},
                          {0xFF, 0x00, 0x00}, {0x00, 0xFF, 0x00}, {0xFF, 0xFF, 0x00},
                          {0x00, 0x00, 0xFF}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF},
                          {0xFF, 0xFF, 0xFF}};
    for (int i = 0; i < 10; ++i) {
        p[i] = first[i];
        p[246 + i] = last[i];
    }
    for (int i = 0; i < 14; ++i) {
        const auto v = static_cast<std::uint8_t>(0xEE - 0x11 * i);
        p[10 + i] = {v, v, v};
        p[205 + i] = {v, 0, 0};
        p[219 + i] = {0, v, 0};
        // Blue has one step fewer: a fourteenth would land on 246 and overwrite the first of the
        // last ten colours.
        if (i < 13) p[233 + i] = {0, 0, v};
    }
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                const int i = cubeIndex()[(r * 6 + g) * 6 + b];
                if (i >= 0) p[i] = {CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b]};
            }
    return p;
}

}  // namespace

const std::array<Rgb, 256>& defaultPalette()
{
    static const std::array<Rgb, 256> p = buildPalette();
    return p;
}

std::vector<std::uint8_t> riffPaletteBytes()
{
    const auto& p = defaultPalette();
    const std::uint32_t dataSize = 4 + 4 * 256;
    std::vector<std::uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 header bytes: 4 for the form type, 8 for the data chunk's
    // header and 1028 of data make 1040.
    core::appendLe32(out, 4 + 8 + dataSize);
    out.insert(out.end(), {'P', 'A', 'L', ' ', 'd', 'a', 't', 'a'});
    core::appendLe32(out, dataSize);
    core::appendLe16(out, 0x0300);
    core::appendLe16(out, 256);
    for (const Rgb& c : p) out.insert(out.end(), {c.r, c.g, c.b, 0});
    return out;
}

namespace pal {

int cube(int r, int g, int b)
{
    if (r < 0 || r > 5 || g < 0 || g > 5 || b < 0 || b > 5) return -1;
    return cubeIndex()[(r * 6 + g) * 6 + b];
}

std::uint8_t nearest(Rgb c, const std::vector<std::uint8_t>& among)
{
    const auto& p = defaultPalette();
    std::uint8_t best = among.empty() ? 0 : among.front();
    long bestDistance = -1;
    for (std::uint8_t i : among) {
        const long dr = long(p[i].r) - c.r, dg = long(p[i].g) - c.g, db = long(p[i].b) - c.b;
        const long d = dr * dr + dg * dg + db * db;
        // The strict comparison lets the index listed first win a tie.
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace pal
