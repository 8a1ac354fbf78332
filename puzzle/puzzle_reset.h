// Every module of the puzzle back as at start, for a new run in the same process (tests).
#pragma once

void resetPuzzle();
