// Rules of play on the loaded puzzle: edits, the cursor, the solved test, clear-all, the hint
// flash and the stage-clear operations.
#pragma once
#include <cstdint>

#include "core/board_layout.h"

using BoardCell = core::BoardCell;
struct BoardRect { int left; int top; int right; int bottom; };

int editCell(int x, int y, int mode);
int editCellAt(int px, int py, int mode);
// editCell that acts only when its result would be `target` (a cell value; -1: any result).
int editCellToward(int x, int y, int mode, int target);
// The value of the board cell under view cell (x, y); -1 off the board.
int cellValueAt(int x, int y);
// Writes one board cell (index row * width + col) and redraws it; no sound, no history.
int setBoardCell(int index, std::uint8_t value);
// The sound an edit that leaves a cell at `value` plays, when sound effects are on.
void playCellSound(std::uint8_t value);
// Clear-all as the player's command: clearBoard, kept in the history as one step.
int clearAllCells();
int moveCursor(int x, int y);
int moveCursorAt(int px, int py);
int stepCursor(int direction);
int getCursorCell(int* x, int* y);
int findWrongCell(BoardCell* out);
// The board is done: it is the picture, or (see setSolvedByLines) every line shows its clue.
int isBoardSolved();
int clearBoard();
int flashCell(int col, int row, int on);
int revealPicture(const BoardRect* rect);
int setBoardToSolution();
int getPictureSize(int* width, int* height);
int getClueDepth(int* rowSlots, int* colRows);
void getCursor(int* col, int* row);
void setCursor(int col, int row);          // -1, -1 removes it (the loader's reset)
// No cursor and no flashed cell, as at start.
void resetBoardState();
