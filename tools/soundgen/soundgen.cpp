// Writes PUT.WAV, MARK.WAV, TAKE.WAV, STAGE.WAV, HINT.WAV and OPENING.MID, THINKING.MID,
// CLEAR.MID, ENDING.MID into the folder given. The output depends on nothing but this source.
#include <fstream>
#include <iostream>

#include "soundgen.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen OUTPUT_DIR\n";
        return 2;
    }
    std::vector<GeneratedFile> files = makeWaveEffects();
    for (GeneratedFile& f : makeMidiTunes()) files.push_back(std::move(f));
    for (const GeneratedFile& f : files) {
        std::string path = std::string(argv[1]) + "/" + f.name;
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        if (!out) {
            std::cerr << "soundgen: cannot write " << path << "\n";
            return 1;
        }
    }
    return 0;
}
