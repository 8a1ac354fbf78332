// The main window around a board: its frame while a board is shown, fitting its size to the
// board, the fixed frame of the opening and the ending, and the limits of the sizing frame.
#pragma once
#include "platform/win.h"

int prepareBoardWindow();
int fitWindowToBoard(int force);
int fixWindowFrame();
// The opening's fixed frame again, without the board's scroll bars and sizing frame (the caller
// sizes the window).
int restoreOpeningFrame();
int onGetMinMaxInfo(pf::MinMaxInfo* info);
