#include "core/line_passes.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace core {

LinePasses countLinePasses(const ls::Puzzle& p) {
    LinePasses out;
    const int w = p.width, h = p.height;
    if (w < 1 || h < 1 || w > SOLVER_MAX_LINE || h > SOLVER_MAX_LINE) return out;
    std::vector<std::uint64_t> rowF(h), rowE(h), colF(w), colE(w);
    std::vector<bool> rowDirty(h, true), colDirty(w, true);
    for (bool changed = true; changed;) {
        changed = false;
        bool worked = false;
        for (int r = 0; r < h; ++r) {
            if (!rowDirty[r]) continue;
            rowDirty[r] = false;
            worked = true;
            std::uint64_t f, e;
            if (!ls::solveLine(p.rowRuns[r].data(), static_cast<int>(p.rowRuns[r].size()), w, rowF[r], rowE[r], f, e)) {
                out.contradiction = true;
                return out;
            }
            for (std::uint64_t m = (f & ~rowF[r]) | (e & ~rowE[r]); m; m &= m - 1) {
                const int c = std::countr_zero(m);
                ((f >> c) & 1 ? colF[c] : colE[c]) |= std::uint64_t{1} << r;
                colDirty[c] = true;
                changed = true;
            }
            rowF[r] = f;
            rowE[r] = e;
        }
        for (int c = 0; c < w; ++c) {
            if (!colDirty[c]) continue;
            colDirty[c] = false;
            worked = true;
            std::uint64_t f, e;
            if (!ls::solveLine(p.colRuns[c].data(), static_cast<int>(p.colRuns[c].size()), h, colF[c], colE[c], f, e)) {
                out.contradiction = true;
                return out;
            }
            for (std::uint64_t m = (f & ~colF[c]) | (e & ~colE[c]); m; m &= m - 1) {
                const int r = std::countr_zero(m);
                ((f >> r) & 1 ? rowF[r] : rowE[r]) |= std::uint64_t{1} << c;
                rowDirty[r] = true;
                changed = true;
            }
            colF[c] = f;
            colE[c] = e;
        }
        if (worked) ++out.passes;
    }
    const std::uint64_t all = w == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << w) - 1;
    out.solved = true;
    for (int r = 0; r < h; ++r) out.solved = out.solved && (rowF[r] | rowE[r]) == all;
    return out;
}

}  // namespace core
