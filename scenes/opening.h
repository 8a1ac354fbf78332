// Company logo, title and title menu.
#pragma once

int sceneCompany(int phase);
int sceneTitle(int phase);
int sceneTitleMenu(int phase);
int getMenuSelection();
int drawTitleMenu(int selection, int pressed);
int titleMenuHitTest(int x, int y, int pressed);
void resetOpening();       // every scene's work state and the menu's remembered pair as at start (tests)
