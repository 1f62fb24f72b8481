// make-path-file: writes a generated path file and reports the write's time and peak memory.
//
//   make-path-file OUT [POINTS] [--plain]
//
// POINTS defaults to 1000000. The extended dialect is written unless --plain is given.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/lumivane_scene/generated_path.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: make-path-file OUT [POINTS] [--plain]\n", stderr);
    return 2;
  }
  const std::string out = argv[1];
  std::size_t count = 1000000;
  bool plain = false;
  for (int i = 2; i < argc; ++i) {
    if (std::string(argv[i]) == "--plain") {
      plain = true;
    } else {
      count = std::strtoull(argv[i], nullptr, 10);
    }
  }
  lumivane::PathObject path = lumivane::bench::MakeGeneratedPath(count, false);
  const auto begin = std::chrono::steady_clock::now();
  const int result = plain ? path.WritePathFile(out, false) : path.WriteExtendedPathFile(out);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
  if (result != 0) {
    std::fprintf(stderr, "make-path-file: cannot write %s\n", out.c_str());
    return 1;
  }
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("points=%zu time=%.3fs points_per_s=%.0f peak_memory=%.1fMiB\n", count,
              seconds.count(), static_cast<double>(count) / seconds.count(),
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}
