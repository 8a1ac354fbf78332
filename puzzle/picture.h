// The loaded puzzle: its solution picture, the player's board and the clues.
#pragma once
#include <cstdint>

constexpr std::uint8_t CELL_BLANK = 7;

struct Picture { int width; int height; std::uint8_t fillIndex; std::uint8_t* solution; };
struct Clues { int maxRowRuns; int maxColRuns; std::uint8_t* rowClues; std::uint8_t* colClues; };
struct Board { std::uint8_t* cells; };

int loadPicture(const char* name);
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
