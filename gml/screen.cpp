// The off-screen surface everything is drawn into, its dirty rectangle and the palette it is
// shown through.
#include <algorithm>
#include <cstring>
#include <new>
#include "gml/gml.h"
#include "gml/screen_internal.h"

namespace {

// Caps the surface at 16384 by 16384 bytes, which is 268435456 and still fits in an int.
constexpr int kMaxSide = 16384;

// The static colours the display keeps for itself: the first and last ten of the desktop.
constexpr std::uint32_t kSystemColours[20] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0, 0xC0DCC0, 0xA6CAF0,
    0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// The surface and the palette have separate flags because a resize replaces the pixels while the
// colours stay. The pixel buffer is owned here and released by freePixels.
struct Screen {
    BitmapInfoHeader header{};
    int orientation = -1;            // the surface is kept top-down
    std::uint8_t* pixels = nullptr;
    bool hasSurface = false;
    bool hasPalette = false;
    int colourCount = 0;
    int reservedCount = 0;
    // The colours as the game last set them, which brightness works from, and the colours as
    // shown now (0x00RRGGBB), which painting uses.
    PaletteEntry base[256]{};
    std::uint32_t shown[256]{};
    GmlRect dirty{};
};

Screen screen;

// Inverted rectangles count as empty too, so clipping results can be tested without further
// checks.
bool isEmpty(const GmlRect& r) { return r.right <= r.left || r.bottom <= r.top; }

std::uint32_t rgbOf(const PaletteEntry& e) {
    return (std::uint32_t{e.peRed} << 16) | (std::uint32_t{e.peGreen} << 8) | e.peBlue;
}

PaletteEntry entryOf(std::uint32_t rgb, std::uint8_t flags) {
    return PaletteEntry{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                        static_cast<std::uint8_t>(rgb), flags};
}

// The sizes go to zero with the buffer, so gmlGetScreenSize reports 0 by 0 while there is no
// surface.
void freePixels() {
    delete[] screen.pixels;
    screen.pixels = nullptr;
    screen.hasSurface = false;
    screen.header.biWidth = 0;
    screen.header.biHeight = 0;
}

// The old surface is released before the new size is checked, so a failure leaves none at all.
// Pixels start at index 0.
bool createSurface(int width, int height) {
    freePixels();
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return false;
    std::size_t bytes = static_cast<std::size_t>(gmlRowStride(width, 8)) * static_cast<std::size_t>(height);
    // A size of zero still gets one byte, so an empty window has a valid surface rather than an
    // error.
    screen.pixels = new (std::nothrow) std::uint8_t[bytes ? bytes : 1]();
    if (!screen.pixels) return false;
    screen.header.biWidth = width;
    screen.header.biHeight = height;   // stored positive; the rows are top-down
    screen.hasSurface = true;
    return true;
}

bool createPalette() {
    screen.colourCount = 256;
    screen.reservedCount = 20;
    const int half = screen.reservedCount / 2;
    const LogPalette* def = gmlFindResource("DEFAULT", nullptr);
    const int defCount = def ? def->palNumEntries : 0;
    for (int i = 0; i < screen.colourCount; ++i) {
        // With 20 reserved colours, entries 0 to 9 and 246 to 255 are static, and the 236 between
        // them can be changed by the game.
        const bool isStatic = i < half || i >= screen.colourCount - half;
        const bool inResource = i < defCount;
        PaletteEntry e{};
        if (isStatic) {
            // The upper ten follow the lower ten in the table: entry 246 becomes 246 - 236 = 10,
            // and entry 255 becomes 19.
            std::uint32_t system = kSystemColours[i < half ? i : i - (screen.colourCount - 2 * half)];
            e = entryOf(system, 0);
            if (inResource) {
                const PaletteEntry& r = def->palPalEntry[i];
                // A static entry that the resource gives another colour takes that colour and is
                // marked PC_RESERVED; one that agrees keeps flags 0.
                if (rgbOf(r) != system) e = entryOf(rgbOf(r), PC_RESERVED);
            }
        } else {
            // Entries beyond the end of the resource, or all of them when it is not found, become
            // black.
            e = entryOf(inResource ? rgbOf(def->palPalEntry[i]) : 0, PC_RESERVED);
        }
        screen.base[i] = e;
        screen.shown[i] = rgbOf(e);
    }
    screen.hasPalette = true;
    return true;
}

// Changes the shown colours of the animatable range; the base colours too when the game sets
// them (not when brightness shades them).
GmlError applyColours(const PaletteEntry* entries, int start, int count, bool keepAsBase) {
    if (!screen.hasPalette) return GML_E_BAD_INDEX;
    // In 64 bits: a start or count near the ends of int must not wrap past the checks.
    const std::int64_t half = screen.reservedCount / 2;
    std::int64_t first = start, n = count;
    // Colours aimed at the lower static entries are skipped along with their source entries, so
    // the rest keep their places. Start 0 and count 256 drop 10, leaving 246 colours from entry
    // 10.
    if (first < half) {
        const std::int64_t dropped = half - first;
        if (n <= dropped) return GML_OK;
        entries += dropped;
        n -= dropped;
        first = half;
    }
    if (n <= 0) return GML_OK;
    const std::int64_t limit = screen.colourCount - screen.reservedCount + half;
    // Cuts off what would reach the upper static entries: with a limit of 246, those 246 colours
    // from entry 10 shrink to 236.
    if (first + n > limit) {
        n = limit - first;
        if (n <= 0) return GML_OK;
    }
    start = static_cast<int>(first);
    count = static_cast<int>(n);
    for (int i = 0; i < count; ++i) {
        screen.shown[start + i] = rgbOf(entries[i]);
        if (keepAsBase) screen.base[start + i] = entries[i];
    }
    // Any pixel may use a changed index, so the whole surface has to be shown again.
    gmlAddDirty(nullptr);
    return GML_OK;
}

}  // namespace

std::uint8_t* gmlScreenTarget(BitmapInfoHeader* header) {
    if (!screen.hasSurface) return nullptr;
    *header = screen.header;
    // Multiplying by -1 gives the negative height that marks a bitmap as top-down; the stored
    // header stays positive for size calculations. The caller's header is not written when there
    // is no surface.
    header->biHeight *= screen.orientation;
    return screen.pixels;
}

GmlError gmlCreateScreen() {
    gmlDestroyScreen();
    // Cleared as a whole, since freePixels resets only the width and height.
    screen.header = BitmapInfoHeader{};
    screen.header.biSize = sizeof(BitmapInfoHeader);
    screen.header.biPlanes = 1;
    screen.header.biBitCount = 8;
    screen.header.biCompression = BI_RGB;
    screen.orientation = -1;
    screen.colourCount = screen.reservedCount = 0;
    pf::Rect client{};
    // Without a window the client area stays 0 by 0, which createSurface accepts; gmlResizeScreen
    // can give it a size later.
    if (pf::HWND w = gmlWindow()) pf::getClientRect(w, &client);
    if (!createSurface(client.right - client.left, client.bottom - client.top)) {
        gmlDestroyScreen();
        return GML_E_SURFACE;
    }
    if (!createPalette()) {
        gmlDestroyScreen();
        return GML_E_PALETTE;
    }
    screen.dirty = GmlRect{};
    return GML_OK;
}

void gmlDestroyScreen() {
    freePixels();
    screen.hasPalette = false;
    screen.dirty = GmlRect{};
}

GmlError gmlResizeScreen(int width, int height) {
    // The colour table lives apart from the pixels, so it survives; the pixels do not.
    return createSurface(width, height) ? GML_OK : GML_E_SURFACE;
}

GmlError gmlRedraw(const GmlRect* rect) {
    if (!screen.hasSurface) return GML_E_BAD_INDEX;
    const int width = screen.header.biWidth, height = screen.header.biHeight;
    GmlRect area{0, 0, width, height};
    if (!rect || isEmpty(*rect)) {
        // A null or empty rectangle clears everything to index 0, whereas a real one goes through
        // gmlFillRect, clipped to the surface first.
        std::memset(screen.pixels, 0, static_cast<std::size_t>(gmlRowStride(width, 8)) * height);
    } else {
        area = GmlRect{std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, width),
                       std::min(rect->bottom, height)};
        if (isEmpty(area)) return GML_OK;
        BitmapInfoHeader target;
        gmlScreenTarget(&target);
        gmlFillRect(&target, screen.pixels, area.left, area.top, area.right - area.left, area.bottom - area.top);
    }
    gmlAddDirty(&area);
    return GML_OK;
}

// Keeps one rectangle that covers all changes, so distant ones also take in the space between: 0,
// 0, 10, 10 joined with 20, 20, 30, 30 becomes 0, 0, 30, 30. Null or empty means the whole
// surface. Nothing is clipped here; gmlPaint does that.
void gmlAddDirty(const GmlRect* rect) {
    if (!rect || isEmpty(*rect)) {
        screen.dirty = GmlRect{0, 0, screen.header.biWidth, screen.header.biHeight};
    } else if (isEmpty(screen.dirty)) {
        screen.dirty = *rect;
    } else {
        screen.dirty.left = std::min(screen.dirty.left, rect->left);
        screen.dirty.top = std::min(screen.dirty.top, rect->top);
        screen.dirty.right = std::max(screen.dirty.right, rect->right);
        screen.dirty.bottom = std::max(screen.dirty.bottom, rect->bottom);
    }
}

GmlError gmlFlush() {
    if (isEmpty(screen.dirty)) return GML_OK;
    if (pf::HWND w = gmlWindow()) {
        pf::invalidateRect(w, &screen.dirty, false);
        pf::updateWindow(w);   // paints at once, through gmlPaint
    }
    // Cleared after the update, because invalidateRect still needs it, and also when there is no
    // window to paint.
    screen.dirty = GmlRect{};
    return GML_OK;
}

// Returns 1 when the surface and palette exist, even if clipping leaves nothing to draw. It does
// not touch the dirty rectangle, so a repaint asked for by the system loses no pending change.
int gmlPaint(pf::HDC dc, const GmlRect* rect) {
    if (!screen.hasSurface || !screen.hasPalette) return 0;
    const int width = screen.header.biWidth, height = screen.header.biHeight;
    GmlRect area{0, 0, width, height};
    if (rect) {
        area = GmlRect{std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, width),
                       std::min(rect->bottom, height)};
    }
    if (!isEmpty(area))
        pf::blitIndexed(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, screen.pixels,
                        gmlRowStride(width, 8), area.left, area.top, screen.shown);
    return 1;
}

GmlError gmlSetColors(const PaletteEntry* entries, int start, int count) {
    if (!screen.hasPalette) return GML_E_BAD_INDEX;
    if (!entries) return GML_OK;
    // The new colours are shown unshaded, so an earlier brightness level has to be set again to
    // apply to them.
    return applyColours(entries, start, count, true);
}

GmlError gmlSetBrightness(int level) {
    if (!screen.hasPalette) return GML_E_BAD_INDEX;
    level = std::clamp(level, -255, 255);   // beyond full black or white nothing changes
    PaletteEntry shaded[256];
    auto shade = [level](std::uint8_t c) {
        int v = c + level;
        return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
    };
    // Shading starts from the base colours each time, so levels do not add up: a red of 200 shows
    // as 255 at level 100 and is 200 again at level 0. Passing false below keeps the base intact.
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry& b = screen.base[i];
        shaded[i] = PaletteEntry{shade(b.peRed), shade(b.peGreen), shade(b.peBlue), b.peFlags};
    }
    return applyColours(shaded, 0, 256, false);
}

// The handle is just a pointer to the shown colours, which stay owned by the screen.
pf::HPALETTE gmlGetPalette() { return screen.hasPalette ? static_cast<pf::HPALETTE>(screen.shown) : nullptr; }

void gmlGetScreenSize(int* width, int* height) {
    if (width) *width = screen.header.biWidth;
    if (height) *height = screen.header.biHeight;
}

const std::uint8_t* gmlScreenPixels(int* stride) { return gmlScreenPixelsMutable(stride); }

// The pointer holds until the surface is next created, resized or destroyed; rows run from the
// top, stride bytes apart.
std::uint8_t* gmlScreenPixelsMutable(int* stride) {
    if (stride) *stride = screen.hasSurface ? gmlRowStride(screen.header.biWidth, 8) : 0;
    return screen.hasSurface ? screen.pixels : nullptr;
}

const std::uint32_t* gmlScreenColors() { return screen.shown; }

// An empty or inverted rectangle is reported as all zeros.
GmlRect gmlGetDirty() { return isEmpty(screen.dirty) ? GmlRect{} : screen.dirty; }
