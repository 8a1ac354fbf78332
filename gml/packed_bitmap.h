// Bitmap and text resources checked against their sizes before anyone draws from them, so that
// a damaged resource gives an error instead of a read past its end.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include "gml/gml.h"

struct PackedBitmap {
    const std::uint8_t* data = nullptr;   // header, colour table, pixels
    BitmapInfoHeader header{};            // a copy of the header
    const std::uint8_t* pixels = nullptr;
    std::size_t tableBytes = 0;           // header size + colour table
    std::size_t imageBytes = 0;           // stride × |height|
    int width = 0, height = 0;            // height in pixels, always positive
    int stride = 0;
};

// Checks an 8-bit uncompressed packed bitmap held in `size` bytes; 0 or GML_E_FORMAT.
GmlError gmlCheckPackedBitmap(const std::uint8_t* data, std::size_t size, PackedBitmap* out);
// Finds the "Bitmap" resource `name` and checks it: 0, GML_E_RESOURCE or GML_E_FORMAT.
GmlError gmlFindBitmap(const char* name, PackedBitmap* out);
// The text of a resource as a terminated string (resources carry no terminator of their own).
std::string gmlResourceText(const pf::Resource& r);
