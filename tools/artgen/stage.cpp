// The stage intro's word "Stage" and its large digits: gold letters with a thick dark outline,
// so that they read over any board, blank or coloured.
#include "colours.h"
#include "sheets.h"
#include "text.h"

namespace {

constexpr int SIZE = 30;

TextStyle introStyle()
{
    TextStyle s;
    s.fill = {rgb(0xFF, 0xFF, 0xCC), rgb(0xFF, 0xFF, 0x66), rgb(0xFF, 0xCC, 0x33),
              rgb(0xFF, 0x99, 0x00), rgb(0xFF, 0x66, 0x00)};
    s.outline = pal::BLACK;
    s.outlineWidth = 2;
    s.shadow = pal::grey(11);
    s.shadowOffset = 0;
    return s;
}

// The digits stand on the same baseline as "Stage": its capital S rises this high.
int capitalHeight() { return renderText(FONT_LATIN_BOLD, SIZE, "S").height; }
constexpr int BASELINE = 30;

}  // namespace

Image drawStage()
{
    Image img(104, 40, pal::KEY);
    const Mask word = renderText(FONT_LATIN_BOLD, SIZE, "Stage");
    drawTextAt(img, word, 52 - word.width / 2, BASELINE - capitalHeight(), introStyle());
    return img;
}

Image drawStageNumbers()
{
    Image img(240, 40, pal::KEY);
    for (int d = 0; d < 10; ++d) {
        const Mask digit = renderText(FONT_LATIN_BOLD, SIZE, std::to_string(d));
        drawTextAt(img, digit, d * 24 + 12 - (digit.width + 1) / 2, BASELINE - digit.height,
                   introStyle());
    }
    return img;
}
