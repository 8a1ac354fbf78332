// Setting up a stage on the board, and scrolling the board with the window's scroll bars.
#pragma once

#include <string>

#include "core/picture.h"

int setUpStage();
// A puzzle that is no stage on the board: its picture, the solved test (see setSolvedByLines)
// and the window's caption.
int setUpPuzzle(core::Picture picture, bool solvedByLines, const std::string& caption);
void freeStage();
int updateScrollBars();
int onHScroll(int code, int pos);
int onVScroll(int code, int pos);
