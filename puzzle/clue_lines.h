// Whether a row or column of the board already shows its clue: its filled cells form exactly the
// runs the clue lists, in order (a line whose clue is 0 has no filled cell).
#pragma once

int isRowSatisfied(int row);
int isColSatisfied(int col);
