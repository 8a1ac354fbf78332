// Verdict on one stage's picture: its figures against the stage's, and whether it has exactly
// one solution that line logic alone reaches from a blank grid.
#pragma once
#include <string>

#include "tools/nonogram/picture.h"

namespace nonogram {

struct Verdict {
    Figures figures;
    bool figuresMatch;   // every figure of the stage's row (and PICT0's fixed lines)
    int undecided;       // cells line logic leaves open from a blank grid
    int solutions;       // counted up to 2
    bool good() const { return figuresMatch && undecided == 0 && solutions == 1; }
};

Verdict checkPicture(int stage, const Picture& pic);
std::string formatVerdict(int stage, const Verdict& v);

}  // namespace nonogram
