// A puzzle picture as a value, and the one reader and writer of its "PT" file: a bitmap with
// eight-bit palette cells whose header carries the fill index at byte 6.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace core {

struct Picture {
    int width = 0, height = 0;
    std::uint8_t fillIndex = 0;
    std::vector<std::uint8_t> cells;   // palette indexes, row-major, row 0 at the top

    bool filled(int index) const { return cells[static_cast<std::size_t>(index)] == fillIndex; }
    int cellCount() const { return width * height; }
};

// Sides beyond this are a damaged file, whatever the header says.
constexpr int PT_MAX_SIDE = 1000;
// Where the fields of a "PT" file lie.
constexpr std::size_t PT_FILL_INDEX_AT = 6;
constexpr std::size_t PT_HEADERS_SIZE = 54;        // the file header and the information header
constexpr std::size_t PT_PALETTE_ENTRIES = 256;
constexpr std::size_t PT_ROWS_AT = PT_HEADERS_SIZE + 4 * PT_PALETTE_ENTRIES;   // as encodePt writes it

// Reads a "PT" file, checking every offset against `size`; false (and `out` untouched) on
// anything malformed, with the reason in `error` when given. Cells are one byte each; the rows
// start after the headers and the colour table the header describes, the first stored row being
// board row 0.
bool decodePt(const std::uint8_t* data, std::size_t size, Picture& out, std::string* error = nullptr);
bool decodePt(const std::vector<std::uint8_t>& bytes, Picture& out, std::string& error);

// The "PT" file of a picture; colours is the 256-entry palette as R, G, B triples.
std::vector<std::uint8_t> encodePt(const Picture& pic, const std::uint8_t (&colours)[256][3]);

// Which cells the player fills: cells whose colour is the fill index.
std::vector<bool> filledMask(const Picture& pic);

}  // namespace core
