// make-stl: writes a generated STL mesh for reading benchmarks.
//
//   make-stl OUT FACETS [--ascii]
//
// The mesh is a height field of triangles over a square grid with a fixed pattern, so every
// run writes the same bytes. Binary unless --ascii. Exit status: 0 written, 1 write failed,
// 2 bad arguments.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/formats/stl.h"
#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/string/number.h"

int main(int argc, char** argv) {
  int count = 0;
  if (argc < 3 || argc > 4 || qorm::string::ScanInt(argv[2], count) != std::strlen(argv[2]) ||
      count <= 0 || (argc == 4 && std::strcmp(argv[3], "--ascii") != 0)) {
    std::fputs("usage: make-stl OUT FACETS [--ascii]\n", stderr);
    return 2;
  }
  const bool ascii = argc == 4;
  std::vector<lumivane::MeshFacet> facets(static_cast<std::size_t>(count));
  const int side = static_cast<int>(std::ceil(std::sqrt(count / 2.0)));
  const auto height = [](int i, int j) {
    return static_cast<float>(10.0 * std::sin(i * 0.01) * std::cos(j * 0.013));
  };
  for (int n = 0; n < count; ++n) {
    const int cell = n / 2;
    const int i = cell % side;
    const int j = cell / side;
    const float x = static_cast<float>(i) * 0.5F;
    const float y = static_cast<float>(j) * 0.5F;
    lumivane::MeshFacet& f = facets[static_cast<std::size_t>(n)];
    if (n % 2 == 0) {
      f.vertex = {{{x, y, height(i, j)},
                   {x + 0.5F, y, height(i + 1, j)},
                   {x + 0.5F, y + 0.5F, height(i + 1, j + 1)}}};
    } else {
      f.vertex = {{{x, y, height(i, j)},
                   {x + 0.5F, y + 0.5F, height(i + 1, j + 1)},
                   {x, y + 0.5F, height(i, j + 1)}}};
    }
    f.CalcNormal();
  }
  std::string bytes;
  if (ascii) {
    lumivane::stl::AppendAscii(facets, bytes);
  } else {
    lumivane::stl::AppendBinary(facets, bytes);
  }
  if (!qorm::filesystem::WriteFileAtomic(argv[1], bytes)) {
    std::fprintf(stderr, "make-stl: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: %d facets, %zu bytes\n", argv[1], count, bytes.size());
  return 0;
}
