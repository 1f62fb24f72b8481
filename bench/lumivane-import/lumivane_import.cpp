// lumivane-import: one file through the viewer's path or model readers, with time and peak
// memory.
//
//   lumivane-import FILE [--kind KIND] [--start X,Y,Z] [--csv OUT] [--dump OUT]
//                   [--threads N] [--chunk LINES|NKiB]
//   lumivane-import FILE.stl|FILE.model|FILE.extrude [--dump OUT]
//   lumivane-import FILE --tool [--dump OUT]
//   lumivane-import FILE.dxf|FILE.vzq
//   lumivane-import FILE.kqz|FILE.qVard [--save OUT]
//
// Without --kind the reader is chosen by the file's extension, as the viewer's document
// chooses it; --kind N takes the reader of entry N (0-15) of the viewer's file-type list
// (7 is NC data, 9 KUKA CNC). --start is the machine position before the first line of a
// G-code file (default 0,0,500, the import dialog's default). --csv writes every path in
// the CSV point format, one after another, into OUT. --dump writes the drawing arrays of
// every path or model read into OUT as raw floats (layout at DumpFile), so that the results
// of two builds compare byte for byte. --threads N parses the line readers' chunks on N
// threads (1: on the calling thread alone; default one per processor), --chunk cuts their
// text every LINES lines or every N KiB (default 256KiB); the results never depend on either.
//
// Prints "paths=<n> points=<m> min=<x,y,z> max=<x,y,z>", then the read time and the peak
// memory, then "held_bytes=<R> file_bytes=<F>": R the bytes the returned objects hold (points
// x sizeof(PathPoint), facets x sizeof(MeshFacet), 4 per float of the built drawing arrays;
// elements in use, not capacity), F the file's size. STL, ".model" (tessellated at the default
// modelling tolerance) and ".extrude" files are read as models by their extension, and --tool reads
// FILE as a tool file (STL with the tool parameter block); these print "facets=<n> min=<x,y,z>
// max=<x,y,z>" (a tool file also "tool_id=<ID>"), then the read time, MB/s, the peak memory and the
// held_bytes line. The time line also gives "build=", the time of the first build of the
// drawing arrays, which the readers leave to first use; the peak memory includes them. Exit
// status: 0 read, 1 the reader failed, 2 bad arguments or no reader for the file, 3 the CSV
// or dump file could not be written. A .dxf or .vzq drawing is read as shape
// layers: "layers=<n>", one line per layer with its counts of points, lines, arcs and texts,
// then the time and the peak memory. A package (or any file with --save) is opened through the
// viewer's document: "paths=<n> points=<m> models=<k> facets=<f> tools=<t> shapes=<l>
// attached=<a>", the time and the peak memory; --save OUT then saves the document as a package
// and prints "save_time=<s>s size=<bytes> peak_memory=<MiB>MiB".
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/scene/formats/model_import.h"
#include "Lumivane/scene/formats/shape_files.h"
#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/formats/scene_text.h"
#include "Lumivane/scene/tool_object.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/math/bounds_box.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/line_chunks.h"
#include "libQorm/string/number.h"
#include "bench/support/stderr_ui.h"

namespace {

constexpr const char* kUsage =
    "usage: lumivane-import FILE [--kind KIND] [--start X,Y,Z] [--csv OUT] [--dump OUT]\n"
    "                       [--threads N] [--chunk LINES|NKiB]\n"
    "       lumivane-import FILE [--tool] [--dump OUT]\n"
    "       lumivane-import FILE.kqz|FILE.qVard [--save OUT]\n";

struct Arguments {
  std::string file;
  std::optional<int> kind;
  qorm::math::Point3 start{0.0, 0.0, 500.0};
  std::optional<std::string> csv;
  std::optional<std::string> dump;
  std::optional<std::string> save;
  bool tool = false;
  qorm::string::LineChunking chunking;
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
  return name == "kind" || name == "start" || name == "csv" || name == "dump" || name == "tool" ||
                 name == "save" || name == "threads" || name == "chunk"
             ? name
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
    } else if (name == "csv") {
      args.csv = std::string(value);
    } else if (name == "save") {
      args.save = std::string(value);
    } else if (name == "threads") {
      int threads = 0;
      if (qorm::string::ScanInt(value, threads) != value.size() || threads < 1) return false;
      args.chunking.threads = static_cast<unsigned>(threads);
    } else if (name == "chunk") {
      std::string_view number = value;
      const bool kib = number.ends_with("KiB");
      if (kib) number.remove_suffix(3);
      int n = 0;
      if (number.empty() || qorm::string::ScanInt(number, n) != number.size() || n < 1) {
        return false;
      }
      if (kib) {
        args.chunking.bytes = static_cast<std::size_t>(n) << 10;
      } else {
        args.chunking.lines = static_cast<std::size_t>(n);
      }
    } else {
      args.dump = std::string(value);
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

std::uint64_t FileBytes(const std::string& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : static_cast<std::uint64_t>(size);
}

// The dump file. Native byte order (little-endian here), no padding:
//   header   8 bytes "LVDUMP1\n"
//   then one record per object, in the order the reader returned them:
//   path     u32 kind = 1, u64 V, V floats: `vertices`
//   model    u32 kind = 2, u64 N, u64 V, u64 M, N x 12 floats: each facet's normal x, y, z
//            and its three vertices x, y, z; V floats: `vertices`; M floats: `normals`
// V and M count floats, N facets. A tool file is one model record.
class DumpFile {
 public:
  explicit DumpFile(const std::string& file) : file_(std::fopen(file.c_str(), "wb")) {
    if (file_ != nullptr) Bytes("LVDUMP1\n", 8);
  }
  DumpFile(const DumpFile&) = delete;
  DumpFile& operator=(const DumpFile&) = delete;
  ~DumpFile() {
    if (file_ != nullptr) std::fclose(file_);
  }

  void U32(std::uint32_t value) { Bytes(&value, sizeof value); }
  void U64(std::uint64_t value) { Bytes(&value, sizeof value); }
  void Floats(const float* values, std::size_t count) { Bytes(values, count * sizeof(float)); }

  // True when every byte was written and the file closed without error.
  bool Close() {
    if (file_ == nullptr) return false;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok_ && closed;
  }

 private:
  void Bytes(const void* data, std::size_t size) {
    if (file_ != nullptr && size > 0 && std::fwrite(data, 1, size, file_) != size) ok_ = false;
  }

  std::FILE* file_;
  bool ok_ = true;
};

// The drawing arrays of each object kind; the only lines that name them.
const std::vector<float>& Vertices(const lumivane::PathObject& path) {
  return path.vertices();
}
const std::vector<float>& Vertices(const lumivane::ModelObject& model) {
  return model.vertices();
}
const std::vector<float>& Normals(const lumivane::ModelObject& model) {
  return model.normals();
}

// One record per object kind.
void DumpPath(DumpFile& out, const lumivane::PathObject& path) {
  const std::vector<float>& vertices = Vertices(path);
  out.U32(1);
  out.U64(vertices.size());
  out.Floats(vertices.data(), vertices.size());
}

void DumpModel(DumpFile& out, const lumivane::ModelObject& model) {
  const std::vector<float>& vertices = Vertices(model);
  const std::vector<float>& normals = Normals(model);
  out.U32(2);
  out.U64(model.facets.size());
  out.U64(vertices.size());
  out.U64(normals.size());
  for (const lumivane::MeshFacet& facet : model.facets) {
    float values[12];
    std::size_t i = 0;
    for (float v : facet.normal) values[i++] = v;
    for (const auto& vertex : facet.vertex) {
      for (float v : vertex) values[i++] = v;
    }
    out.Floats(values, 12);
  }
  out.Floats(vertices.data(), vertices.size());
  out.Floats(normals.data(), normals.size());
}

// The bytes an object holds, as the held_bytes line counts them.
std::uint64_t HeldBytes(const lumivane::PathObject& path) {
  const std::vector<float>& vertices = Vertices(path);
  return path.points.size() * sizeof(lumivane::PathPoint) + vertices.size() * sizeof(float);
}

std::uint64_t HeldBytes(const lumivane::ModelObject& model) {
  const std::vector<float>& vertices = Vertices(model);
  const std::vector<float>& normals = Normals(model);
  return model.facets.size() * sizeof(lumivane::MeshFacet) +
         (vertices.size() + normals.size()) * sizeof(float);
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
  const auto buildBegin = std::chrono::steady_clock::now();
  Vertices(tool);
  Normals(tool);
  const std::chrono::duration<double> build = std::chrono::steady_clock::now() - buildBegin;
  const std::uint64_t fileBytes = FileBytes(args.file);
  const double megabytes = static_cast<double>(fileBytes) / 1e6;
  std::printf("facets=%zu ", tool.facets.size());
  PrintBox(tool.bounds);
  if (args.tool) {
    std::printf("tool_id=%s\n", qorm::string::WideToUtf8(tool.assembly.ID).c_str());
  }
  std::printf("time=%.3fs MB_per_s=%.1f build=%.3fs peak_memory=%.1fMiB\n", seconds.count(),
              seconds.count() > 0 ? megabytes / seconds.count() : 0.0, build.count(),
              PeakMemoryMiB());
  std::printf("held_bytes=%llu file_bytes=%llu\n", static_cast<unsigned long long>(HeldBytes(tool)),
              static_cast<unsigned long long>(fileBytes));
  if (args.dump) {
    DumpFile dump(*args.dump);
    DumpModel(dump, tool);
    if (!dump.Close()) {
      std::fprintf(stderr, "lumivane-import: cannot write %s\n", args.dump->c_str());
      return 3;
    }
  }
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

// Opens FILE through the document as the viewer does, then saves it with --save.
int OpenThroughDocument(const Arguments& args) {
  lumivane::CLumivaneDoc doc;
  lumivane::UserDefaultSettings settings;  // built-in defaults; no profile is read or written
  settings.EnableBAKFile = 0;
  qorm::bench::StderrUi ui;
  doc.SetUserSettings(&settings);
  doc.SetUiSink(&ui);
  const auto begin = std::chrono::steady_clock::now();
  const bool opened = doc.OnOpenDocument(args.file);
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - begin;
  std::size_t points = 0;
  std::size_t facets = 0;
  for (const auto& held : doc.GetPaths()) points += held.object->points.size();
  for (const auto& held : doc.GetModels()) facets += held.object->facets.size();
  std::printf("paths=%zu points=%zu models=%zu facets=%zu tools=%zu shapes=%zu attached=%zu\n",
              doc.GetPaths().size(), points, doc.GetModels().size(), facets,
              doc.GetTools().size(), doc.GetShapes().size(), doc.AttachedFiles().size());
  std::printf("time=%.3fs peak_memory=%.1fMiB\n", seconds.count(), PeakMemoryMiB());
  if (!opened) return 1;
  if (!args.save) return 0;
  const auto saveBegin = std::chrono::steady_clock::now();
  const bool saved = doc.OnSaveDocument(*args.save);
  const std::chrono::duration<double> saveSeconds = std::chrono::steady_clock::now() - saveBegin;
  std::printf("save_time=%.3fs size=%llu peak_memory=%.1fMiB\n", saveSeconds.count(),
              static_cast<unsigned long long>(FileBytes(*args.save)), PeakMemoryMiB());
  return saved ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (!ParseArguments(argc, argv, args)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  qorm::string::SetDefaultLineChunking(args.chunking);
  const qorm::filesystem::Path named(qorm::string::Utf8ToWide(args.file));
  if (args.save || named.HasExtension(L"kqz") || named.HasExtension(L"qvard")) {
    return OpenThroughDocument(args);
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

  const auto buildBegin = std::chrono::steady_clock::now();
  for (const lumivane::PathObject& path : paths) Vertices(path);
  const std::chrono::duration<double> build = std::chrono::steady_clock::now() - buildBegin;

  std::size_t points = 0;
  qorm::math::BoundsBox box;
  for (const lumivane::PathObject& path : paths) {
    points += path.points.size();
    box.AddBox(path.bounds);
  }
  if (paths.empty()) box.AddPoint(qorm::math::Point3(0.0, 0.0, 0.0));
  std::printf("paths=%zu points=%zu min=%.3f,%.3f,%.3f max=%.3f,%.3f,%.3f\n", paths.size(), points,
              box.min.x(), box.min.y(), box.min.z(), box.max.x(), box.max.y(), box.max.z());
  std::printf("time=%.3fs points_per_s=%.0f build=%.3fs peak_memory=%.1fMiB\n", seconds.count(),
              seconds.count() > 0 ? static_cast<double>(points) / seconds.count() : 0.0,
              build.count(), PeakMemoryMiB());
  std::uint64_t held = 0;
  for (const lumivane::PathObject& path : paths) held += HeldBytes(path);
  std::printf("held_bytes=%llu file_bytes=%llu\n", static_cast<unsigned long long>(held),
              static_cast<unsigned long long>(FileBytes(args.file)));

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
  if (args.dump) {
    DumpFile dump(*args.dump);
    for (const lumivane::PathObject& path : paths) DumpPath(dump, path);
    if (!dump.Close()) {
      std::fprintf(stderr, "lumivane-import: cannot write %s\n", args.dump->c_str());
      return 3;
    }
  }
  return 0;
}
