// The one place the puzzle library names the line solver it builds on: its namespace and the
// longest line it takes. Everything else in the library goes through `ls::`.
#pragma once
#include "tools/nonogram/solver.h"

namespace core {
namespace ls = ::nonogram;
constexpr int SOLVER_MAX_LINE = 64;
}  // namespace core
