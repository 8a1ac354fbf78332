// The dimmed digits are made from the clue digits' own sheet once, with their ink turned grey, so
// that both looks always share every pixel position; the white rim and the key stay as they are.
#include "puzzle/dim_digits.h"

#include <vector>

#include "gml/gml.h"
#include "gml/packed_bitmap.h"

namespace {

constexpr const char* DIGIT_BITMAP = "CHR_NUMERIC";   // the bitmap of the "NUMERIC" Character
constexpr int CHR_NUMERIC = 1;                         // its place in the board's Characters
constexpr std::uint8_t KEY = 6, RIM = 255;
constexpr std::uint8_t DIM_INK = 248;                  // 808080, a fixed grey of the palette

std::vector<std::uint8_t> dimImage;   // header, colour table, pixels; empty until first needed

bool makeDimImage() {
    PackedBitmap bmp;
    if (gmlFindBitmap(DIGIT_BITMAP, &bmp) != GML_OK) return false;
    dimImage.assign(bmp.data, bmp.data + bmp.tableBytes + bmp.imageBytes);
    for (std::size_t k = bmp.tableBytes; k < dimImage.size(); ++k)
        if (dimImage[k] != KEY && dimImage[k] != RIM) dimImage[k] = DIM_INK;
    return true;
}

}  // namespace

int putDimDigit(int digit, int x, int y) {
    if (digit < 0 || digit > 9) return 0;
    if (dimImage.empty() && !makeDimImage()) return 0;
    int cw = 0, ch = 0;
    if (gmlGetCharacterSize(CHR_NUMERIC, &cw, &ch) != GML_OK) return 0;
    return gmlPutImageKey(x, y, dimImage.data(), digit * cw, 0, cw, ch, KEY) == GML_OK ? 1 : 0;
}

void resetDimDigits() { dimImage.clear(); }
