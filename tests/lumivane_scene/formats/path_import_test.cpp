/*
 * Writes tiny path and APT files into a temporary folder and checks which reader the import hands
 * them to. The choice is tested by file extension and by a kind the caller gives; the table from
 * extension to kind is checked with bare names and no files written. A reader is told by the name
 * it gives its path: path text yields the file name plus " (4)", APT text the file name plus
 * ":T0".
 */
#include "Lumivane/scene/formats/path_import.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::ImportPathsByExtension;
using lumivane::ImportPathsByKind;
using lumivane::PathImportOptions;
using lumivane::PathImportResult;
using lumivane::PathObject;

// Each file holds one point; the name of the path tells which reader took it.
const char kPathText[] = "!StartHeader!\r\nop_num:4\r\n!EndHeader!\r\nL:1,2,3,0,0,0,10\r\n";
const char kAptText[] = "GOTO/1,2,3,0,0,1\r\n";

struct DispatchCase {
  const char* name;
  const char* file;
  const char* text;
  PathImportResult result;
  // Compared only when `result` is kRead.
  const wchar_t* pathName;
};

const DispatchCase kDispatch[] = {
    {"path_file", "cut.PATH", kPathText, PathImportResult::kRead, L"cut.PATH (4)"},
    {"package_path_file_any_case", "VelMora.path", kPathText, PathImportResult::kRead,
     L"VelMora.path (4)"},
    {"apt", "cut.APT", kAptText, PathImportResult::kRead, L"cut.APT:T0"},
    {"aptsource", "cut.aptsource", kAptText, PathImportResult::kRead, L"cut.aptsource:T0"},
    {"unknown_extension", "cut.xyz", kAptText, PathImportResult::kNoReader, L""},
    {"missing_apt_fails", "none.apt", nullptr, PathImportResult::kFailed, L""},
};

class ImportByExtension : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(ImportByExtension, PicksTheReader) {
  const auto& c = GetParam();
  qorm::test::TempDir dir;
  // A null text leaves the file unwritten: "none.apt" has a reader but nothing to read, which must
  // give kFailed and not kNoReader.
  const auto file = c.text ? dir.Write(c.file, c.text) : dir / c.file;
  // Two stale paths go in, so an import that appended would end with three, and one that gives up
  // without clearing would fail the empty check.
  std::vector<PathObject> out(2);
  EXPECT_EQ(ImportPathsByExtension(file, PathImportOptions(), out), c.result);
  if (c.result == PathImportResult::kRead) {
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].name, c.pathName);
  } else {
    EXPECT_TRUE(out.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(PathImport, ImportByExtension, ::testing::ValuesIn(kDispatch),
                         CaseName<DispatchCase>);

TEST(PathImport, ByKindOfTheFileTypeList) {
  qorm::test::TempDir dir;
  // Neither .txt nor .dat names its format here, so the kind argument alone has to lead to the
  // right reader.
  const auto apt = dir.Write("cut.txt", kAptText);
  const auto path = dir.Write("cut.dat", kPathText);
  std::vector<PathObject> out;
  EXPECT_EQ(ImportPathsByKind(apt, lumivane::kKindApt, PathImportOptions(), out),
            PathImportResult::kRead);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].name, L"cut.txt:T0");
  // `out` still holds the APT path; a size of one afterwards shows that it was replaced.
  EXPECT_EQ(ImportPathsByKind(path, lumivane::kKindPath, PathImportOptions(), out),
            PathImportResult::kRead);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].name, L"cut.dat (4)");
  // STL is a kind of the list but has no path reader, and the path left from the call before must
  // be cleared.
  EXPECT_EQ(ImportPathsByKind(path, lumivane::kKindStl, PathImportOptions(), out),
            PathImportResult::kNoReader);
  EXPECT_TRUE(out.empty());
}

// The extension table the viewer opens files by: nothing means the user is asked.
TEST(PathImport, FileKindForExtension) {
  using lumivane::PathFileKind;
  struct Case {
    const char* file;
    std::optional<PathFileKind> kind;
  };
  // Letter case is ignored. A name without a dot and an all-digit extension share one kind, but a
  // single letter among the digits ("a.12a") gives none. In "dir.x/nodot" the dot belongs to the
  // folder and must not count as an extension.
  const Case cases[] = {
      {"a.stl", lumivane::kKindStl},         {"a.STL", lumivane::kKindStl},
      {"a.apt", lumivane::kKindApt},         {"a.aptsource", lumivane::kKindApt},
      {"a.path", lumivane::kKindPath},       {"velmora.path", lumivane::kKindPath},
      {"a.kqz", lumivane::kKindPackage},     {"a.qvard", lumivane::kKindSyncPackage},
      {"a.qVard", lumivane::kKindSyncPackage}, {"a.dxf", lumivane::kKindDxf},
      {"a.vzq", lumivane::kKindDxf},         {"a.qzw", lumivane::kKindCadCam},
      {"a.qv2", lumivane::kKindCadCam},      {"a.qv7", lumivane::kKindCadCam},
      {"a.src", lumivane::kKindKukaSrc},     {"a.ls", lumivane::kKindFanucLs},
      {"a.jbi", lumivane::kKindYaskawaJbi},  {"a.123", lumivane::kKindOtcNachi},
      {"nodot", lumivane::kKindOtcNachi},    {"dir.x/nodot", lumivane::kKindOtcNachi},
      {"a.12a", std::nullopt},               {"a.pg", lumivane::kKindKawasaki},
      {"a.as", lumivane::kKindKawasaki},     {"a.mod", lumivane::kKindAbb},
      {"a.prg", lumivane::kKindAbb},         {"a.pac", lumivane::kKindDenso},
      {"a.nc", std::nullopt},                {"a.extrude", std::nullopt},
      {"a.model", std::nullopt},             {"a.cls", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(lumivane::PathFileKindForExtension(c.file), c.kind);
  }
}

}  // namespace
