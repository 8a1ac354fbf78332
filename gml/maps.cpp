// The one tiled background: a grid of cells naming chips of a chip image, and the world origin.
#include <algorithm>
#include <cstdio>
#include <new>
#include <vector>
#include "gml/gml.h"
#include "gml/packed_bitmap.h"

namespace {

// Everything gmlDrawMap needs, copied out of the resources. hasCells becomes true only after the
// whole grid has been read, and drawing is refused until then.
struct MapRecord {
    int chipWidth = 0, chipHeight = 0, chipColumns = 0, chipRows = 0;
    int columns = 0, rows = 0;
    int originX = 0, originY = 0;
    std::vector<std::uint8_t> chipImage;   // packed image
    std::vector<std::uint16_t> cells;      // row by row from the top
    bool hasCells = false;
};

MapRecord map;

// Chips are numbered left to right, then down: with 8 columns of 16 by 16 chips, chip 10 is column
// 2, row 1, so its rectangle starts at 32, 16.
GmlRect chipRect(int chip) {
    int left = map.chipColumns > 0 ? (chip % map.chipColumns) * map.chipWidth : 0;
    int top = map.chipColumns > 0 && map.chipRows > 0 ? (chip / map.chipColumns) * map.chipHeight : 0;
    return GmlRect{left, top, left + map.chipWidth, top + map.chipHeight};
}

// Rounds towards minus infinity, where plain division rounds towards zero. World positions left of
// or above the grid need this: -1 over 16 must be cell -1, not cell 0, or the cells on both sides
// of zero would share an index.
int floorDiv(int a, int b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

GmlError gmlLoadMap(const char* name) {
    pf::Resource text = pf::findResource("Map", name);
    if (!text.data) return GML_E_RESOURCE;
    int chipWidth = 0, chipHeight = 0;
    long originX = 0, originY = 0;
    char chipName[32] = {}, mapName[32] = {};
    std::string line = gmlResourceText(text);
    // All six fields must be present; the %31s widths leave room for the terminator in the 32-byte
    // names.
    if (std::sscanf(line.c_str(), "%d %d %31s %ld %ld %31s", &chipWidth, &chipHeight, chipName, &originX, &originY,
                    mapName) < 6)
        return GML_E_FORMAT;
    PackedBitmap chips;
    if (GmlError e = gmlFindBitmap(chipName, &chips)) return e;
    // Chips must fit the chip image at least once, or every chip would lie outside it.
    if (chipWidth <= 0 || chipHeight <= 0 || chipWidth > chips.width || chipHeight > chips.height)
        return GML_E_FORMAT;
    // The map is first changed here, so a bad text line, chip bitmap or chip size leaves the
    // previous map as it was.
    map.originX = static_cast<int>(originX);
    map.originY = static_cast<int>(originY);
    map.chipWidth = chipWidth;
    map.chipHeight = chipHeight;
    map.chipColumns = chips.width / chipWidth;
    map.chipRows = chips.height / chipHeight;
    try {
        // Header, colour table and pixels are copied as one block, because gmlPutImage is given
        // the packed image from its header on.
        map.chipImage.assign(chips.data, chips.data + chips.tableBytes + chips.imageBytes);
    } catch (const std::bad_alloc&) {
        map.chipImage.clear();
        return GML_E_MEMORY;
    }

    PackedBitmap grid;
    if (GmlError e = gmlFindBitmap(mapName, &grid)) return e;
    map.columns = grid.width;
    map.rows = grid.height;
    map.hasCells = false;
    try {
        map.cells.assign(static_cast<std::size_t>(grid.width) * grid.height, 0);
    } catch (const std::bad_alloc&) {
        map.cells.clear();
        return GML_E_MEMORY;
    }
    // A positive height means the bottom row is stored first. Cells run from the top, so in a grid
    // 10 high, cell row 0 then comes from stored row 9.
    const bool bottomUp = grid.header.biHeight > 0;
    for (int i = 0; i < grid.height; ++i) {
        const std::uint8_t* row = grid.pixels + static_cast<std::size_t>(bottomUp ? grid.height - 1 - i : i) * grid.stride;
        // Each pixel's colour index is used as a chip number, not as a colour.
        for (int j = 0; j < grid.width; ++j) map.cells[static_cast<std::size_t>(i) * grid.width + j] = row[j];
    }
    map.hasCells = true;
    return GML_OK;
}

void gmlFreeMap() {
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<std::uint8_t>().swap(map.chipImage);
    std::vector<std::uint16_t>().swap(map.cells);
    map.hasCells = false;
}

GmlError gmlDrawMap(const GmlRect* rect) {
    if (!map.hasCells) return GML_E_BAD_INDEX;
    if (map.chipImage.empty()) return GML_E_BAD_PATTERN;
    int screenW = 0, screenH = 0;
    gmlGetScreenSize(&screenW, &screenH);
    GmlRect a{0, 0, screenW, screenH};
    if (rect && rect->right > rect->left && rect->bottom > rect->top) {
        // Only chips that reach the screen can show; the rest would be clipped away anyway.
        a = GmlRect{std::max(rect->left, 0), std::max(rect->top, 0), std::min(rect->right, screenW),
                    std::min(rect->bottom, screenH)};
        if (a.right <= a.left || a.bottom <= a.top) return GML_OK;
    }
    // Screen coordinates plus the origin give world coordinates, in which cell 0, 0 starts at 0,
    // 0.
    const GmlRect w{a.left + map.originX, a.top + map.originY, a.right + map.originX, a.bottom + map.originY};
    const int firstColumn = floorDiv(w.left, map.chipWidth), firstRow = floorDiv(w.top, map.chipHeight);
    // How far the area starts inside its first chip. With 16-pixel chips, w.left at -5 gives
    // column -1 and remX 11, so that chip is drawn 11 pixels left of the area and column 0 begins
    // at its pixel 5.
    const int remX = w.left - firstColumn * map.chipWidth, remY = w.top - firstRow * map.chipHeight;
    // The right and bottom edges are exclusive, so 1 is taken off; otherwise an edge exactly on a
    // chip boundary would draw an extra column or row.
    const int lastColumn = floorDiv(w.right - 1, map.chipWidth), lastRow = floorDiv(w.bottom - 1, map.chipHeight);
    const int chipCount = map.chipColumns * map.chipRows;
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            int chip = 0;
            // Positions outside the grid keep chip 0, which makes it the filler around the map.
            if (c >= 0 && r >= 0 && c < map.columns && r < map.rows)
                chip = map.cells[static_cast<std::size_t>(r) * map.columns + c] & 0xFF;
            if (chip >= chipCount) chip = 0;   // a chip beyond the image shows as the first one
            const GmlRect src = chipRect(chip);
            gmlPutImage(a.left + (c - firstColumn) * map.chipWidth - remX, a.top + (r - firstRow) * map.chipHeight - remY,
                        map.chipImage.data(), src.left, src.top, map.chipWidth, map.chipHeight);
        }
    }
    return GML_OK;
}

void gmlGetMapOrigin(int* x, int* y) {
    if (x) *x = map.originX;
    if (y) *y = map.originY;
}

int gmlMapIsEmpty() { return map.hasCells ? 0 : 1; }
