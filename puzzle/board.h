// Rules of play on the loaded puzzle: edits, the cursor, the solved test, clear-all, the hint
// flash and the stage-clear operations.
#pragma once

struct BoardCell { int col; int row; };
struct BoardRect { int left; int top; int right; int bottom; };

int editCell(int x, int y, int mode);
int editCellAt(int px, int py, int mode);
int moveCursor(int x, int y);
int moveCursorAt(int px, int py);
int stepCursor(int direction);
int getCursorCell(int* x, int* y);
int findWrongCell(BoardCell* out);
int clearBoard();
int flashCell(int col, int row, int on);
int revealPicture(const BoardRect* rect);
int setBoardToSolution();
int getPictureSize(int* width, int* height);
int getClueDepth(int* rowSlots, int* colRows);
void getCursor(int* col, int* row);
void setCursor(int col, int row);          // -1, -1 removes it (the loader's reset)
