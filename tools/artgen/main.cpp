// artgen OUTDIR [PREVIEWDIR]: writes every generated resource under OUTDIR (normally resources/)
// and, when asked, scaled-up PNG previews of the bitmaps.
#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "art.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: artgen OUTDIR [PREVIEWDIR]\n");
        return 2;
    }
    QGuiApplication app(argc, argv);  // fonts need a running application
    const std::filesystem::path outDir = argv[1];
    for (const ArtFile& f : makeAllArt()) {
        const auto path = outDir / f.path;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
            return 1;
        }
        if (argc > 2 && f.image.width > 0) {
            std::filesystem::create_directories(argv[2]);
            const auto png = std::filesystem::path(argv[2]) / (path.stem().string() + ".png");
            const int scale = f.image.width > 200 ? 3 : 6;
            writePreviewPng(f.image, png.string(), scale, f.colours.empty() ? nullptr : &f.colours);
        }
    }
    return 0;
}
