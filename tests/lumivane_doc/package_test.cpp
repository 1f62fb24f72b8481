// Packages written and read through the document, with real archives in a temporary folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Lumivane/doc/file_commands.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/ui_sink.h"
#include "Lumivane/doc/viewer_strings.h"
#include "Lumivane/scene/formats/dummy_part.h"
#include "Lumivane/scene/formats/stl.h"
#include "Lumivane/scene/model_tessellation.h"
#include "libQorm/string/code_page.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"
#include "tests/support/zip_fixture.h"

namespace lumivane {
namespace {

namespace fs = std::filesystem;
using qorm::math::Point3;
using qorm::test::ReadBytes;
using qorm::test::ZipEntryBytes;
using qorm::test::ZipItem;
using qorm::test::ZipNames;
using Names = std::vector<std::string>;

constexpr wchar_t kSaveFailed[] = L"KQZファイルの保存に失敗しました。";
constexpr wchar_t kAlreadyOpen[] = L"指定されたファイルはすでに開かれています。";
constexpr char kPath[] = "!StartHeader!\r\nop_num:4\r\n!EndHeader!\r\nL:1,2,3,0,0,0,10\r\n";
constexpr char kTwoPaths[] =
    "!StartHeader!\r\nop_num:1\r\n!EndHeader!\r\nL:1,2,3,0,0,0,10\r\n"
    "!StartHeader!\r\nop_num:2\r\n!EndHeader!\r\nL:4,5,6,0,0,0,10\r\n";
constexpr char kStl[] =
    "solid a\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n"
    "  vertex 0 1 0\n endloop\nendfacet\nendsolid a\n";

struct RecordingUi : UiSink {
  std::vector<std::wstring> warnings;
  std::vector<FileDialogRequest> requests;
  std::deque<std::optional<FileDialogChoice>> choices;  // Cancel when empty

  void Warning(const std::wstring& text) override { warnings.push_back(text); }
  std::optional<int> ChooseFileType(const std::wstring&, const std::wstring&) override {
    return std::nullopt;
  }
  std::optional<Point3> AskNcStartPoint() override { return Point3(0.0, 0.0, 500.0); }
  std::optional<AngleFixChoice> AskAngleFix() override { return AngleFixChoice{}; }
  std::optional<FileDialogChoice> AskFile(const FileDialogRequest& request) override {
    requests.push_back(request);
    if (choices.empty()) return std::nullopt;
    auto choice = choices.front();
    choices.pop_front();
    return choice;
  }
  void Choose(const fs::path& file, int filter = 1) {
    choices.push_back(FileDialogChoice{{file}, filter});
  }
};

// A document with recording sinks, its own settings and temporary root, in a temporary
// folder that is also the user's temporary folder.
class Packages : public ::testing::Test {
 protected:
  Packages() : temp_("QORM_FOLDER_TEMP", (dir_.path() / "tmp").c_str()) {
    fs::create_directory(dir_.path() / "tmp");
    fs::permissions(dir_.path() / "tmp", fs::perms::owner_all);
    RegisterViewerStrings();
    Attach(doc_);
    settings_.pathDefault = (dir_.path() / "docs").wstring();
    settings_.EnableBAKFile = 0;
  }
  ~Packages() override { SetStatusSink(nullptr); }

  void Attach(CLumivaneDoc& doc) {
    doc.SetHintSink(&hints_);
    doc.SetPaneSink(&pane_);
    doc.SetUiSink(&ui_);
    doc.SetKeyState(&keys_);
    doc.SetUserSettings(&settings_);
    doc.SetTempRoot(dir_.path() / "tmp" / "root");
  }

  fs::path Zip(const std::string& name, const std::vector<ZipItem>& items) {
    const fs::path file = dir_ / name;
    fs::create_directories(file.parent_path());
    EXPECT_TRUE(qorm::test::WriteZipItems(file, items));
    return file;
  }

  // Opens `file` as the document (with Ctrl when `ctrl`); true when it was read.
  bool Open(const fs::path& file, bool ctrl = false) {
    keys_.ctrl = ctrl;
    const bool read = doc_.OnOpenDocument(file);
    if (read && !ctrl) doc_.SetPathName(file);
    keys_.ctrl = false;
    return read;
  }

  std::vector<std::wstring> AttachedNames() const {
    std::vector<std::wstring> names;
    for (const auto& file : doc_.AttachedFiles()) names.push_back(file.GetFileName());
    return names;
  }

  // The scene of the round trip: three paths (op_num 7, 7, 9; a Japanese name the legacy
  // code page holds), an STL, a parametric and an extruded model, tools 5 and 5 and holder 5,
  // a shape layer and a PDF attachment.
  void BuildScene() {
    for (int i = 0; i < 3; ++i) {
      PathObject path = test::MakePath(L"P" + std::to_wstring(i + 1), 3, i * 10.0);
      path.op_num = i < 2 ? 7 : 9;
      if (i == 1) {
        path.name = L"荒加工パス";
        path.ToolpathGroupName = L"荒加工";
      }
      doc_.AppendPath(std::move(path));
    }
    ModelObject mesh = test::MakeModel(L"M1", 2);
    mesh.name = L"mesh.stl";
    doc_.AppendModel(std::move(mesh));
    ModelObject box;
    box.uuID = L"M2";
    box.type = kModelBox;
    box.box.Height = 5.0;
    box.box.Size = {10.0, 20.0};
    ASSERT_TRUE(BuildParametricModelFacets(box, ViewerSettings()));
    doc_.AppendModel(std::move(box));
    ModelObject extrusion = test::MakeModel(L"M3", 3, 2.0f);
    extrusion.type = kModelExtrusion;
    extrusion.outlines = {{{Point3(0, 0, 0), Point3(0, 0, 1)}, {Point3(1, 0, 0), Point3(1, 0, 1)}}};
    doc_.AppendModel(std::move(extrusion));
    for (const auto& [flag, id] : {std::pair{1, L"T1"}, std::pair{1, L"T2"}, std::pair{0, L"H1"}}) {
      ToolObject tool;
      static_cast<ModelObject&>(tool) = test::MakeModel(id, 1);
      tool.partFlag = flag;
      tool.toolNumber = 5;
      doc_.AppendTool(std::move(tool));
    }
    doc_.AppendShape(test::MakeLayer(L"S1", {test::Line(Point3(0, 0, 0), Point3(5, 5, 0))}));
    doc_.AttachedFiles().push_back(qorm::filesystem::Path(dir_.Write("att/doc.pdf", "%PDF-1.4 x")));
  }

  qorm::test::TempDir dir_;
  qorm::test::ScopedEnv temp_;
  CLumivaneDoc doc_;
  test::RecordingHints hints_;
  test::RecordingPane pane_;
  RecordingUi ui_;
  test::FakeKeys keys_;
  UserDefaultSettings settings_;
};

// The facets of every model in document order, as the ASCII STL writer writes them.
std::string MergedStl(const CLumivaneDoc& doc) {
  std::vector<MeshFacet> all;
  for (const auto& held : doc.GetModels()) {
    all.insert(all.end(), held.object->facets.begin(), held.object->facets.end());
  }
  std::string text;
  stl::AppendAscii(all, text);
  return text;
}

TEST_F(Packages, RoundTripKeepsObjectsOrderAndAttachments) {
  BuildScene();
  const fs::path cell = dir_ / "cell.kqz";
  ASSERT_TRUE(doc_.OnSaveDocument(cell));
  EXPECT_TRUE(ui_.warnings.empty());
  EXPECT_FALSE(doc_.IsModified());
  const Names names = ZipNames(cell);
  const Names expected = {"doc.pdf", "part.stl", "velmora.path",
                          "PATHS/", "PATHS/$PATH$00001P1.path", "PATHS/$PATH$00002P2.path",
                          "PATHS/$PATH$00003P3.path",
                          "MODELS/", "MODELS/$MODEL$00001M1.stl", "MODELS/$MODEL$00002M2.model",
                          "MODELS/$MODEL$00003M3.extrude",
                          "TOOLS/", "TOOLS/H_5.stl", "TOOLS/T_5.stl", "TOOLS/T_5_2.stl",
                          "SHAPES/", "SHAPES/$SHAPE$00001S1.vzq"};
  EXPECT_EQ(names, expected);

  // The combined path file: the legacy writer's text of each numbered copy, re-encoded as
  // UTF-8 with a byte-order mark and CR LF.
  std::string ansi;
  for (std::size_t v = 0; v < 3; ++v) {
    PathObject copy = *doc_.GetPaths()[v].object;
    copy.op_num = static_cast<int>(v + 1);
    std::ostringstream out;
    ASSERT_EQ(copy.WritePathFile(out, true), 0);
    ansi += out.str();
  }
  const std::string combined = ZipEntryBytes(cell, "velmora.path");
  EXPECT_EQ(combined, "\xEF\xBB\xBF" + qorm::string::WideToUtf8(qorm::string::AnsiToWide(ansi)));
  EXPECT_NE(combined.find("op_num:3\r\n"), std::string::npos);
  EXPECT_NE(combined.find("ToolpathGroupName:荒加工\r\n"), std::string::npos);
  for (std::size_t at = combined.find('\n'); at != std::string::npos; at = combined.find('\n', at + 1)) {
    ASSERT_EQ(combined[at - 1], '\r');
  }
  EXPECT_EQ(ZipEntryBytes(cell, "part.stl"), MergedStl(doc_));
  std::string mesh;
  doc_.GetModels()[0].object->AppendSTLAscii(mesh);
  EXPECT_EQ(ZipEntryBytes(cell, "MODELS/$MODEL$00001M1.stl"), mesh);
  EXPECT_EQ(doc_.GetPaths()[0].object->op_num, 7) << "the document's paths are not renumbered";

  // Read back: the same objects in the same order, numbered paths, the attachment.
  ASSERT_TRUE(Open(cell));
  ASSERT_EQ(doc_.GetPaths().size(), 3u);
  for (std::size_t v = 0; v < 3; ++v) {
    EXPECT_EQ(doc_.GetPaths()[v].object->uuID, L"P" + std::to_wstring(v + 1));
    EXPECT_EQ(doc_.GetPaths()[v].object->op_num, static_cast<int>(v + 1));
    EXPECT_EQ(doc_.GetPaths()[v].object->points.size(), 3u);
  }
  EXPECT_EQ(doc_.GetPaths()[1].object->name, L"荒加工パス");
  ASSERT_EQ(doc_.GetModels().size(), 3u);
  EXPECT_EQ(doc_.GetModels()[0].object->facets.size(), 2u);
  EXPECT_EQ(doc_.GetModels()[1].object->type, kModelBox);
  EXPECT_EQ(doc_.GetModels()[1].object->uuID, L"M2");
  EXPECT_EQ(doc_.GetModels()[2].object->facets.size(), 3u);
  ASSERT_EQ(doc_.GetTools().size(), 3u);
  std::vector<std::pair<int, int>> tools;
  for (const auto& t : doc_.GetTools()) tools.emplace_back(t.object->partFlag, t.object->toolNumber);
  EXPECT_EQ(tools, (std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {1, 5}}));
  EXPECT_EQ(doc_.GetShapes().size(), 1u);
  EXPECT_EQ(AttachedNames(),
            (std::vector<std::wstring>{L"doc.pdf", L"MODELS", L"PATHS", L"SHAPES", L"TOOLS"}));
  EXPECT_TRUE(ui_.warnings.empty());

  // Saved again: the attachment goes with it.
  const fs::path again = dir_ / "again.kqz";
  ASSERT_TRUE(doc_.OnSaveDocument(again));
  EXPECT_EQ(ZipEntryBytes(again, "doc.pdf"), "%PDF-1.4 x");
  EXPECT_EQ(ZipNames(again).size(), names.size());
}

// Every kind of model, saved and reopened twice: each comes back with its type, its parameters
// and (for the extrusion) its outlines, so a second save writes it in its own form again.
TEST_F(Packages, EveryModelKindKeepsTypeParametersAndOutlinesOverTwoRoundTrips) {
  ModelObject box;
  box.type = kModelBox;
  box.box.Height = 5.0;
  box.box.Size = {10.0, 20.0};
  box.box.Point = {1.0, 2.0, 3.0};
  ModelObject cylinder;
  cylinder.type = kModelCylinder;
  cylinder.cylinder.Height = 8.0;
  cylinder.cylinder.Size_upper = {6.0, 6.0};
  cylinder.cylinder.Size_bottom = {6.0, 4.0};
  ModelObject sphere;
  sphere.type = kModelSphere;
  sphere.sphere.Type = 1;
  sphere.sphere.PCD = 12.0;
  ModelObject cone;
  cone.type = kModelTriangle;
  cone.triangle.Type = 0;
  cone.triangle.Height = 7.0;
  cone.triangle.Size = {4.0, 3.0};
  ModelObject pyramid = cone;
  pyramid.triangle.Type = 1;
  pyramid.triangle.Angle = {0.0, 0.0, 30.0};
  std::vector<ModelObject> built = {box, cylinder, sphere, cone, pyramid};
  for (std::size_t i = 0; i < built.size(); ++i) {
    built[i].uuID = L"M" + std::to_wstring(i + 1);
    built[i].name = L"部品" + std::to_wstring(i + 1);
    ASSERT_TRUE(BuildParametricModelFacets(built[i], ViewerSettings()));
  }
  ModelObject extrusion = test::MakeModel(L"M6", 3, 2.0f);
  extrusion.type = kModelExtrusion;
  extrusion.outlines = {{{Point3(0, 0, 0), Point3(0, 0, 1)}, {Point3(1, 0, 0), Point3(1, 0, 1)}}};
  extrusion.cornerOutlines = {{{Point3(0, 0, 2), Point3(0, 0, 1)}}};
  built.push_back(extrusion);
  built.push_back(test::MakeModel(L"M7", 2));
  for (const ModelObject& model : built) doc_.AppendModel(ModelObject(model));

  for (const char* round : {"first", "second"}) {
    SCOPED_TRACE(round);
    const fs::path cell = dir_ / "モデル" / (std::string(round) + ".kqz");
    fs::create_directories(cell.parent_path());
    ASSERT_TRUE(doc_.OnSaveDocument(cell));
    ASSERT_TRUE(Open(cell));
    EXPECT_TRUE(ui_.warnings.empty());
    ASSERT_EQ(doc_.GetModels().size(), built.size());
    for (std::size_t i = 0; i < built.size(); ++i) {
      SCOPED_TRACE(i);
      const ModelObject& read = *doc_.GetModels()[i].object;
      const ModelObject& want = built[i];
      EXPECT_EQ(read.type, want.type);
      EXPECT_EQ(read.facets.size(), want.facets.size());
      switch (want.type) {
        case kModelBox:
          EXPECT_EQ(read.box.Height, want.box.Height);
          EXPECT_TRUE(read.box.Size.EqualsExactly(want.box.Size));
          EXPECT_TRUE(read.box.Point.EqualsExactly(want.box.Point));
          break;
        case kModelCylinder:
          EXPECT_EQ(read.cylinder.Height, want.cylinder.Height);
          EXPECT_TRUE(read.cylinder.Size_upper.EqualsExactly(want.cylinder.Size_upper));
          EXPECT_TRUE(read.cylinder.Size_bottom.EqualsExactly(want.cylinder.Size_bottom));
          break;
        case kModelSphere:
          EXPECT_EQ(read.sphere.Type, want.sphere.Type);
          EXPECT_EQ(read.sphere.PCD, want.sphere.PCD);
          break;
        case kModelTriangle:
          EXPECT_EQ(read.triangle.Type, want.triangle.Type);
          EXPECT_EQ(read.triangle.Height, want.triangle.Height);
          EXPECT_TRUE(read.triangle.Size.EqualsExactly(want.triangle.Size));
          EXPECT_TRUE(read.triangle.Angle.EqualsExactly(want.triangle.Angle));
          break;
        case kModelExtrusion:
          ASSERT_EQ(read.outlines.size(), 1u);
          ASSERT_EQ(read.outlines[0].size(), 2u);
          EXPECT_TRUE(read.outlines[0][1].first.isApprox(Point3(1, 0, 0)));
          ASSERT_EQ(read.cornerOutlines.size(), 1u);
          EXPECT_TRUE(read.cornerOutlines[0][0].first.isApprox(Point3(0, 0, 2)));
          break;
        default:
          break;
      }
    }
  }
  // The second package still holds each model in its own form (meshes and extrusions get new
  // uuIDs when they are read, so only the number and the extension are compared).
  const Names names = ZipNames(dir_ / "モデル" / "second.kqz");
  for (const auto& [number, ext] : {std::pair{"00005", ".model"}, std::pair{"00006", ".extrude"},
                                    std::pair{"00007", ".stl"}}) {
    const std::string prefix = std::string("MODELS/$MODEL$") + number;
    EXPECT_TRUE(std::any_of(names.begin(), names.end(), [&](const std::string& name) {
      return name.starts_with(prefix) && name.ends_with(ext);
    })) << prefix << "*" << ext << " not in " << ::testing::PrintToString(names);
  }
}

TEST_F(Packages, EmptyDocumentHasPlaceholdersAndFourFolders) {
  const fs::path cell = dir_ / "empty.kqz";
  ASSERT_TRUE(doc_.OnSaveDocument(cell));
  EXPECT_EQ(ZipNames(cell), (Names{"part.stl", "velmora.path", "PATHS/", "MODELS/", "TOOLS/",
                                   "SHAPES/"}));
  EXPECT_EQ(ZipEntryBytes(cell, "part.stl"), DummyPartModelText());
  EXPECT_NE(ZipEntryBytes(cell, "velmora.path").find("ToolpathGroupName:dummy path"),
            std::string::npos);
  // No work folder is left behind.
  EXPECT_TRUE(fs::is_empty(dir_ / "tmp" / "root"));
}

TEST_F(Packages, BackupFollowsTheSetting) {
  const fs::path cell = dir_ / "cell.kqz";
  ASSERT_TRUE(doc_.OnSaveDocument(cell));
  const std::string first = ReadBytes(cell);
  doc_.AppendPath(test::MakePath(L"P1"));
  ASSERT_TRUE(doc_.OnSaveDocument(cell));
  EXPECT_FALSE(fs::exists(dir_ / "cell.kqz.bak"));
  settings_.EnableBAKFile = 1;
  const std::string second = ReadBytes(cell);
  ASSERT_TRUE(doc_.OnSaveDocument(cell));
  EXPECT_EQ(ReadBytes(dir_ / "cell.kqz.bak"), second);
  EXPECT_NE(second, first);
}

// A save that fails in a child process: under a file-size limit (SIGXFSZ ignored, so writes
// fail with EFBIG), or killed while the archive is written. The child's exit code tells
// whether it saved, how many warnings it showed and whether the document stayed modified.
int SaveInChild(CLumivaneDoc& doc, const fs::path& target, std::optional<rlim_t> limit,
                bool killInArchive, const RecordingUi& ui) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (limit) {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit rl{*limit, *limit};
      ::setrlimit(RLIMIT_FSIZE, &rl);
    }
    if (killInArchive) {
      // The last object step reaches the archive's share; the next call comes from the
      // archive being written.
      doc.SetProgress([calls = 0](std::uint64_t done, std::uint64_t total) mutable {
        if (done + 1000 >= total && ++calls == 2) ::raise(SIGKILL);
        return true;
      });
    }
    doc.SetModifiedFlag(true);
    const bool saved = doc.OnSaveDocument(target);
    ::_exit((saved ? 1 : 0) | static_cast<int>(ui.warnings.size() << 1) |
            (doc.IsModified() ? 16 : 0));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

TEST_F(Packages, FailedSavesLeaveTheOldPackage) {
  const fs::path cell = dir_ / "cell.kqz";
  doc_.AppendPath(test::MakePath(L"OLD"));
  doc_.AppendModel(test::MakeModel(L"SMALL", 1));
  // Four attachments that do not compress: each fits under the limit below, their archive not.
  std::mt19937 random(29);
  std::vector<fs::path> noisy;
  for (int i = 0; i < 4; ++i) {
    std::string noise(40000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    noisy.push_back(dir_.Write("att/n" + std::to_string(i), noise));
  }
  ASSERT_TRUE(doc_.OnSaveDocument(cell));
  const std::string old = ReadBytes(cell);
  const auto leftovers = [&] {
    Names names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  };
  const Names before = leftovers();

  // The object step: one model's STL text is over the limit.
  doc_.AppendModel(test::MakeModel(L"BIG", 2000));
  int status = SaveInChild(doc_, cell, 64 * 1024, false, ui_);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0 | (1 << 1) | 16) << "not saved, one warning, still modified";
  EXPECT_EQ(ReadBytes(cell), old);
  EXPECT_EQ(leftovers(), before);

  // The archive step: every file fits, the archive does not.
  doc_.DeleteObjectById(L"BIG");
  for (const fs::path& file : noisy) doc_.AttachedFiles().push_back(qorm::filesystem::Path(file));
  status = SaveInChild(doc_, cell, 100 * 1024, false, ui_);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0 | (1 << 1) | 16);
  EXPECT_EQ(ReadBytes(cell), old);
  EXPECT_EQ(leftovers(), before);

  // Killed while the archive is written.
  status = SaveInChild(doc_, cell, std::nullopt, true, ui_);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadBytes(cell), old);

  // Without the limit the same save succeeds.
  ASSERT_TRUE(doc_.OnSaveDocument(cell));
  EXPECT_NE(ReadBytes(cell), old);
}

TEST_F(Packages, FailedSaveWarnsOnceAndKeepsModified) {
  doc_.SetModifiedFlag(true);
  EXPECT_FALSE(doc_.OnSaveDocument(dir_ / "missing-folder" / "cell.kqz"));
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{kSaveFailed});
  EXPECT_TRUE(doc_.IsModified());
  // A cancelled save is a failed one without the warning.
  ui_.warnings.clear();
  doc_.SetProgress([](std::uint64_t, std::uint64_t) { return false; });
  EXPECT_FALSE(doc_.OnSaveDocument(dir_ / "cell.kqz"));
  EXPECT_TRUE(ui_.warnings.empty());
  EXPECT_FALSE(fs::exists(dir_ / "cell.kqz"));
}

// A save renamed its new package over a file the user may not write.
TEST_F(Packages, ReadOnlyPackageIsNotReplacedAndTheSaveFails) {
  const fs::path cell = dir_ / "cell.kqz";
  doc_.AppendPath(test::MakePath(L"OLD"));
  ASSERT_TRUE(doc_.OnSaveDocument(cell));
  const std::string old = ReadBytes(cell);
  ASSERT_EQ(::chmod(cell.c_str(), 0444), 0);
  doc_.AppendPath(test::MakePath(L"NEW"));
  doc_.SetModifiedFlag(true);
  EXPECT_FALSE(doc_.OnSaveDocument(cell));
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{kSaveFailed});
  EXPECT_EQ(ReadBytes(cell), old);
  EXPECT_TRUE(doc_.IsModified());
  struct stat st {};
  ASSERT_EQ(::stat(cell.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 2)
      << "the package and the temporary folder only";
}

// A small package whose entry unpacked to gigabytes of zero bytes filled the temporary folder
// with them, opened as a success and carried them into the next save. Here: 8 MiB of zeros
// packed over 1000:1, and an entry that declares 3 GiB but holds 4,000 bytes.
TEST_F(Packages, PackageDeclaringFarMoreThanItHoldsIsRefusedWithTheReadError) {
  const fs::path bomb = Zip("b/bomb.kqz", {{"velmora.path", kTwoPaths},
                                           {"PATHS/zeros.path", std::string(8 << 20, '\0'), 0, true}});
  ASSERT_GT((std::uint64_t{8} << 20) / qorm::test::ZipCompressedSize(bomb, "PATHS/zeros.path"),
            1000u);
  const fs::path lying = Zip("b/lying.kqz", {{"velmora.path", kTwoPaths},
                                             {"PATHS/big.path", std::string(4000, '\0')}});
  ASSERT_TRUE(qorm::test::DeclareZipEntrySize(lying, "PATHS/big.path", 0xC0000000u));
  for (const fs::path& cell : {bomb, lying}) {
    SCOPED_TRACE(cell.filename().string());
    ui_.warnings.clear();
    EXPECT_FALSE(Open(cell));
    EXPECT_EQ(ui_.warnings,
              std::vector<std::wstring>{L"KQZファイルの読み込み(解凍)に失敗しました。"});
    EXPECT_TRUE(doc_.GetPaths().empty());
    EXPECT_TRUE(AttachedNames().empty());
    std::uintmax_t written = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir_ / "tmp")) {
      if (e.is_regular_file()) written += e.file_size();
    }
    EXPECT_EQ(written, 0u) << "nothing unpacked";
  }
}

TEST_F(Packages, SymbolicLinkTargetStaysALinkAndKeepsItsMode) {
  const fs::path real = dir_ / "real" / "cell.kqz";
  fs::create_directories(real.parent_path());
  dir_.Write("real/cell.kqz", "old");
  ::chmod(real.c_str(), 0640);
  const fs::path link = dir_ / "link.kqz";
  fs::create_symlink(real, link);
  doc_.AppendPath(test::MakePath(L"P1"));
  ASSERT_TRUE(doc_.OnSaveDocument(link));
  EXPECT_TRUE(fs::is_symlink(link));
  struct stat st {};
  ASSERT_EQ(::stat(real.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(ZipNames(real).size(), 7u);
}

// The reading rules of a package, with archives as the host or another writer makes them.
TEST_F(Packages, ReadingRules) {
  // Both "PATHS" files and "velmora.path": only the folder's files are read.
  ASSERT_TRUE(Open(Zip("a/both.kqz", {{"velmora.path", kTwoPaths}, {"PATHS/", ""},
                                      {"PATHS/p.path", kPath}, {"PATHS/notes.txt", "x"}})));
  EXPECT_EQ(doc_.GetPaths().size(), 1u);
  EXPECT_EQ(AttachedNames(), std::vector<std::wstring>{L"PATHS"});

  // An empty "PATHS" folder: the combined file is read, isometric.
  hints_.hints.clear();
  ASSERT_TRUE(Open(Zip("a/empty.kqz", {{"PATHS/", ""}, {"velmora.path", kTwoPaths}})));
  EXPECT_EQ(doc_.GetPaths().size(), 2u);
  const auto codes = hints_.Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 15), 2) << "the read's and the package's";
  EXPECT_EQ(std::vector<int>(codes.end() - 4, codes.end()), (std::vector<int>{2, 8, 15, 12}));

  // The host's package: only "velmora.path" and "part.stl", names in another case.
  ASSERT_TRUE(Open(Zip("a/host.kqz", {{"VELMORA.PATH", kTwoPaths}, {"Part.STL", kStl}})));
  EXPECT_EQ(doc_.GetPaths().size(), 2u);
  EXPECT_EQ(doc_.GetModels().size(), 1u);
  EXPECT_TRUE(AttachedNames().empty());

  // A text file in "MODELS" is not read and not kept; a PDF at the top is kept.
  ASSERT_TRUE(Open(Zip("a/models.kqz", {{"models/readme.txt", "x"}, {"models/m.stl", kStl},
                                        {"manual.pdf", "%PDF"}})));
  EXPECT_EQ(doc_.GetModels().size(), 1u);
  EXPECT_EQ(AttachedNames(), (std::vector<std::wstring>{L"manual.pdf", L"models"}));
  EXPECT_TRUE(fs::is_empty(doc_.AttachedFiles()[1].ToFsPath()));
  EXPECT_TRUE(ui_.warnings.empty());
}

TEST_F(Packages, SyncPackageReadsOnlyCombinedFilesAndTools) {
  ASSERT_TRUE(Open(Zip("s/cell.qVard", {{"velmora.path", kTwoPaths}, {"part.stl", kStl},
                                        {"TOOLS/T_3.stl", kStl}, {"PATHS/p.path", kPath},
                                        {"SHAPES/s.vzq", "x"}})));
  EXPECT_EQ(doc_.GetPaths().size(), 2u);
  EXPECT_EQ(doc_.GetModels().size(), 1u);
  ASSERT_EQ(doc_.GetTools().size(), 1u);
  EXPECT_EQ(doc_.GetTools()[0].object->toolNumber, 3);
  EXPECT_TRUE(doc_.GetShapes().empty());
  EXPECT_EQ(AttachedNames(), (std::vector<std::wstring>{L"PATHS", L"SHAPES", L"TOOLS"}));
  EXPECT_TRUE(fs::exists(doc_.AttachedFiles()[0].ToFsPath() / "p.path"));
}

TEST_F(Packages, SingleEntryReads) {
  const fs::path cell = Zip("e/cell.kqz", {{"velmora.path", kTwoPaths}, {"PATHS/p.path", kPath},
                                           {"Part.stl", kStl}});
  EXPECT_EQ(doc_.ReadPathFiles(cell, true), ImportResult::kRead);
  EXPECT_EQ(doc_.GetPaths().size(), 2u) << "only the combined file";
  EXPECT_EQ(settings_.pathPath, cell.parent_path().wstring());
  EXPECT_EQ(doc_.AddStlModel(cell, true), ImportResult::kRead);
  EXPECT_EQ(doc_.GetModels().size(), 1u);
  EXPECT_EQ(settings_.pathSTL, cell.parent_path().wstring());
  EXPECT_TRUE(fs::is_empty(dir_ / "tmp" / "root")) << "the extracted entries are gone";

  const fs::path bare = Zip("e/bare.kqz", {{"a.txt", "x"}});
  EXPECT_EQ(doc_.ReadPathFiles(bare, true), ImportResult::kFailed);
  dir_.Write("e/broken.qVard", "no archive");
  EXPECT_EQ(doc_.AddStlModel(dir_ / "e/broken.qVard", true), ImportResult::kFailed);
  const fs::path badPart = Zip("e/badpart.kqz", {{"part.stl", "not a mesh"}});
  EXPECT_EQ(doc_.AddStlModel(badPart, true), ImportResult::kFailed);
  EXPECT_EQ(ui_.warnings, (std::vector<std::wstring>{L"KQZファイルの読み込み(解凍)に失敗しました。",
                                                     L"KQZファイルの読み込みに失敗しました。",
                                                     L"part.stlファイルの読み込みに失敗しました。"}));
}

// Two packages of one name from two folders: nothing of the first reaches the second's save.
TEST_F(Packages, SameNameFromTwoFoldersKeepsAttachmentsApart) {
  const fs::path a = Zip("A/cell.kqz", {{"velmora.path", kPath}, {"a.pdf", "A"}});
  const fs::path b = Zip("B/cell.kqz", {{"velmora.path", kPath}, {"b.pdf", "B"}});
  ASSERT_TRUE(Open(a));
  const fs::path first = doc_.AttachedFiles()[0].ToFsPath();
  ASSERT_TRUE(Open(b));
  EXPECT_EQ(AttachedNames(), std::vector<std::wstring>{L"b.pdf"});
  EXPECT_FALSE(fs::exists(first)) << "the earlier open's folder is removed";
  ASSERT_TRUE(doc_.OnSaveDocument(dir_ / "out.kqz"));
  const Names names = ZipNames(dir_ / "out.kqz");
  EXPECT_EQ(std::count(names.begin(), names.end(), "a.pdf"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), "b.pdf"), 1);
}

TEST_F(Packages, CtrlOpen) {
  const fs::path a = Zip("A/cell.kqz", {{"velmora.path", kPath}, {"a.pdf", "A"}});
  const fs::path b = Zip("B/other.kqz", {{"velmora.path", kTwoPaths}, {"b.pdf", "B"}});
  ASSERT_TRUE(Open(a));
  // The same package again, through another name of the file: refused once.
  fs::create_symlink(a, dir_ / "alias.kqz");
  EXPECT_FALSE(Open(dir_ / "alias.kqz", true));
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{kAlreadyOpen});
  EXPECT_EQ(doc_.GetPaths().size(), 1u);
  // Another package is added and its attachments replace the first's.
  EXPECT_TRUE(Open(b, true));
  EXPECT_EQ(doc_.GetPaths().size(), 3u);
  EXPECT_EQ(AttachedNames(), std::vector<std::wstring>{L"b.pdf"});
  EXPECT_EQ(ReadBytes(a).substr(0, 2), "PK") << "the first package's file is untouched";
}

TEST_F(Packages, FailedOpensLeaveTheDocumentUntitled) {
  // One corrupt tool: the rest is read, the document stays untitled and unmodified.
  const fs::path cell = Zip("c/cell.kqz", {{"velmora.path", kPath}, {"TOOLS/T_1.stl", "garbage"}});
  keys_.ctrl = false;
  EXPECT_FALSE(doc_.OnOpenDocument(cell));
  EXPECT_EQ(doc_.GetPaths().size(), 1u);
  EXPECT_TRUE(doc_.GetPathName().empty());
  EXPECT_FALSE(doc_.IsModified());
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{L"工具ファイルの読み込みに失敗しました。"});

  // A corrupt package: Save asks for a name and the file is never written.
  ui_.warnings.clear();
  const fs::path bad = dir_.Write("c/bad.kqz", "PK broken");
  EXPECT_FALSE(doc_.OnOpenDocument(bad));
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{L"KQZファイルの読み込みに失敗しました。"});
  EXPECT_TRUE(doc_.GetPathName().empty());
  const fs::path name = doc_.GetPathName();
  EXPECT_FALSE(doc_.DoSave(&name));
  ASSERT_EQ(ui_.requests.size(), 1u);
  EXPECT_EQ(ReadBytes(bad), "PK broken");

  // A refused archive is not unpacked at all.
  ui_.warnings.clear();
  EXPECT_FALSE(doc_.OnOpenDocument(Zip("c/slip.kqz", {{"velmora.path", kPath}, {"../x", "x"}})));
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{L"KQZファイルの読み込み(解凍)に失敗しました。"});
  EXPECT_TRUE(doc_.GetPaths().empty());
  EXPECT_FALSE(fs::exists(dir_ / "tmp" / "root" / "x"));
}

TEST_F(Packages, DoSaveRoutes) {
  struct Case {
    const char* name;
    std::string pathName;   // the document's, relative to the test folder
    bool saveAs;
    bool asks;
    std::wstring folder;    // where the dialog starts (when it asks)
    std::wstring proposed;  // the name it proposes: the package that reopens whole
    std::string chosen = "chosen.kqz";
  };
  const std::wstring docs = settings_.pathDefault;
  const std::wstring here = dir_.path().wstring();
  const Case cases[] = {
      {"package", "cell.kqz", false, false, {}, {}},
      {"sync package in upper case", "cell.QVARD", false, false, {}, {}},
      {"save as", "cell.kqz", true, true, here, L"cell.kqz"},
      {"save as of a sync package", "cell.qVard", true, true, here, L"cell.kqz"},
      {"sync file", "$$sync.kqz", false, true, docs, L""},
      {"untitled", "", false, true, docs, L""},
      {"opened from STL", "part.stl", false, true, here, L"part.kqz"},
      {"opened from a drawing", "図面.dxf", false, true, here, L"図面.kqz"},
      {"sync package chosen", "arc.dxf", false, true, here, L"arc.kqz", "chosen.qVard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.requests.clear();
    const fs::path current = c.pathName.empty() ? fs::path() : dir_ / c.pathName;
    if (!current.empty()) dir_.Write(c.pathName, "original");
    doc_.SetPathName(current);
    const fs::path chosen = dir_ / c.chosen;
    ui_.Choose(chosen);
    const bool saved = c.saveAs ? doc_.DoSave(nullptr) : doc_.DoSave(&current);
    EXPECT_TRUE(saved);
    EXPECT_EQ(ui_.requests.size(), c.asks ? 1u : 0u);
    if (c.asks) {
      EXPECT_EQ(ui_.requests[0].folder, c.folder);
      EXPECT_EQ(ui_.requests[0].fileName, c.proposed);
      EXPECT_EQ(ui_.requests[0].filter, L"Torvek VELMORA Files (*.qVard;*.kqz)|*.qVard;*.kqz||");
      EXPECT_EQ(ReadBytes(chosen).substr(0, 2), "PK");
      EXPECT_EQ(doc_.GetPathName(), chosen);
      if (!current.empty()) {
        EXPECT_EQ(ReadBytes(current), "original");
      }
    } else {
      EXPECT_EQ(doc_.GetPathName(), current);
      EXPECT_EQ(ReadBytes(current).substr(0, 2), "PK");
      ui_.choices.clear();
    }
  }
}

TEST(FileCommands, FilterIndexToRoute) {
  using K = FileRoute::Kind;
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(OpenFilterRoute(i).kind, K::kFrameworkOpen);
  EXPECT_EQ(OpenFilterRoute(8).kind, K::kNcData);
  for (int i = 9; i <= 16; ++i) {
    EXPECT_EQ(OpenFilterRoute(i).kind, K::kRobotProgram);
    EXPECT_EQ(OpenFilterRoute(i).robotKind, i - 8);
  }
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(AddPathsFilterRoute(i).kind, K::kReadPaths);
  EXPECT_EQ(AddPathsFilterRoute(4).kind, K::kNcData);
  for (int i = 5; i <= 12; ++i) EXPECT_EQ(AddPathsFilterRoute(i).robotKind, i - 4);
  for (int i : {0, 17, -1}) EXPECT_EQ(OpenFilterRoute(i).kind, K::kNone);
  EXPECT_EQ(AddPathsFilterRoute(13).kind, K::kNone);
}

TEST_F(Packages, ExportsThroughTheDialog) {
  BuildScene();
  doc_.SetModifiedFlag(false);
  // A path as a plain path file and as CSV.
  ui_.Choose(dir_ / "out.path", 1);
  ui_.Choose(dir_ / "out.csv", 2);
  doc_.ExportObject(L"P2");
  doc_.ExportObject(L"P2");
  PathObject copy = *doc_.GetPaths()[1].object;
  std::ostringstream plain;
  copy.WritePathFile(plain, false);
  EXPECT_EQ(ReadBytes(dir_ / "out.path"), plain.str());
  std::ostringstream csv;
  copy.WriteCsvFile(csv);
  EXPECT_EQ(ReadBytes(dir_ / "out.csv"), csv.str());
  EXPECT_EQ(ui_.requests[0].folder, settings_.pathPath);
  // A model as STL, proposed under its name.
  ui_.Choose(dir_ / "mesh.stl");
  doc_.ExportObject(L"M1");
  EXPECT_EQ(ui_.requests[2].fileName, L"mesh.stl");
  std::string mesh;
  doc_.GetModels()[0].object->AppendSTLAscii(mesh);
  EXPECT_EQ(ReadBytes(dir_ / "mesh.stl"), mesh);
  // A tool is not exported: no dialog.
  doc_.ExportObject(L"T1");
  EXPECT_EQ(ui_.requests.size(), 3u);
  // All models merged; proposed under the document's title.
  doc_.SetPathName(dir_ / "cell.kqz");
  ui_.Choose(dir_ / "all.stl");
  doc_.ExportMergedModelsStl();
  EXPECT_EQ(ui_.requests[3].fileName, L"cell");
  EXPECT_EQ(ReadBytes(dir_ / "all.stl"), MergedStl(doc_));
  EXPECT_TRUE(ui_.warnings.empty());
  // Under a regular file: warned, nothing else changes.
  dir_.Write("plain.txt", "keep");
  ui_.Choose(dir_ / "plain.txt" / "x.stl");
  doc_.ExportMergedModelsStl();
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{L"オブジェクトの出力に失敗しました。"});
  EXPECT_EQ(ReadBytes(dir_ / "plain.txt"), "keep");
  EXPECT_FALSE(doc_.IsModified());
  EXPECT_TRUE(IsFileCommandEnabled(doc_, file_cmd::kSaveModels));
  CLumivaneDoc empty;
  EXPECT_FALSE(IsFileCommandEnabled(empty, file_cmd::kSaveModels));
}

TEST_F(Packages, AddCommandsSetTheFlagAfterEveryFile) {
  const fs::path cell = Zip("add/cell.kqz", {{"velmora.path", kTwoPaths}, {"part.stl", kStl}});
  const fs::path path = dir_.Write("add/one.path", kPath);
  AddPathFiles(doc_, {cell, path, path}, 1);
  EXPECT_EQ(doc_.GetPaths().size(), 3u);
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{kAlreadyOpen});
  EXPECT_TRUE(doc_.IsModified());
  doc_.SetModifiedFlag(false);
  AddModelFiles(doc_, {dir_ / "add/missing.stl"});
  EXPECT_TRUE(doc_.IsModified()) << "also after a failed file";
  AddModelFiles(doc_, {cell});
  EXPECT_EQ(doc_.GetModels().size(), 1u);
}

}  // namespace
}  // namespace lumivane
