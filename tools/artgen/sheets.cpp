/*
 * Gathers the drawn pictures into two lists: the sprite sheets with their resource names and cell
 * grids, and the finished files for the two background maps and the icon. Every call draws the
 * pictures afresh. A map is a line of text plus two bitmaps in the DEFAULT palette, while the icon
 * carries its own colours.
 */
#include "sheets.h"

std::vector<SheetArt> makeSheets()
{
    return {
        {"BOARD", "CHR_BOARD", 16, 16, 4, 2, drawBoard()},
        {"NUMERIC", "CHR_NUMERIC", 8, 16, 10, 1, drawNumeric()},
        {"SELCUR", "CHR_CURSOR", 16, 16, 1, 1, drawCursor()},
        {"STAGE", "CHR_STAGE", 104, 40, 1, 1, drawStage()},
        {"STAGENUM", "CHR_STAGENUM", 24, 40, 10, 1, drawStageNumbers()},
        {"COMPANY", "CHR_COMPANY", 256, 64, 1, 1, drawCompany()},
        {"TITLE", "CHR_TITLE", 272, 112, 1, 1, drawTitle()},
        {"TITLEUI", "CHR_TITLEUI", 80, 24, 1, 3, drawTitleButtons()},
        {"COPYRIGHT", "CHR_COPYRIGHT", 288, 32, 1, 1, drawCopyright()},
        {"MESSAGE", "CHR_MESSAGE", 208, 248, 3, 1, drawMessages()},
        {"MESSAGE_EN", "CHR_MESSAGE_EN", 208, 248, 3, 1, drawMessagesEnglish()},
        {"FINAL", "CHR_FINAL", 256, 128, 1, 1, drawFinal()},
    };
}

namespace {

std::vector<std::uint8_t> text(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

std::vector<ArtFile> makeMapsAndIcon()
{
    std::vector<ArtFile> out;
    const Image cells(16, 16, 0);  // every cell shows chip 0
    const struct {
        const char* name;
        Image chip;
    } maps[2] = {{"TITLE", drawTitleChip()}, {"ENDING", drawEndingChip()}};
    for (const auto& m : maps) {
        const std::string n = m.name;
        // The empty image has width 0, so main() makes no preview of this text file.
        out.push_back({"maps/" + n + ".map", text("32 32 CHP_" + n + " 0 0 MAP_" + n + "\r\n"), {}, {}});
        out.push_back({"maps/CHP_" + n + ".bmp", bmp8Bytes(m.chip), m.chip, {}});
        out.push_back({"maps/MAP_" + n + ".bmp", bmp8Bytes(cells), cells, {}});
    }
    std::vector<Rgb> colours;
    // drawIcon fills the colour table, so it must run before bmp4Bytes and the entry below read
    // it.
    const Image icon = drawIcon(colours);
    out.push_back({"icons/ICO_APP.bmp", bmp4Bytes(icon, colours), icon, colours});
    return out;
}
