// The clue digits in their dimmed look, for the clues of lines that are already right.
#pragma once

// Draws digit 0-9 dimmed at (x, y) in the surface, key pixels transparent; 0 when it cannot.
int putDimDigit(int digit, int x, int y);
void resetDimDigits();     // forget the image made from the sheet (tests that replace the sheet)
