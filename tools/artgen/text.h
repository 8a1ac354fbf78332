// Text rendered with a font file into a two-level mask, and the effects built on masks
// (outlines, shadows, gradients), so that every picture comes out in palette indexes only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

struct Mask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> on;  // 1 where ink

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), on(std::size_t(w) * h, 0) {}
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && on[std::size_t(y) * width + x];
    }
    void set(int x, int y)
    {
        if (x >= 0 && y >= 0 && x < width && y < height) on[std::size_t(y) * width + x] = 1;
    }
};

// The font files the artwork uses; the generator stops with a message if one is missing.
extern const char* const FONT_LATIN_BOLD;
extern const char* const FONT_LATIN;
extern const char* const FONT_JAPANESE;

// UTF-8 text in one line, rendered without anti-aliasing and cropped to its ink; `spacing`
// adds pixels between letters. Lines of `lines` are centred on each other `lineHeight` apart.
Mask renderText(const char* fontFile, int pixelSize, const std::string& text, double spacing = 0);
Mask renderLines(const char* fontFile, int pixelSize, const std::vector<std::string>& lines,
                 int lineHeight);

// The mask grown by r pixels (r = 1: the 8 neighbours; larger r: a rounded pen).
Mask grow(const Mask& m, int r);
// A mask with an empty border of `pad` pixels, so that effects have room to grow.
Mask pad(const Mask& m, int padding);

// Paints the mask's ink at (x, y) in one colour, or in a ramp from its top to its bottom row.
void paint(Image& img, const Mask& m, int x, int y, std::uint8_t colour);
void paintRamp(Image& img, const Mask& m, int x, int y, const std::vector<std::uint8_t>& ramp);

// Outlined text as the sheets use it: shadow, outline, then the fill (one colour or a ramp),
// centred on (cx, cy) of the image.
struct TextStyle {
    std::vector<std::uint8_t> fill;  // one colour, or a top-to-bottom ramp
    std::uint8_t outline = 0;
    int outlineWidth = 0;
    std::uint8_t shadow = 0;
    int shadowOffset = 0;  // 0: none
};
void drawTextCentred(Image& img, const Mask& text, int cx, int cy, const TextStyle& style);
// The same with the text's ink box placed with its top-left corner at (x, y).
void drawTextAt(Image& img, const Mask& text, int x, int y, const TextStyle& style);
