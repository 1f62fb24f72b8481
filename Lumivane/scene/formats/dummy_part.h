// The placeholder part model of a package: three coordinate arrows as an ASCII STL file.
#pragma once

#include <filesystem>
#include <string>

namespace lumivane {

// The placeholder's STL text: "solid Dummy Part Model", 576 facets (an arrow along Z, Y and
// X, each of 192 facets: shaft side, head cone, shaft base, head base), "endsolid Dummy
// Part Model"; six decimals, no indentation, CR LF line ends.
std::string DummyPartModelText();

// Writes the placeholder to `file` through a temporary file: 0 when written, 1 when it could
// not be written (the previous file is then left as it was).
int WriteDummyPartModel(const std::filesystem::path& file);

}  // namespace lumivane
