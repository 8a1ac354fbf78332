// Stage intro, hint, stage clear and ending.
#pragma once

int sceneStageIntro(int phase);
int sceneHint(int phase);
int sceneClear(int phase);
int sceneFinal(int phase);
void resetStageScenes();   // the scenes' work state as at start (tests)
