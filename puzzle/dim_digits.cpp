// The dimmed digits are made from the clue digits' own sheet once, with their ink turned grey, so
// that both looks always share every pixel position; the white rim and the key stay as they are.
#include "puzzle/dim_digits.h"

#include <vector>

#include "gml/gml.h"
#include "gml/packed_bitmap.h"
#include "puzzle/board_characters.h"

namespace {

constexpr const char* DIGIT_BITMAP = "CHR_NUMERIC";   // the bitmap of the "NUMERIC" Character
constexpr std::uint8_t KEY = 6, RIM = 255;
constexpr std::uint8_t DIM_INK = 248;                  // 808080, a fixed grey of the palette

struct DimDigitsState {
    std::vector<std::uint8_t> dimImage;   // header, colour table, pixels; empty until first needed
};
DimDigitsState state;

bool makeDimImage() {
    PackedBitmap bmp;
    if (gmlFindBitmap(DIGIT_BITMAP, &bmp) != GML_OK) return false;
    state.dimImage.assign(bmp.data, bmp.data + bmp.tableBytes + bmp.imageBytes);
    for (std::size_t k = bmp.tableBytes; k < state.dimImage.size(); ++k)
        if (state.dimImage[k] != KEY && state.dimImage[k] != RIM) state.dimImage[k] = DIM_INK;
    return true;
}

}  // namespace

int putDimDigit(int digit, int x, int y) {
    if (digit < 0 || digit > 9) return 0;
    if (state.dimImage.empty() && !makeDimImage()) return 0;
    int cw = 0, ch = 0;
    if (gmlGetCharacterSize(CHR_NUMERIC, &cw, &ch) != GML_OK) return 0;
    return gmlPutImageKey(x, y, state.dimImage.data(), digit * cw, 0, cw, ch, KEY) == GML_OK ? 1 : 0;
}

void resetDimDigits() { state = DimDigitsState{}; }
