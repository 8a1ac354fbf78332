// The opening pictures: the studio logo, the game's title, the menu buttons and the credit line.
#include "colours.h"
#include "sheets.h"
#include "text.h"

extern const char* const STUDIO_NAME;
const char* const STUDIO_NAME = "Tilewind Studio";

Image drawCompany()
{
    // Shown on the black screen while the palette fades, so the background is black, and every
    // other pixel takes a colour that fades (the fixed colours at both ends of the palette would
    // stay lit on the dark screen): its whitest is grey(1), EEEEEE.
    Image img(256, 64, pal::BLACK);
    const std::uint8_t white = pal::grey(1);

    // The emblem: a 4 x 4 block of tiles turning like a pinwheel, lit in four colours.
    const char* pinwheel[4] = {"AA.B", ".A.B", "D.C.", "DCCC"};
    const std::uint8_t lit[4] = {rgb(0xFF, 0xCC, 0x33), rgb(0x33, 0xCC, 0xFF),
                                 rgb(0xFF, 0x66, 0x66), rgb(0x66, 0xCC, 0x66)};
    const std::uint8_t unlit = pal::grey(12);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const char k = pinwheel[r][c];
            const int x = 12 + c * 11, y = 10 + r * 11;
            const std::uint8_t v = k == '.' ? unlit : lit[k - 'A'];
            img.fill(x, y, 10, 10, v);
            if (k != '.') {  // a lighter top edge makes each lit tile a little raised
                img.fill(x, y, 10, 1, white);
                img.fill(x, y, 1, 10, pal::grey(2));
            }
        }

    TextStyle name;
    name.fill = {white, pal::grey(1), pal::grey(3), rgb(0xCC, 0xCC, 0xFF),
                 rgb(0x99, 0xCC, 0xFF)};
    const Mask word = renderText(FONT_LATIN_BOLD, 30, "TILEWIND", 1);
    drawTextAt(img, word, 66, 11, name);

    TextStyle small;
    small.fill = {pal::grey(5)};
    const Mask studio = renderText(FONT_LATIN_BOLD, 11, "S  T  U  D  I  O", 0);
    drawTextAt(img, studio, 66 + word.width / 2 - studio.width / 2, 11 + word.height + 6, small);
    img.fill(66, 11 + word.height + 6 + studio.height / 2, 
             word.width / 2 - studio.width / 2 - 6, 1, pal::grey(9));
    img.fill(66 + word.width / 2 + studio.width / 2 + 6, 11 + word.height + 6 + studio.height / 2,
             word.width / 2 - studio.width / 2 - 6, 1, pal::grey(9));
    return img;
}

Image drawTitle()
{
    Image img(272, 112, pal::KEY);
    const std::uint8_t navy = rgb(0x00, 0x00, 0x66);

    TextStyle logo;
    logo.fill = {rgb(0xFF, 0xFF, 0xCC), rgb(0xFF, 0xFF, 0x66), rgb(0xFF, 0xCC, 0x00),
                 rgb(0xFF, 0x99, 0x00), rgb(0xFF, 0x66, 0x00), rgb(0xFF, 0x33, 0x00)};
    logo.outline = navy;
    logo.outlineWidth = 3;
    logo.shadow = rgb(0x33, 0x66, 0x99);
    logo.shadowOffset = 3;
    const Mask word = renderText(FONT_LATIN_BOLD, 64, "Moxbel");
    drawTextAt(img, word, 136 - word.width / 2 - 1, 6, logo);

    // A ribbon under the name with the kind of game on it.
    const int ribbonY = 84, ribbonH = 20;
    for (int x = 24; x < 248; ++x) {
        const int inset = (x < 28) ? 28 - x : (x > 243 ? x - 243 : 0);
        for (int y = ribbonY + inset / 2; y < ribbonY + ribbonH - inset / 2; ++y)
            img.set(x, y, navy);
    }
    img.fill(28, ribbonY + 2, 216, 1, rgb(0x33, 0x66, 0xCC));
    img.fill(28, ribbonY + ribbonH - 3, 216, 1, rgb(0x33, 0x66, 0xCC));
    TextStyle sub;
    sub.fill = {pal::WHITE};
    const Mask tag = renderText(FONT_LATIN_BOLD, 11, "PICTURE  LOGIC  PUZZLE", 0);
    drawTextCentred(img, tag, 136, ribbonY + ribbonH / 2, sub);
    // Little filled and empty squares either side, like a row of a solved puzzle.
    const bool row[4] = {true, false, true, true};
    const int left = 136 - tag.width / 2 - 8, right = 136 + (tag.width + 1) / 2 + 8;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t v = row[i] ? rgb(0xFF, 0xCC, 0x00) : rgb(0x33, 0x66, 0xCC);
        img.fill(left - 5 - i * 7, ribbonY + 7, 5, 5, v);
        img.fill(right + i * 7, ribbonY + 7, 5, 5, v);
    }
    return img;
}

namespace {

// One 80 x 24 button: a rounded plate with a bevel and its label. `look` is 0 normal,
// 1 highlighted, 2 pressed (darker, bevel turned inwards, label one pixel down and right).
void drawButton(Image& img, int ox, int oy, const char* label, int look)
{
    const std::uint8_t navy = rgb(0x00, 0x00, 0x66);
    std::vector<std::uint8_t> plate;
    std::uint8_t light, dark, ink, border;
    if (look == 0) {
        plate = {pal::WHITE, pal::grey(1), pal::grey(2), pal::grey(3), pal::grey(4)};
        light = pal::WHITE, dark = pal::grey(6), ink = navy, border = navy;
    } else if (look == 1) {
        plate = {rgb(0xFF, 0xFF, 0xCC), rgb(0xFF, 0xFF, 0x99), rgb(0xFF, 0xFF, 0x66),
                 rgb(0xFF, 0xCC, 0x33)};
        light = pal::WHITE, dark = rgb(0xCC, 0x66, 0x00), ink = rgb(0x99, 0x33, 0x00),
        border = rgb(0x99, 0x33, 0x00);
    } else {
        plate = {rgb(0xCC, 0x66, 0x00), rgb(0xFF, 0x99, 0x00), rgb(0xFF, 0x99, 0x00),
                 rgb(0xFF, 0xCC, 0x33)};
        light = rgb(0xFF, 0xCC, 0x66), dark = rgb(0x99, 0x33, 0x00), ink = rgb(0x66, 0x00, 0x00),
        border = rgb(0x66, 0x00, 0x00);
    }
    const int w = 80, h = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = std::min(x, w - 1 - x), cy = std::min(y, h - 1 - y);
            if (cx + cy < 2) continue;  // rounded corners stay transparent
            std::uint8_t v;
            if (cx == 0 || cy == 0 || cx + cy == 2)
                v = border;
            else if (look != 2 && (y == 1 || x == 1) && cx + cy > 2 && x < w - 2 && y < h - 2)
                v = light;
            else if (look != 2 && (y == h - 2 || x == w - 2))
                v = dark;
            else if (look == 2 && (y == 1 || x == 1))
                v = dark;
            else
                v = plate[std::min<int>(int(plate.size()) - 1, (y - 2) * int(plate.size()) / (h - 4))];
            img.set(ox + x, oy + y, v);
        }
    TextStyle text;
    text.fill = {ink};
    const Mask m = renderText(FONT_LATIN_BOLD, 13, label);
    const int shift = look == 2 ? 1 : 0;
    // Every label starts with a capital, the tallest letter, so placing the ink's top at the
    // capital's top puts all four labels on one baseline.
    const int capital = renderText(FONT_LATIN_BOLD, 13, "S").height;
    drawTextAt(img, m, ox + w / 2 - m.width / 2 + shift, oy + (h - capital) / 2 + shift, text);
}

}  // namespace

Image drawTitleButtons()
{
    Image img(320, 72, pal::KEY);
    const char* labels[4] = {"Start", "Continue", "Options", "Quit"};
    for (int b = 0; b < 4; ++b)
        for (int look = 0; look < 3; ++look) drawButton(img, b * 80, look * 24, labels[b], look);
    return img;
}

Image drawCopyright()
{
    Image img(288, 32, pal::KEY);
    TextStyle s;
    s.fill = {pal::WHITE};
    s.outline = rgb(0x00, 0x00, 0x66);
    s.outlineWidth = 1;
    s.shadow = rgb(0x33, 0x66, 0x99);
    s.shadowOffset = 1;
    const Mask line = renderText(FONT_LATIN_BOLD, 14, std::string("\xC2\xA9 2026 ") + STUDIO_NAME);
    drawTextCentred(img, line, 144, 16, s);
    return img;
}
