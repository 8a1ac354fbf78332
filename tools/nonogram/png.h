// A plain RGB PNG file, written without a compression library: the image data goes into stored
// (uncompressed) deflate blocks, which every PNG reader accepts.
#pragma once
#include <cstdint>
#include <vector>

namespace nonogram {

// rgb holds width*height R, G, B triples, row-major, top row first.
std::vector<uint8_t> encodePng(int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace nonogram
