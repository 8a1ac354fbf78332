// The ending's pictures: the three closing messages, rendered from Japanese text and again from
// English text so that the game needs no font, and the credit picture that rises to the centre and
// stays.
#include <cstdio>
#include <cstdlib>

#include "colours.h"
#include "sheets.h"
#include "text.h"

extern const char* const STUDIO_NAME;

namespace {

constexpr int MESSAGE_W = 208, MESSAGE_H = 248;
constexpr int FONT_SIZE = 16, LINE_HEIGHT = 20;

// Cell 0: no hint at all; cell 1: a few hints; cell 2: many hints. An empty string is a gap.
const std::vector<std::vector<std::string>> MESSAGES = {
    {"全ステージクリア！", "", "おめでとうございます！", "ヒントを一度も使わずに", "すべての絵を",
     "完成させました。", "見事な腕前です！", "", "遊んでいただき", "ありがとうございました。"},
    {"全ステージクリア！", "", "おめでとうございます！", "ヒントを少し使いましたが", "すべての絵を",
     "見事に完成させました。", "次はヒントなしで", "挑戦してみてください。", "", "遊んでいただき",
     "ありがとうございました。"},
    {"全ステージクリア！", "", "おめでとうございます！", "すべての絵を",
     "完成させましたが、", "ヒントをずいぶん", "たくさん使いましたね。", "ヒントに頼りすぎると",
     "ロジックパズルの楽しさが", "半減してしまいます。", "", "遊んでいただき",
     "ありがとうございました。"},
};

// The same three in English, line for line as they fit the cell.
const std::vector<std::vector<std::string>> MESSAGES_EN = {
    {"All stages cleared!", "", "Congratulations!", "You completed every", "picture without using",
     "a single hint.", "Masterfully done!", "", "Thank you", "for playing."},
    {"All stages cleared!", "", "Congratulations!", "You used a few hints,", "but you completed",
     "every picture in fine", "style. Next time, try", "without any hints!", "", "Thank you",
     "for playing."},
    {"All stages cleared!", "", "Congratulations!", "You completed every", "picture, but you used",
     "a great many hints.", "Lean on hints too much", "and a logic puzzle", "loses half its fun.", "",
     "Thank you", "for playing."},
};

void drawMessage(Image& img, int ox, const std::vector<std::string>& lines, const char* font)
{
    TextStyle heading;
    heading.fill = {rgb(0xFF, 0xFF, 0xCC), rgb(0xFF, 0xFF, 0x66), rgb(0xFF, 0xCC, 0x33)};
    heading.outline = pal::BLACK;
    heading.outlineWidth = 1;
    heading.shadow = pal::BLACK;
    heading.shadowOffset = 1;
    TextStyle body = heading;
    body.fill = {pal::WHITE};

    // The heading alone, the rest as one block, so the body's lines keep one baseline pitch.
    const Mask title = renderText(font, FONT_SIZE + 2, lines.front());
    const std::vector<std::string> rest(lines.begin() + 1, lines.end());
    for (const std::string& l : rest)
        if (renderText(font, FONT_SIZE, l).width + 4 > MESSAGE_W || title.width + 4 > MESSAGE_W) {
            std::fprintf(stderr, "artgen: message line too wide: %s\n", l.c_str());
            std::exit(1);
        }
    const Mask text = renderLines(font, FONT_SIZE, rest, LINE_HEIGHT);
    const int gap = 10;
    const int top = (MESSAGE_H - title.height - gap - text.height) / 2;
    drawTextAt(img, title, ox + MESSAGE_W / 2 - title.width / 2, top, heading);
    drawTextAt(img, text, ox + MESSAGE_W / 2 - text.width / 2, top + title.height + gap, body);
}

}  // namespace

Image drawMessages()
{
    Image img(3 * MESSAGE_W, MESSAGE_H, pal::KEY);
    for (int c = 0; c < 3; ++c) drawMessage(img, c * MESSAGE_W, MESSAGES[c], FONT_JAPANESE);
    return img;
}

Image drawMessagesEnglish()
{
    Image img(3 * MESSAGE_W, MESSAGE_H, pal::KEY);
    for (int c = 0; c < 3; ++c) drawMessage(img, c * MESSAGE_W, MESSAGES_EN[c], FONT_LATIN);
    return img;
}

Image drawFinal()
{
    const int w = 256, h = 128;
    Image img(w, h, pal::KEY);
    const std::uint8_t navy = rgb(0x00, 0x00, 0x66);
    const std::uint8_t gold = rgb(0xFF, 0xCC, 0x33);
    // A cream card with a rounded navy frame and a gold inner line.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int cx = std::min(x, w - 1 - x), cy = std::min(y, h - 1 - y);
            if (cx + cy < 3) continue;
            std::uint8_t v = pal::CREAM;
            if (cx < 3 || cy < 3 || cx + cy < 5)
                v = navy;
            else if (cx == 4 || cy == 4)
                v = gold;
            img.set(x, y, v);
        }

    // A solved little puzzle: a heart on a 7 x 6 grid with its clue strips.
    const char* heart[6] = {".##.##.", "#######", "#######", ".#####.", "..###..", "...#..."};
    const int gx = 22, gy = 40, cell = 9;
    img.fill(gx - 1, gy - 1, 7 * cell + 1, 6 * cell + 1, pal::grey(8));
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 7; ++c) {
            const bool on = heart[r][c] == '#';
            img.fill(gx + c * cell, gy + r * cell, cell - 1, cell - 1,
                     on ? rgb(0xFF, 0x33, 0x66) : pal::WHITE);
            if (on) img.fill(gx + c * cell, gy + r * cell, cell - 1, 1, rgb(0xFF, 0x99, 0x99));
        }
    // Blue strips where the clues would be.
    img.fill(gx - 1, gy - 12, 7 * cell + 1, 9, rgb(0x99, 0xCC, 0xFF));
    img.fill(gx - 12, gy - 1, 9, 6 * cell + 1, rgb(0x99, 0xCC, 0xFF));
    for (int c = 0; c < 7; ++c) img.fill(gx + c * cell + 3, gy - 9, 2, 3, navy);
    for (int r = 0; r < 6; ++r) img.fill(gx - 9, gy + r * cell + 3, 3, 2, navy);

    TextStyle logo;
    logo.fill = {rgb(0xFF, 0xCC, 0x00), rgb(0xFF, 0x99, 0x00), rgb(0xFF, 0x66, 0x00)};
    logo.outline = navy;
    logo.outlineWidth = 2;
    const Mask name = renderText(FONT_LATIN_BOLD, 30, "Moxbel");
    drawTextAt(img, name, 172 - name.width / 2, 28, logo);

    TextStyle line;
    line.fill = {navy};
    const Mask thanks = renderText(FONT_LATIN_BOLD, 11, "Thank you for playing!");
    drawTextAt(img, thanks, 172 - thanks.width / 2, 28 + name.height + 12, line);
    line.fill = {pal::grey(8)};
    const Mask credit = renderText(FONT_LATIN, 11, std::string("\xC2\xA9 2026 ") + STUDIO_NAME);
    drawTextAt(img, credit, 172 - credit.width / 2, 28 + name.height + 32, line);
    line.fill = {gold};
    img.fill(126, 28 + name.height + 6, 92, 1, gold);
    img.fill(126, 28 + name.height + 28, 92, 1, gold);
    return img;
}
