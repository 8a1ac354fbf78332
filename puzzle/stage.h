// Stage set-up, scroll bars, window fitting and tracking limits.
#pragma once
#include "platform/win.h"

int prepareBoardWindow();
int setUpStage();
int fitWindowToBoard(int force);
int fixWindowFrame();
void freeStage();
int updateScrollBars();
int onHScroll(int code, int pos);
int onVScroll(int code, int pos);
int onGetMinMaxInfo(pf::MinMaxInfo* info);
