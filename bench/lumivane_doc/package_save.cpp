// lumivane-package-save: builds a large generated scene in memory and saves it as a package
// through the viewer's document, reporting the time, the file size and the peak memory.
//
//   lumivane-package-save OUT [--facets N] [--points N] [--level L] [--handover IMPORTS]
//
// The scene: one STL model of N facets (default 1,000,000; the package holds it twice as
// ASCII STL, in "MODELS" and as "part.stl") and two paths of N points each (default
// 1,000,000; each in "PATHS" and both in "velmora.path"). --level sets the deflate level.
// Prints "scene_peak=<MiB>MiB" (the resident high-water mark once the scene is built), then
// "save_time=<s>s size=<bytes> peak_memory=<MiB>MiB save_over_scene=<MiB>MiB".
// --handover then hands the scene to the simulator host with IMPORTS as its import folder
// (the same save to OUT, then the unpacking) and prints
// "handover_time=<s>s save=<s>s unpack=<s>s peak_memory=<MiB>MiB".
// Exit status: 0 saved (and handed over), 1 the save or the hand-over failed, 2 bad arguments.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/simulator_handover.h"
#include "bench/support/peak_memory.h"
#include "bench/support/stderr_ui.h"

namespace {

lumivane::ModelObject MakeMesh(std::size_t facets) {
  lumivane::ModelObject model;
  model.uuID = L"BENCH-MODEL";
  model.name = L"bench.stl";
  model.facets.resize(facets);
  for (std::size_t i = 0; i < facets; ++i) {
    const float x = static_cast<float>(i % 1000) * 0.731f;
    const float y = static_cast<float>(i / 1000) * 0.417f;
    const float z = std::sin(x * 0.01f) * std::cos(y * 0.013f) * 25.0f;
    auto& f = model.facets[i];
    f.vertex = {{{x, y, z}, {x + 0.731f, y, z + 0.01f}, {x, y + 0.417f, z - 0.02f}}};
    f.CalcNormal();
  }
  model.CalcBoundsBox();
  return model;
}

lumivane::PathObject MakePath(const std::wstring& uuID, std::size_t points, double offset) {
  lumivane::PathObject path;
  path.uuID = uuID;
  path.name = uuID;
  path.points.resize(points);
  for (std::size_t i = 0; i < points; ++i) {
    auto& p = path.points[i];
    p.type = 1;
    const double t = static_cast<double>(i) * 0.001;
    p.position = qorm::math::Point3(100.0 * std::cos(t) + offset, 100.0 * std::sin(t), t);
    p.angles = Eigen::Vector3d(0.0, 10.0 * std::sin(t), t * 3.0);
    p.feed = 1200.0;
  }
  path.CalcBoundsBox();
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: lumivane-package-save OUT [--facets N] [--points N] [--level L]\n", stderr);
    return 2;
  }
  std::size_t facets = 1000000;
  std::size_t points = 1000000;
  int level = lumivane::CLumivaneDoc::kDeflateLevel;
  std::filesystem::path imports;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const long value = std::strtol(argv[i + 1], nullptr, 10);
    if (name == "--facets") {
      facets = static_cast<std::size_t>(value);
    } else if (name == "--points") {
      points = static_cast<std::size_t>(value);
    } else if (name == "--level") {
      level = static_cast<int>(value);
    } else if (name == "--handover") {
      imports = argv[i + 1];
    } else {
      return 2;
    }
  }
  lumivane::CLumivaneDoc doc;
  lumivane::UserDefaultSettings settings;
  settings.EnableBAKFile = 0;
  qorm::bench::StderrUi ui;
  doc.SetUserSettings(&settings);
  doc.SetUiSink(&ui);
  doc.SetDeflateLevel(level);
  doc.AppendModel(MakeMesh(facets));
  doc.AppendPath(MakePath(L"BENCH-PATH-1", points, 0.0));
  doc.AppendPath(MakePath(L"BENCH-PATH-2", points, 300.0));
  const long scenePeak = qorm::bench::ProcStatusKb("VmHWM:");
  std::printf("scene_peak=%.1fMiB\n", static_cast<double>(scenePeak) / 1024.0);
  const auto begin = std::chrono::steady_clock::now();
  const bool saved = doc.OnSaveDocument(argv[1]);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
  const long peak = qorm::bench::ProcStatusKb("VmHWM:");
  std::error_code ec;
  const auto size = std::filesystem::file_size(argv[1], ec);
  std::printf("save_time=%.3fs size=%llu peak_memory=%.1fMiB save_over_scene=%.1fMiB\n",
              seconds.count(), static_cast<unsigned long long>(ec ? 0 : size),
              static_cast<double>(peak) / 1024.0, static_cast<double>(peak - scenePeak) / 1024.0);
  if (!saved || imports.empty()) return saved ? 0 : 1;

  doc.SetPathName(argv[1]);
  lumivane::HandoverContext context;
  context.importFolder = imports;
  double saveSeconds = 0.0;
  context.save = [&doc, &saveSeconds] {
    const auto start = std::chrono::steady_clock::now();
    const std::filesystem::path name = doc.GetPathName();
    const bool ok = doc.DoSave(&name);
    saveSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return ok;
  };
  const auto handoverBegin = std::chrono::steady_clock::now();
  const auto result = lumivane::SendToSimulator(doc, ui, settings, context);
  const std::chrono::duration<double> handover = std::chrono::steady_clock::now() - handoverBegin;
  std::printf("handover_time=%.3fs save=%.3fs unpack=%.3fs peak_memory=%.1fMiB\n", handover.count(),
              saveSeconds, handover.count() - saveSeconds,
              static_cast<double>(qorm::bench::ProcStatusKb("VmHWM:")) / 1024.0);
  return result == lumivane::HandoverResult::kDone ? 0 : 1;
}
