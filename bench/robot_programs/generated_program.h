// Large generated robot programs for the import benchmarks, one generator per family.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumivane::bench {

// A program of the family ("otc", "kawasaki" or "denso") with `lines` lines, CR LF ended,
// the same on every call: half position definitions, half linear and circular moves to
// them, with speed changes. Empty for an unknown family.
std::string MakeRobotProgram(std::string_view family, std::size_t lines);

// The file name a generated program of the family is saved under ("bench.010", ...).
std::string RobotProgramFileName(std::string_view family);

}  // namespace lumivane::bench
