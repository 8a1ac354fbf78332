#include "sheets.h"

std::vector<SheetArt> makeSheets()
{
    std::vector<SheetArt> s;
    return s;
}

std::vector<ArtFile> makeMapsAndIcon()
{
    std::vector<ArtFile> out;
    return out;
}
