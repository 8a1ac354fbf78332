/*
 * Gathers the generated files in memory as paths and bytes: the palette first, then the sheets,
 * then the maps and icon. Each sheet yields two entries, a short text and a bitmap, linked by the
 * bitmap's name.
 */
#include "art.h"

#include "sheets.h"

std::vector<std::uint8_t> characterText(int cellW, int cellH, int columns, int rows,
                                        const std::string& bitmapName)
{
    const std::string s = std::to_string(cellW) + " " + std::to_string(cellH) + " " +
                          std::to_string(columns) + " " + std::to_string(rows) + " " + bitmapName +
                          "\r\n";
    return {s.begin(), s.end()};
}

namespace {

void addSheet(std::vector<ArtFile>& out, const std::string& name, const std::string& bitmapName,
              int cellW, int cellH, int columns, int rows, const Image& image)
{
    out.push_back({"sheets/" + name + ".chr", characterText(cellW, cellH, columns, rows, bitmapName),
                   {}, {}});
    // The picture travels beside its encoded bytes because the PNG previews are drawn from it; the
    // text entry's empty image gets no preview.
    out.push_back({"sheets/" + bitmapName + ".bmp", bmp8Bytes(image), image, {}});
}

}  // namespace

std::vector<ArtFile> makeAllArt()
{
    std::vector<ArtFile> out;
    out.push_back({"palette/DEFAULT.pal", riffPaletteBytes(), {}, {}});
    for (const SheetArt& s : makeSheets())
        addSheet(out, s.name, s.bitmapName, s.cellW, s.cellH, s.columns, s.rows, s.image);
    for (ArtFile& f : makeMapsAndIcon()) out.push_back(std::move(f));
    return out;
}
