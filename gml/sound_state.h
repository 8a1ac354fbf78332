// Tests: the sound-effect and music lists back at their program-start state, and a look at them.
#pragma once
#include "gml/media_list.h"

void gmlSoundTestReset();
const MediaList& gmlSoundTestState();
void gmlMusicTestReset();
const MediaList& gmlMusicTestState();
