// Line logic counted in passes: each pass solves every row that changed, then every column that
// changed. The count is what the grade of a puzzle rests on.
#pragma once
#include "core/solver_link.h"

namespace core {

struct LinePasses {
    int passes = 0;
    bool solved = false;         // every cell decided
    bool contradiction = false;  // the clues cannot all hold
};

LinePasses countLinePasses(const ls::Puzzle& puzzle);

}  // namespace core
