// Prints each stage picture's figures and whether it is unique and solvable by line logic.
//   nonogram_check DIR   (reads DIR/PICT0.pt .. DIR/PICT19.pt); exit status 1 if any fails.
#include <cstdio>
#include <string>

#include "tools/nonogram/check.h"

using namespace nonogram;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nonogram_check DIR\n");
        return 2;
    }
    int bad = 0;
    for (int stage = 0; stage < 20; ++stage) {
        const std::string path = std::string(argv[1]) + "/PICT" + std::to_string(stage) + ".pt";
        std::vector<uint8_t> bytes;
        Picture pic;
        std::string err;
        if (!readFile(path, bytes) || !decodePt(bytes, pic, err)) {
            std::printf("PICT%-2d %s: %s\n", stage, path.c_str(), err.empty() ? "missing" : err.c_str());
            ++bad;
            continue;
        }
        const Verdict v = checkPicture(stage, pic);
        std::printf("%s\n", formatVerdict(stage, v).c_str());
        bad += !v.good();
    }
    std::printf("%d of 20 pictures good\n", 20 - bad);
    return bad ? 1 : 0;
}
