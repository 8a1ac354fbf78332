// One call that puts the whole game as it is when the program starts, for tests that run many
// games in one process. The library and the window are not its business: stopGame() and
// destroying the window end those first. What tests set for themselves stays (the platform's test
// hooks, a data directory set with setDataDirectory).
#pragma once

void resetWholeGame();
