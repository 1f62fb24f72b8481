// lumivane-import: one file through the viewer's path or model readers, with time and peak
// memory.
//
//   lumivane-import FILE [--kind KIND] [--start X,Y,Z] [--csv OUT]
//   lumivane-import FILE.stl|FILE.model|FILE.extrude
//   lumivane-import FILE --tool
//   lumivane-import FILE.dxf|FILE.vzq
//
// Without --kind the reader is chosen by the file's extension, as the viewer's document
// chooses it; --kind N takes the reader of entry N (0-15) of the viewer's file-type list
// (7 is NC data, 9 KUKA CNC). --start is the machine position before the first line of a
// G-code file (default 0,0,500, the import dialog's default). --csv writes every path in
// the CSV point format, one after another, into OUT.
//
// Prints "paths=<n> points=<m> min=<x,y,z> max=<x,y,z>", then the read time and the peak
// memory. STL, ".model" (tessellated at the default modelling tolerance) and ".extrude"
// files are read as models by their extension, and --tool reads FILE as a tool file (STL
// with the tool parameter block); these print "facets=<n> min=<x,y,z> max=<x,y,z>" (a tool
// file also "tool_id=<ID>"), then the read time, MB/s and the peak memory. Exit status: 0
// read, 1 the reader failed, 2 bad arguments or no reader for the file, 3 the CSV file
// could not be written. A .dxf or .vzq drawing is read as shape layers: "layers=<n>", one
// line per layer with its counts of points, lines, arcs and texts, then the time and the
// peak memory.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Lumivane/scene/formats/shape_files.h"
#include "libQorm/filesystem/path.h"
#include "Lumivane/scene/model_import.h"
#include "Lumivane/scene/path_import.h"
#include "Lumivane/scene/scene_text.h"
#include "Lumivane/scene/tool_object.h"
#include "libQorm/math/bounds_box.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/number.h"

namespace {

constexpr const char* kUsage =
    "usage: lumivane-import FILE [--kind KIND] [--start X,Y,Z] [--csv OUT] | FILE [--tool]\n";

struct Arguments {
  std::string file;
  std::optional<int> kind;
  qorm::math::Point3 start{0.0, 0.0, 500.0};
  std::optional<std::string> csv;
  bool tool = false;
};

// The switch name of an argument written /NAME, -NAME or --NAME; empty for anything else.
std::string SwitchName(std::string_view arg) {
  if (arg.starts_with("--")) {
    arg.remove_prefix(2);
  } else if (arg.starts_with("-") || arg.starts_with("/")) {
    arg.remove_prefix(1);
  } else {
    return {};
  }
  std::string name(arg);
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name == "kind" || name == "start" || name == "csv" || name == "tool" ? name
                                                                              : std::string();
}

// "X,Y,Z" into a point; false when there are not three numbers.
bool ParseStart(std::string_view text, qorm::math::Point3& start) {
  double values[3];
  for (int i = 0; i < 3; ++i) {
    const std::size_t comma = text.find(',');
    const std::string_view field = text.substr(0, comma);
    if (field.empty() || qorm::string::ScanDouble(field, values[i]) != field.size()) return false;
    if ((comma == std::string_view::npos) != (i == 2)) return false;
    if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
  }
  start = qorm::math::Point3(values[0], values[1], values[2]);
  return true;
}

bool ParseArguments(int argc, char** argv, Arguments& args) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = SwitchName(argv[i]);
    if (name.empty()) {
      if (!args.file.empty()) return false;
      args.file = argv[i];
      continue;
    }
    if (name == "tool") {
      args.tool = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string_view value = argv[++i];
    if (name == "kind") {
      int kind = 0;
      if (qorm::string::ScanInt(value, kind) != value.size() || kind < 0 || kind > 15) {
        return false;
      }
      args.kind = kind;
    } else if (name == "start") {
      if (!ParseStart(value, args.start)) return false;
    } else {
      args.csv = std::string(value);
    }
  }
  return !args.file.empty();
}

double PeakMemoryMiB() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

void PrintBox(const qorm::math::BoundsBox& box) {
  std::printf("min=%.3f,%.3f,%.3f max=%.3f,%.3f,%.3f\n", box.min.x(), box.min.y(), box.min.z(),
              box.max.x(), box.max.y(), box.max.z());
}

// Reads a model or tool file; -1 when the file is neither.
int ReadModel(const Arguments& args) {
  lumivane::ToolObject tool;
  const auto begin = std::chrono::steady_clock::now();
  lumivane::ModelImportResult result = lumivane::ModelImportResult::kFailed;
  if (args.tool) {
    if (tool.ReadToolFile(args.file) == 0) result = lumivane::ModelImportResult::kRead;
  } else {
    result = lumivane::ImportModelByExtension(args.file, lumivane::ViewerSettings{}, tool);
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
  if (result == lumivane::ModelImportResult::kNoReader) return -1;
  if (result == lumivane::ModelImportResult::kFailed) {
    std::fprintf(stderr, "lumivane-import: cannot read %s\n", args.file.c_str());
    return 1;
  }
  std::error_code error;
  const double megabytes = static_cast<double>(std::filesystem::file_size(args.file, error)) / 1e6;
  std::printf("facets=%zu ", tool.facets.size());
  PrintBox(tool.bounds);
  if (args.tool) {
    std::printf("tool_id=%s\n", qorm::string::WideToUtf8(tool.assembly.ID).c_str());
  }
  std::printf("time=%.3fs MB_per_s=%.1f peak_memory=%.1fMiB\n", seconds.count(),
              seconds.count() > 0 ? megabytes / seconds.count() : 0.0, PeakMemoryMiB());
  return 0;
}

// Reads a .dxf or .vzq drawing as shape layers and prints each layer with its entity counts
// per kind; -1 when the file is neither.
int ReadShapes(const std::string& file) {
  const qorm::filesystem::Path path{std::filesystem::path(file)};
  const bool dxf = path.HasExtension(L"dxf");
  if (!dxf && !path.HasExtension(L"vzq")) return -1;
  std::vector<lumivane::ShapeObject> layers;
  const auto begin = std::chrono::steady_clock::now();
  const int result = dxf ? lumivane::ReadDxfAsShapes(file, layers) : lumivane::ReadVzqFile(file, layers);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
  if (result != 0) {
    std::fprintf(stderr, "lumivane-import: cannot read %s\n", file.c_str());
    return 1;
  }
  std::size_t total = 0;
  std::printf("layers=%zu\n", layers.size());
  for (const lumivane::ShapeObject& layer : layers) {
    std::size_t counts[4] = {};  // points, lines, arcs, texts
    for (const lumivane::ShapeValue& value : layer.entities) ++counts[value.index()];
    total += layer.entities.size();
    std::printf("layer %s points=%zu lines=%zu arcs=%zu texts=%zu\n",
                qorm::string::WideToUtf8(layer.name).c_str(), counts[0], counts[1], counts[2],
                counts[3]);
  }
  std::printf("entities=%zu time=%.3fs peak_memory=%.1fMiB\n", total, seconds.count(),
              PeakMemoryMiB());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!ParseArguments(argc, argv, args)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!args.kind && !args.csv && !args.tool) {
    const int shapes = ReadShapes(args.file);
    if (shapes >= 0) return shapes;
  }
  if (!args.kind && !args.csv) {
    const int model = ReadModel(args);
    if (model >= 0) return model;
  }
  if (args.tool) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  lumivane::PathImportOptions options;
  options.ncStart = args.start;
  std::vector<lumivane::PathObject> paths;

  const auto begin = std::chrono::steady_clock::now();
  const lumivane::PathImportResult result =
      args.kind ? lumivane::ImportPathsByKind(args.file, *args.kind, options, paths)
                : lumivane::ImportPathsByExtension(args.file, options, paths);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;

  if (result == lumivane::PathImportResult::kNoReader) {
    std::fprintf(stderr, "lumivane-import: no path reader for %s\n", args.file.c_str());
    return 2;
  }
  if (result == lumivane::PathImportResult::kFailed) {
    std::fprintf(stderr, "lumivane-import: cannot read %s\n", args.file.c_str());
    return 1;
  }

  std::size_t points = 0;
  qorm::math::BoundsBox box;
  for (const lumivane::PathObject& path : paths) {
    points += path.points.size();
    box.AddBox(path.bounds);
  }
  if (paths.empty()) box.AddPoint(qorm::math::Point3(0.0, 0.0, 0.0));
  std::printf("paths=%zu points=%zu min=%.3f,%.3f,%.3f max=%.3f,%.3f,%.3f\n", paths.size(), points,
              box.min.x(), box.min.y(), box.min.z(), box.max.x(), box.max.y(), box.max.z());
  std::printf("time=%.3fs points_per_s=%.0f peak_memory=%.1fMiB\n", seconds.count(),
              seconds.count() > 0 ? static_cast<double>(points) / seconds.count() : 0.0,
              PeakMemoryMiB());

  if (args.csv) {
    std::ostringstream csv;
    for (const lumivane::PathObject& path : paths) {
      if (path.WriteCsvFile(csv) != 0) break;
    }
    if (!csv || lumivane::scene_text::ReplaceFile(*args.csv, csv.str()) != 0) {
      std::fprintf(stderr, "lumivane-import: cannot write %s\n", args.csv->c_str());
      return 3;
    }
  }
  return 0;
}
