// Contact sheet: the twenty stage pictures as the clear scene reveals them, in their palette
// colours, enlarged side by side in one PNG, five to a row.
//   nonogram_sheet DIR OUT.png [SCALE [STAGE]]
// reads DIR/PICT0.pt .. DIR/PICT19.pt; SCALE pixels a cell (8); STAGE alone, for a close look.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/nonogram/picture.h"
#include "tools/nonogram/png.h"

using namespace nonogram;

namespace {

constexpr int kStages = 20;
constexpr int kPerRow = 5;
constexpr int kLargestSide = 35;  // the biggest board side of the stages
constexpr uint8_t kGap[3] = {96, 96, 96};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        std::fprintf(stderr, "usage: nonogram_sheet DIR OUT.png [SCALE [STAGE]]\n");
        return 2;
    }
    const int scale = argc >= 4 ? std::max(1, std::atoi(argv[3])) : 8;
    const int only = argc == 5 ? std::atoi(argv[4]) : -1;
    if (only >= kStages) {
        std::fprintf(stderr, "STAGE is 0 to %d\n", kStages - 1);
        return 2;
    }
    const int shown = only < 0 ? kStages : 1, perRow = std::min(kPerRow, shown);
    const int gap = std::max(2, scale * 2);
    const int tile = kLargestSide * scale + gap;
    const int rows = (shown + perRow - 1) / perRow;
    const int width = perRow * tile + gap, height = rows * tile + gap;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); i += 3) std::copy(kGap, kGap + 3, rgb.begin() + i);
    for (int n = 0; n < shown; ++n) {
        const int stage = only < 0 ? n : only;
        const std::string path = std::string(argv[1]) + "/PICT" + std::to_string(stage) + ".pt";
        std::vector<uint8_t> bytes;
        Picture pic;
        std::string err;
        if (!readFile(path, bytes) || !decodePt(bytes, pic, err)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), err.empty() ? "cannot read" : err.c_str());
            return 1;
        }
        // The colour table sits right after the 40-byte header as blue, green, red, 0.
        const int x0 = gap + (n % perRow) * tile, y0 = gap + (n / perRow) * tile;
        for (int y = 0; y < pic.height * scale; ++y)
            for (int x = 0; x < pic.width * scale; ++x) {
                const uint8_t v = pic.cells[(y / scale) * pic.width + x / scale];
                uint8_t* px = &rgb[(static_cast<size_t>(y0 + y) * width + x0 + x) * 3];
                px[0] = bytes[54 + 4 * v + 2];
                px[1] = bytes[54 + 4 * v + 1];
                px[2] = bytes[54 + 4 * v];
            }
    }
    if (!writeFile(argv[2], encodePng(width, height, rgb))) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
