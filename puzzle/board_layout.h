// Where the loaded board lies in the view: the layout itself is core's (core/board_layout.h);
// these fill it from the loaded stage and the view as they stand.
#pragma once
#include "core/board_layout.h"

using BoardLayout = core::BoardLayout;

// The layout of the loaded puzzle with the board origin and the view cell size as they stand;
// false (and `out` untouched) when no puzzle is loaded.
bool readBoardLayout(BoardLayout* out);
// The layout from the clues and the board alone, with the origin and cell size as they stand;
// for the view, which draws whatever buffers it is given.
BoardLayout currentBoardLayout();
