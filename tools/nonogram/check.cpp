/*
 * Measures a decoded picture, compares the result with the target row of its stage, then turns the
 * filled mask into a puzzle and asks the solver how far its clues pin the grid down. Judging and
 * wording are separate steps: formatVerdict measures and solves nothing, it works from the
 * finished Verdict.
 */
#include "tools/nonogram/check.h"

#include <cstdio>

#include "core/solver.h"

using namespace core;

namespace nonogram {

Verdict checkPicture(int stage, const Picture& pic) {
    Verdict v{};
    v.figures = measure(pic);
    // Precondition: stage is 0 to 19, since it indexes the table directly.
    const Figures& t = kStageFigures[stage];
    const Figures& f = v.figures;
    v.figuresMatch = f.width == t.width && f.height == t.height && f.fillIndex == t.fillIndex &&
                     f.maxRowRuns == t.maxRowRuns && f.maxColRuns == t.maxColRuns &&
                     f.filled == t.filled && f.colours == t.colours &&
                     f.emptyRows == t.emptyRows && f.emptyCols == t.emptyCols &&
                     (stage != 0 || pict0LinesHold(pic));
    const Puzzle p = puzzleFromGrid(filledMask(pic), pic.width, pic.height);
    v.undecided = undecidedAfterLineLogic(p, nullptr);
    // Line logic deciding every cell already proves uniqueness; the search covers the rest.
    v.solutions = v.undecided == 0 ? 1 : countSolutions(p, 2, nullptr);
    return v;
}

std::string formatVerdict(int stage, const Verdict& v) {
    char buf[320];
    // For example, undecided 3 with solutions 1 gives the middle text.
    const char* verdict = v.undecided == 0 && v.solutions == 1 ? "unique & line-solvable"
                          : v.solutions == 1 ? "unique, NOT line-solvable"
                                             : "NOT unique";
    std::snprintf(buf, sizeof buf, "PICT%-2d %s  figures %s  %s", stage,
                  describe(v.figures).c_str(), v.figuresMatch ? "match" : "DIFFER", verdict);
    return buf;
}

}  // namespace nonogram
