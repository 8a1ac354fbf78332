// The loaded puzzle: its solution picture, the player's board and the clues. The picture is read
// and its clues made by core (core/picture.h, core/clues.h); these are the game's views of them.
#pragma once
#include <cstdint>

#include "core/picture.h"
#include "core/rules.h"

constexpr std::uint8_t CELL_BLANK = core::CELL_BLANK;

struct Picture { int width; int height; std::uint8_t fillIndex; std::uint8_t* solution; };
struct Clues { int maxRowRuns; int maxColRuns; std::uint8_t* rowClues; std::uint8_t* colClues; };
struct Board { std::uint8_t* cells; };

// The resource name of a stage's picture, for printf: "PICT3" is stage 4's.
constexpr const char* STAGE_PICTURE_NAME = "PICT%d";

int loadPicture(const char* name);
// The same from a picture in hand (a puzzle file's), which it takes over.
int loadPictureValue(core::Picture pic);
// A puzzle with several solutions counts as solved once every line shows its clue, not only when
// the board is the one picture loaded; off again with the next load.
void setSolvedByLines(bool on);
bool isSolvedByLines();
// The size of a stage's picture, read from its resource without loading it; false when it has none.
bool stagePictureSize(int stage, int* width, int* height);
// The clue depths of a solution grid of the loaded size, then the clue tables for them.
int measureClues(const std::uint8_t* solution);
int buildClues(const std::uint8_t* solution);
void freePuzzle();
// Nothing loaded and every size zero, as at start.
void resetPicture();
int isPuzzleLoaded();

// Read access for the other puzzle modules (null pointers when nothing is loaded).
const Picture& currentPicture();
const Clues& currentClues();
Board& currentBoard();
