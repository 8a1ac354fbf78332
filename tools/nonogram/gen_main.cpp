// Writes the "PT" resource file of each picture source.
//   nonogram_gen PALETTE.pal OUT_DIR SOURCE.txt...   (OUT_DIR/<name>.pt for each source)
#include <cstdio>
#include <string>

#include "tools/nonogram/picture.h"

using namespace nonogram;

// Loads the palette once, since it is shared by all sources, then converts them in argument order.
// The first failure ends the run, and files written before it stay on disk.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: nonogram_gen PALETTE.pal OUT_DIR SOURCE.txt...\n");
        return 2;
    }
    uint8_t colours[256][3];
    std::string err;
    if (!readPalette(argv[1], colours, err)) {
        std::fprintf(stderr, "%s\n", err.c_str());
        return 1;
    }
    for (int a = 3; a < argc; ++a) {
        Source src;
        if (!readSourceFile(argv[a], src, err)) {
            std::fprintf(stderr, "%s\n", err.c_str());
            return 1;
        }
        // The file takes its name from the source's "name" line, not from the path of the text
        // file.
        const std::string out = std::string(argv[2]) + "/" + src.name + ".pt";
        if (!writeFile(out, encodePt(src.picture, colours))) {
            std::fprintf(stderr, "cannot write %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
