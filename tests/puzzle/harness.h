// Shared set-up of the puzzle tests: a real main window with the game's window procedure, the
// library started on it, the board's Characters, picture fixtures, and a log of the sounds.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win.h"

namespace harness {

// Starts the application, the main window (client 512 x 384) and the library once per process,
// and puts the data files in a fresh directory of this process.
void start();
// Back to a clean play state: no puzzle, origin (0, 0), no cursor, options off, sound log empty,
// client area 512 x 384 with the fixed frame, Characters 0 to 4 loaded.
void reset();
const std::string& dataDir();
// Resizes the main window so that its client area is width x height, keeping its top-left corner.
void sizeClient(int width, int height);

// A picture resource in the "PT" format: one string per row, '#' for a fill cell; other
// characters are empty cells with the colours of `legend` (char -> palette index, default 255).
struct Legend { char symbol; std::uint8_t color; };
std::vector<std::uint8_t> makePicture(const std::vector<std::string>& rows, std::uint8_t fillIndex,
                                      const std::vector<Legend>& legend = {});
void addPicture(const char* name, const std::vector<std::string>& rows, std::uint8_t fillIndex,
                const std::vector<Legend>& legend = {});
// The 15 x 15 fixture with three clue slots and three clue rows (rows 0 and 6, column 0 as in stage 1).
std::vector<std::string> pict0Rows();
// 35 x 35 with 13 clue slots and 10 clue rows, as in stage 20.
std::vector<std::string> pict19Rows();
// Any w x h grid (at least 5 x 5) with three clue slots and three clue rows.
std::vector<std::string> plainRows(int width, int height);

// The sound commands sent since the last call ("play GML_WAVEOUT0 from 0 notify" ...).
std::vector<std::string> takePlayedSounds();

// Pixels of one cell of a Character as its resources hold them (row-major, cell-sized).
struct CellPixels { int width = 0, height = 0; std::vector<std::uint8_t> pixels; };
CellPixels characterCell(const char* name, int cell);
// Whether the screen at (x, y) shows the cell: every non-key pixel equal (key pixels painted in
// `fill` unless fill is -1), for the cell columns [fromCol, toCol).
bool screenShows(const char* name, int cell, int x, int y, int fill = -1, int fromCol = 0, int toCol = 1000);
std::uint8_t screenPixel(int x, int y);
// Paints the whole surface in one colour, to see what a call draws.
void fillSurface(std::uint8_t color);

}  // namespace harness
