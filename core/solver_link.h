// The one place the puzzle library names the line solver it builds on. Everything else in the
// library goes through `ls::`.
#pragma once
#include "core/solver.h"

namespace core {
namespace ls = ::core;
}  // namespace core
