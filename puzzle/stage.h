// Setting up a stage on the board, and scrolling the board with the window's scroll bars.
#pragma once

int setUpStage();
void freeStage();
int updateScrollBars();
int onHScroll(int code, int pos);
int onVScroll(int code, int pos);
