// The sprite sheets and the other pictures, each drawn by its own file.
#pragma once
#include <string>
#include <vector>

#include "art.h"
#include "image.h"

struct SheetArt {
    std::string name;        // the "Character" resource
    std::string bitmapName;  // its bitmap
    int cellW, cellH, columns, rows;
    Image image;
};

std::vector<SheetArt> makeSheets();
std::vector<ArtFile> makeMapsAndIcon();

// One drawing function per picture.
Image drawBoard();
Image drawNumeric();
Image drawCursor();
Image drawStage();
Image drawStageNumbers();
Image drawCompany();
Image drawTitle();
Image drawTitleButtons();
Image drawCopyright();
Image drawMessages();
Image drawMessagesEnglish();   // the same three messages in English
Image drawFinal();
Image drawTitleChip();
Image drawEndingChip();
// The 32 x 32 icon in indexes of its own 16-colour table.
Image drawIcon(std::vector<Rgb>& colours16);
