// lumivane-open: opens one file through the viewer's document, as a drop or the command line
// does, and reports the time and the peak memory.
//
//   lumivane-open FILE
//
// Prints "paths=<n> points=<m> models=<k> shapes=<l>", then "time=<s>s peak_memory=<MiB>MiB"
// (the whole process's resident high-water mark). No window: warnings go to stderr, the
// file-type question is cancelled and the angle-fix question answered with its defaults.
// Exit status: 0 opened, 1 the open failed, 2 bad arguments.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "Lumivane/doc/lumivane_doc.h"
#include "bench/support/stderr_ui.h"
#include "libQorm/string/code_page.h"


int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: lumivane-open FILE\n", stderr);
    return 2;
  }
  lumivane::CLumivaneDoc doc;
  lumivane::UserDefaultSettings settings;  // built-in defaults; no profile is read or written
  qorm::bench::StderrUi ui;
  doc.SetUserSettings(&settings);
  doc.SetUiSink(&ui);
  const auto begin = std::chrono::steady_clock::now();
  const bool opened = doc.OnOpenDocument(argv[1]);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
  std::size_t points = 0;
  for (const auto& held : doc.GetPaths()) points += held.object->points.size();
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("paths=%zu points=%zu models=%zu shapes=%zu\n", doc.GetPaths().size(), points,
              doc.GetModels().size(), doc.GetShapes().size());
  std::printf("time=%.3fs peak_memory=%.1fMiB\n", seconds.count(),
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return opened ? 0 : 1;
}
