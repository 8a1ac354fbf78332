/*
 * Runs line propagation from a blank grid and reports its deciding sweeps and its outcome.
 */
#include "core/line_passes.h"

namespace core {

LinePasses countLinePasses(const ls::Puzzle& p, ls::LineCache* cache) {
    LinePasses out;
    // A size the solver does not take gives 0 passes, neither solved nor contradictory.
    if (p.width < 1 || p.height < 1 || p.width > SOLVER_MAX_LINE || p.height > SOLVER_MAX_LINE) return out;
    ls::GridState st = ls::blankGrid(p);
    ls::PropagationStats stats;
    const ls::Outcome o = ls::propagate(p, st, cache, &stats);
    out.passes = stats.decidingSweeps;
    out.solved = o == ls::Outcome::Solved;
    out.contradiction = o == ls::Outcome::Contradiction;
    return out;
}

}  // namespace core
