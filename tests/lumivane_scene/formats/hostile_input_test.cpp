// Hostile files through every reader: a FIFO given as the file, non-finite numbers, and tiny
// files that ask for unbounded work. Each reader must return at once, keep its bounds and
// values finite, and read on past what it drops.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Lumivane/scene/drawable_number.h"
#include "Lumivane/scene/formats/apt.h"
#include "Lumivane/scene/formats/scene_text.h"
#include "Lumivane/scene/formats/nc_data.h"
#include "Lumivane/scene/formats/path_file.h"
#include "Lumivane/scene/formats/robot_import.h"
#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/model_tessellation.h"
#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/tool_object.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::ModelObject;
using lumivane::PathObject;

// What a reader gave: its result, the points or facets read, whether every bound and value
// is finite, and the vertices of the drawing arrays.
struct Outcome {
  int result = -1;
  std::size_t count = 0;
  bool finite = true;
  std::size_t vertices = 0;
};

using Reader = std::function<Outcome(const std::filesystem::path&)>;

bool FiniteBox(const qorm::math::BoundsBox& box) {
  return box.min.allFinite() && box.max.allFinite();
}

Outcome OfPaths(int result, const std::vector<PathObject>& paths) {
  Outcome o;
  o.result = result;
  for (const PathObject& path : paths) {
    o.count += path.points.size();
    o.finite = o.finite && FiniteBox(path.bounds);
    for (const lumivane::PathPoint& p : path.points) {
      o.finite = o.finite && lumivane::IsDrawableVector(p.position) && p.angles.allFinite() &&
                 std::isfinite(p.feed);
    }
    for (const float v : path.vertices()) o.finite = o.finite && std::isfinite(v);
    o.vertices += path.vertices().size() / 3;
  }
  return o;
}

Outcome OfModel(int result, const ModelObject& model) {
  Outcome o;
  o.result = result;
  o.count = model.facets.size();
  o.finite = model.facets.empty() || FiniteBox(model.bounds);
  for (const float v : model.normals()) o.finite = o.finite && std::isfinite(v);
  o.vertices = model.vertices().size() / 3;
  return o;
}

const lumivane::ViewerSettings kSettings;

Outcome ReadPath(const std::filesystem::path& file) {
  std::vector<PathObject> paths;
  const int result = lumivane::ReadPathFile(file, paths, kSettings);
  return OfPaths(result, paths);
}

Outcome ReadApt(const std::filesystem::path& file) {
  std::vector<PathObject> paths;
  const int result = lumivane::ReadAptFile(file, paths, kSettings);
  return OfPaths(result, paths);
}

Outcome ReadGcode(const std::filesystem::path& file) {
  std::vector<PathObject> paths;
  const int result = lumivane::ParseNcData(qorm::math::Point3(0, 0, 500), file, paths, kSettings);
  return OfPaths(result, paths);
}

Outcome ReadRobot(const std::filesystem::path& file) {
  std::vector<PathObject> paths;
  const int result = lumivane::ImportRobotProgram(
      file, lumivane::RobotProgramKindForExtension(file), lumivane::PathImportOptions(), paths);
  return OfPaths(result, paths);
}

Outcome ReadStl(const std::filesystem::path& file) {
  ModelObject model;
  const int result = model.ReadSTL(file, false);
  return OfModel(result, model);
}

Outcome ReadModel(const std::filesystem::path& file) {
  ModelObject model;
  const int result = model.ReadModelFile(file);
  if (result == 0) lumivane::BuildParametricModelFacets(model, kSettings);
  return OfModel(result, model);
}

Outcome ReadExtrude(const std::filesystem::path& file) {
  ModelObject model;
  const int result = model.ReadExtrudeFile(file);
  return OfModel(result, model);
}

Outcome ReadTool(const std::filesystem::path& file) {
  lumivane::ToolObject tool;
  const int result = tool.ReadToolFile(file);
  return OfModel(result, tool);
}

constexpr std::size_t kAny = SIZE_MAX;
constexpr const char* kFifo = nullptr;  // the file is made as a FIFO

struct HostileCase {
  const char* name;
  const char* fileName;
  std::string bytes;  // ignored for a FIFO
  bool fifo;
  Reader read;
  int result;
  std::size_t count;        // kAny: not checked
  std::size_t maxVertices;  // kAny: not checked
};

std::string Repeat(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

const std::string kNines = std::string(400, '9') + ".";

// A binary STL of the given records (normal, three vertices).
std::string BinaryStl(const std::vector<std::array<float, 12>>& records) {
  std::string out(80, '\0');
  const auto count = static_cast<std::uint32_t>(records.size());
  out.append(reinterpret_cast<const char*>(&count), 4);
  for (const auto& r : records) {
    out.append(reinterpret_cast<const char*>(r.data()), 48);
    out.append(2, '\0');
  }
  return out;
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

std::string BoxModel(const char* angleZ, const char* pointX) {
  return std::string("Model:1\r\nName:b\r\nuuID:u\r\nType:0\r\nBase:0\r\nHeight:5\r\nRadius:0\r\n") +
         "Size(X):10\r\nSize(Y):10\r\nAngle(X):0\r\nAngle(Y):0\r\nAngle(Z):" + angleZ +
         "\r\nPoint(X):" + pointX + "\r\nPoint(Y):0\r\nPoint(Z):0\r\n";
}

const std::string kAsciiFacet =
    "facet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n"
    " endloop\nendfacet\n";

const HostileCase kCases[] = {
    // A FIFO as the file used to block the open for ever; refused is "does not open".
    {"fifo_path_file", "f.path", "", true, ReadPath, 1, 0, kAny},
    {"fifo_apt", "f.apt", "", true, ReadApt, 1, 0, kAny},
    {"fifo_gcode", "f.nc", "", true, ReadGcode, 1, 0, kAny},
    {"fifo_stl", "f.stl", "", true, ReadStl, 1, 0, kAny},
    {"fifo_model", "f.model", "", true, ReadModel, 1, 0, kAny},
    {"fifo_extrude", "f.extrude", "", true, ReadExtrude, 1, 0, kAny},
    {"fifo_tool", "f.stl", "", true, ReadTool, 1, 0, kAny},
    {"fifo_robot_program", "f.ls", "", true, ReadRobot, 1, 0, kAny},

    // A NaN, infinite or overflowing number drops the point that holds it.
    {"path_file_non_finite_points_dropped", "n.path",
     "L:nan,0,0,0,0,0,10\r\nL:1,2,3,0,0,0,10\r\nL:1e999,0,0,0,0,0,10\r\n"
     "L:" + kNines + ",0,0,0,0,0,10\r\nL:0,0,0,-inf,0,0,10\r\nL:4,5,6,0,0,0,inf\r\n"
     "L:7,8,9,0,0,0,10\r\n",
     false, ReadPath, 0, 2, kAny},
    // ... and a non-finite feed leaves the current one.
    {"apt_non_finite_points_and_feed_dropped", "n.apt",
     "FEDRAT/100\nGOTO/nan,0,0\nGOTO/1,2,3\nGOTO/1e999,0,0\nGOTO/" + kNines +
         ",0,0\nGOTO/0,0,0,nan,0,1\nFEDRAT/inf\nGOTO/4,5,6\nFEDRAT/nan\nGOTO/7,8,9\n",
     false, ReadApt, 0, 3, kAny},
    // A coordinate finite in double but beyond float (the drawing would hold infinity) is
    // dropped as a non-finite one is; an inch coordinate can pass the range once scaled.
    {"path_file_points_beyond_float_range_dropped", "f.path",
     "L:1e308,0,0,0,0,0,10\r\nL:1,2,3,0,0,0,10\r\nL:0,-3.5e38,0,0,0,0,10\r\n", false,
     ReadPath, 0, 1, kAny},
    {"apt_points_beyond_float_range_dropped", "f.apt",
     "GOTO/1e308,0,0\nGOTO/1,2,3\nUNITS/INCH\nGOTO/0,2e37,0\nGOTO/0,1e37,0\n", false, ReadApt,
     0, 2, kAny},

    // A line over the readers' limit is refused with the reader's error, not read whole; a
    // line of the limit (its CR LF aside) is read.
    {"apt_line_over_limit_refused", "long.apt",
     "GOTO/1,2,3\nPPRINT " + std::string(lumivane::scene_text::kMaxPathLineLength, 'x') +
         "\nGOTO/4,5,6\n",
     false, ReadApt, 1, 0, kAny},
    {"apt_line_of_limit_read", "limit.apt",
     "GOTO/1,2,3\r\nPPRINT " +
         std::string(lumivane::scene_text::kMaxPathLineLength - 7, 'x') + "\r\nGOTO/4,5,6\n",
     false, ReadApt, 0, 2, kAny},
    {"apt_one_line_of_commas_refused", "commas.apt",
     "GOTO/" + std::string(lumivane::scene_text::kMaxPathLineLength, ','), false, ReadApt, 1,
     0, kAny},
    {"path_file_line_over_limit_refused", "long.path",
     "!StartHeader!\r\nVariables:" +
         std::string(lumivane::scene_text::kMaxPathLineLength, 'v') +
         "\r\n!EndHeader!\r\nL:1,2,3,0,0,0,10\r\n",
     false, ReadPath, 1, 0, kAny},
    {"path_file_line_of_limit_read", "limit.path",
     "!StartHeader!\r\nVariables:" +
         std::string(lumivane::scene_text::kMaxPathLineLength - 10, 'v') +
         "\r\n!EndHeader!\r\nL:1,2,3,0,0,0,10\r\n",
     false, ReadPath, 0, 1, kAny},

    // A facet with such a vertex is dropped, such a normal recomputed from the vertices.
    {"stl_ascii_non_finite_facets_dropped", "n.stl",
     "solid s\n" + kAsciiFacet +
         "facet normal 0 0 1\n outer loop\n  vertex nan inf -inf\n  vertex 1 0 0\n"
         "  vertex 0 1 0\n endloop\nendfacet\n"
         "facet normal 0 0 1\n outer loop\n  vertex 1e39 0 0\n  vertex 1 0 0\n"
         "  vertex 0 1 0\n endloop\nendfacet\n"
         "facet normal nan 0 1e999\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n"
         "  vertex 0 1 0\n endloop\nendfacet\n"
         "facet normal 0 0 1\n outer loop\n  vertex 0 0 1e-60\n  vertex 1 0 0\n"
         "  vertex 0 1 0\n endloop\nendfacet\nendsolid s\n",
     false, ReadStl, 0, 3, kAny},
    {"stl_binary_non_finite_facets_dropped", "b.stl",
     BinaryStl({{0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0},
                {0, 0, 1, kNan, 0, 0, 1, 0, 0, 0, 1, 0},
                {0, 0, 1, 0, 0, 0, 1, -kInf, 0, 0, 1, 0},
                {kNan, kInf, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}}),
     false, ReadStl, 0, 2, kAny},
    // A model with such a placement or angle builds no mesh.
    {"model_nan_point_builds_no_mesh", "p.model", BoxModel("0", "nan"), false, ReadModel, 0, 0,
     kAny},
    {"model_overflowing_point_builds_no_mesh", "o.model", BoxModel("0", "1e999"), false,
     ReadModel, 0, 0, kAny},
    {"model_infinite_angle_builds_no_mesh", "a.model", BoxModel("inf", "0"), false, ReadModel, 0,
     0, kAny},
    {"model_finite_builds_its_mesh", "f.model", BoxModel("30", "5"), false, ReadModel, 0, 12,
     kAny},

    // 200 full circles of 500 km radius in 4.6 KB asked for a million chords each.
    {"gcode_200_huge_arcs_bounded", "arcs.nc", Repeat("G2 X0. Y0. I500000000.\n", 200), false,
     ReadGcode, 0, kAny, 200 * 2 * 10001},
};

class HostileInput : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileInput, ReadsBoundedAndFinite) {
  const HostileCase& c = GetParam();
  const qorm::test::TempDir dir;
  std::filesystem::path file = dir / c.fileName;
  if (c.fifo) {
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  } else {
    file = dir.Write(c.fileName, c.bytes);
  }
  const Outcome o = c.read(file);
  EXPECT_EQ(o.result, c.result);
  if (c.count != kAny) {
    EXPECT_EQ(o.count, c.count);
  }
  EXPECT_TRUE(o.finite);
  if (c.maxVertices != kAny) {
    EXPECT_LE(o.vertices, c.maxVertices);
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, HostileInput, ::testing::ValuesIn(kCases),
                         CaseName<HostileCase>);

}  // namespace
