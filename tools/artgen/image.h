// An 8-bit picture of palette indexes, top row first, and the .bmp files made from it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "palette.h"

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height, row by row from the top

    Image() = default;
    Image(int w, int h, std::uint8_t fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}

    std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    void set(int x, int y, std::uint8_t v)
    {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[std::size_t(y) * width + x] = v;
    }
    void fill(int x0, int y0, int w, int h, std::uint8_t v)
    {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) set(x, y, v);
    }
    // Copies src onto this picture at (x0, y0), leaving out src's pixels of colour `skip`.
    void blit(const Image& src, int x0, int y0, int skip = -1)
    {
        for (int y = 0; y < src.height; ++y)
            for (int x = 0; x < src.width; ++x)
                if (src.at(x, y) != skip) set(x0 + x, y0 + y, src.at(x, y));
    }
};

// A whole .bmp file: file header, info header, the DEFAULT colour table, bottom-up rows.
std::vector<std::uint8_t> bmp8Bytes(const Image& image);

// A 4-bit .bmp file with its own 16-colour table; the image's values index that table.
std::vector<std::uint8_t> bmp4Bytes(const Image& image, const std::vector<Rgb>& colours16);

// Reads an 8-bit .bmp as written by bmp8Bytes; false for anything else.
bool readBmp8(const std::vector<std::uint8_t>& bytes, Image& out);

// A PNG preview scaled up by `scale`, through the DEFAULT colours (or the given table).
bool writePreviewPng(const Image& image, const std::string& path, int scale,
                     const std::vector<Rgb>* colours = nullptr);
