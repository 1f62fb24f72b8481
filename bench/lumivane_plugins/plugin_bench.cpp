// Timed driver of the viewer's plug-in host over plug-in files it writes into a temporary
// folder:
//   calls:   one plug-in's Run adds CALLS (default 10^6) points with lvAddLinearPoint to a path
//            it created; the time per call (Run's time divided by the calls; the loop itself
//            is part of it, as in any plug-in);
//   startup: the interpreter's start, then the load of PLUGINS (default 50) plug-in files.
//   lumivane-plugin-bench [CALLS] [PLUGINS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/plugins/plugin_host.h"
#include "libQorm/python/interpreter.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Ms(Clock::time_point from) {
  return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

void WritePlugin(const fs::path& file, const std::string& name, const std::string& run) {
  std::ofstream(file) << "def Init():\n    pass\ndef Exit():\n    pass\n"
                      << "def GetPluginName():\n    return '" << name << "'\n"
                      << "def GetPluginAuthor():\n    return 'bench'\n"
                      << "def Run():\n" << run;
}

}  // namespace

int main(int argc, char** argv) {
  const long calls = argc > 1 ? std::atol(argv[1]) : 1000000;
  const int plugins = argc > 2 ? std::atoi(argv[2]) : 50;
  char pattern[] = "/tmp/lumivane-plugin-bench.XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return 1;
  const fs::path dir = pattern;
  const fs::path folder = dir / "Plugins";
  fs::create_directories(folder);
  for (int i = 0; i < plugins; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "p%03d.py", i);
    WritePlugin(folder / name, name,
                i == 0 ? "    p = lvCreateNewPathObject('bench')\n"
                         "    for n in range(" + std::to_string(calls) + "):\n"
                         "        lvAddLinearPoint(p, (n * 0.001, 0.0, 0.0), (0.0, 0.0, 1.0), 100.0)\n"
                       : "    pass\n");
  }

  auto start = Clock::now();
  std::wstring error;
  if (!qorm::python::StartInterpreter({}, &error)) return 1;
  const double interpreter = Ms(start);
  lumivane::PluginHost host;
  start = Clock::now();
  host.Start({folder});
  const double load = Ms(start);

  lumivane::CLumivaneDoc doc;
  start = Clock::now();
  const bool ran = host.RunLoadedPlugin(lumivane::kFirstLoadedPluginCommand, {&doc, nullptr});
  const double run = Ms(start);
  const std::size_t points = doc.GetPaths().empty() ? 0 : doc.GetPaths()[0].object->points.size();

  std::printf("startup: interpreter %.1f ms, %zu of %d plug-ins loaded in %.1f ms (%.2f ms each)\n",
              interpreter, host.plugins().size(), plugins, load, load / plugins);
  std::printf("calls: %ld lvAddLinearPoint calls in %.1f ms, %.3f us per call (%s, %zu points)\n",
              calls, run, run * 1000.0 / static_cast<double>(calls), ran ? "ran" : "failed", points);
  host.Exit();
  fs::remove_all(dir);
  return ran && points == static_cast<std::size_t>(calls) ? 0 : 1;
}
