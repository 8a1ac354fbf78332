// Puzzle pictures: the readable text source, the palette, and the figures that the
// table of the twenty stages fixes for each picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/picture.h"

namespace nonogram {

// The picture and its "PT" file are the game's own (core/picture.h); the tools name them here.
using core::Picture;
using core::decodePt;
using core::encodePt;
using core::filledMask;

// Text source: "name", "subject", "size W H", "fill INDEX", "legend" lines "CHAR INDEX words",
// "lock row R" / "lock col C" (cells the authoring tool must not change), then "grid" followed by
// H lines of W legend characters. '#' lines are comments.
struct Source {
    std::string name, subject;
    Picture picture;
    std::vector<std::pair<char, int>> legend;
    std::vector<std::string> legendNotes;
    std::vector<int> lockedRows, lockedCols;
};

bool parseSource(const std::string& text, Source& out, std::string& error);
bool readSourceFile(const std::string& path, Source& out, std::string& error);
std::string formatSource(const Source& src);  // the same layout, with the current cells


// The 256 colours of a RIFF palette file ("RIFF", "PAL ", "data", version, count, R G B flags).
bool readPalette(const std::string& path, uint8_t (&colours)[256][3], std::string& error);

bool readFile(const std::string& path, std::vector<uint8_t>& bytes);
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

struct Figures {
    int width, height, fillIndex, maxRowRuns, maxColRuns, filled, colours, emptyRows, emptyCols;
};

Figures measure(const Picture& pic);

// The figures each of PICT0..PICT19 must have.
extern const Figures kStageFigures[20];

// Cells PICT0 must have filled in its row 0, row 6 and column 0 (and no others in them).
bool pict0LinesHold(const Picture& pic);

std::string describe(const Figures& f);

}  // namespace nonogram
