// The board view: clues, cells, five-lines, the cursor and its highlight, in play or picture mode.
#pragma once
#include "gml/gml.h"
#include "puzzle/board_layout.h"

enum BoardMode : int { MODE_PLAY = 0, MODE_PICTURE = 1 };

int drawBoard(const GmlRect* rect, int mode);   // rect in view cells; null: the whole view
int redrawBoard(const GmlRect* rect);
// What the extras change in the drawing, read from the app once per input or pass.
struct BoardLook { bool darkFills = false, dimClues = false; };
BoardLook readBoardLook();
// drawBoard in play mode with the layout and the look the caller already holds.
int redrawBoardWith(const BoardLayout& layout, const BoardLook& look, const GmlRect* rect);
void setBoardOrigin(int x, int y);
void getBoardOrigin(int* x, int* y);
// Origin (0, 0), as at start.
void resetView();

// The view cell size: the cells of Character 0, "BOARD"; 16 x 16 while it is not loaded.
void getViewCellSize(int* cw, int* ch);
