// Line logic counted in sweeps that decide some cell (all rows, then all columns, and so on):
// what the grade of a puzzle rests on.
#pragma once
#include "core/solver_link.h"

namespace core {

struct LinePasses {
    int passes = 0;
    bool solved = false;         // every cell decided
    bool contradiction = false;  // the clues cannot all hold
};

LinePasses countLinePasses(const ls::Puzzle& puzzle, ls::LineCache* cache = nullptr);

}  // namespace core
