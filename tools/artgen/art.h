// Every piece of artwork the game embeds, made from code so that it can be rebuilt and checked.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "image.h"

// One file under resources/: its path there and its bytes. `image` holds the picture of a
// bitmap file (empty for text and the palette), `colours` a private table (the icon's).
struct ArtFile {
    std::string path;
    std::vector<std::uint8_t> bytes;
    Image image;
    std::vector<Rgb> colours;
};

std::vector<ArtFile> makeAllArt();

// The text of a "Character" resource: "cellWidth cellHeight columns rows BITMAP" and CR LF.
std::vector<std::uint8_t> characterText(int cellW, int cellH, int columns, int rows,
                                        const std::string& bitmapName);
