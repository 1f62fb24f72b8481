// Opening files into the document with real files in a temporary folder and recording sinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/ui_sink.h"
#include "Lumivane/doc/viewer_lifecycle.h"
#include "Lumivane/doc/viewer_strings.h"
#include "Lumivane/scene/formats/path_import.h"
#include "tests/lumivane_doc/doc_test_util.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

using qorm::math::Point3;

constexpr char kStl[] =
    "solid a\nfacet normal 0 0 1\n outer loop\n  vertex 0 0 0\n  vertex 1 0 0\n"
    "  vertex 0 1 0\n endloop\nendfacet\nendsolid a\n";
constexpr char kToolBlock[] = "begin_toolparameter\nTOOL-7\n201,3,55.5\nend_toolparameter\n";
constexpr char kPath[] = "!StartHeader!\r\nop_num:4\r\n!EndHeader!\r\nL:1,2,3,0,0,0,10\r\n";
constexpr char kApt[] = "GOTO/1,2,3,0,0,1\r\n";
constexpr char kGCode[] = "G90\nG01 X10 Y0 Z0 F100\nG01 X20\n";
constexpr char kOtc[] = "MOVEX A=1,AC=0,SM=0,M1X,L,(1,2,3,0,0,0),S=10,H=1\n";
constexpr char kDxf[] =
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n7\n10\n0\n20\n0\n30\n0\n11\n1\n21\n2\n31\n3\n"
    "0\nENDSEC\n0\nEOF\n";

constexpr wchar_t kStlFailed[] = L"STLファイルの読み込みに失敗しました。";
constexpr wchar_t kAlreadyOpen[] = L"指定されたファイルはすでに開かれています。";

struct RecordingUi : UiSink {
  std::vector<std::wstring> warnings;
  std::vector<std::wstring> typeQuestions;  // the file names asked about
  std::optional<int> type;                  // the answer; nothing is Cancel
  int startQuestions = 0;
  std::optional<Point3> start = Point3(0.0, 0.0, 500.0);
  std::deque<std::optional<AngleFixChoice>> fixes;  // answers in order; OK (2, 1) when empty
  int fixQuestions = 0;

  void Warning(const std::wstring& text) override { warnings.push_back(text); }
  std::optional<int> ChooseFileType(const std::wstring& fileName,
                                    const std::wstring& typeList) override {
    typeQuestions.push_back(fileName);
    EXPECT_EQ(typeList, kFileTypeList);
    return type;
  }
  std::optional<Point3> AskNcStartPoint() override {
    ++startQuestions;
    return start;
  }
  std::optional<AngleFixChoice> AskAngleFix() override {
    ++fixQuestions;
    if (fixes.empty()) return AngleFixChoice{};
    auto answer = fixes.front();
    fixes.pop_front();
    return answer;
  }
};

// The pane, with the names of the model items.
struct NamingPane : test::RecordingPane {
  std::vector<std::wstring> modelNames;
  void AddModelItem(const ModelItemInfo& info, bool shown) override {
    modelNames.push_back(info.name);
    RecordingPane::AddModelItem(info, shown);
  }
};

// A document with every sink recorded, its own settings record, and the user's temporary
// folder at "<dir>/tmp".
class DocImport : public ::testing::Test {
 protected:
  DocImport() : temp_("QORM_FOLDER_TEMP", (dir_.path() / "tmp").c_str()) {
    // A private folder, as the temporary folder must be.
    std::filesystem::create_directory(dir_.path() / "tmp");
    std::filesystem::permissions(dir_.path() / "tmp", std::filesystem::perms::owner_all);
    RegisterViewerStrings();
    doc_.SetHintSink(&hints_);
    doc_.SetPaneSink(&pane_);
    doc_.SetUiSink(&ui_);
    doc_.SetKeyState(&keys_);
    doc_.SetUserSettings(&settings_);
    SetStatusSink(&status_);
    settings_.pathPath = settings_.pathSTL = settings_.pathTool = settings_.pathShape = L"-";
  }
  ~DocImport() override { SetStatusSink(nullptr); }

  std::filesystem::path Write(const std::string& name, const std::string& text) {
    return dir_.Write(name, text);
  }
  // The document as a scene and a name, read before and after an open.
  std::size_t Objects() const {
    return doc_.GetPaths().size() + doc_.GetModels().size() + doc_.GetTools().size() +
           doc_.GetShapes().size();
  }
  void Reset() {
    ui_.warnings.clear();
    ui_.typeQuestions.clear();
    hints_.hints.clear();
    pane_.calls.clear();
    status_.calls.clear();
  }

  qorm::test::TempDir dir_;
  qorm::test::ScopedEnv temp_;
  CLumivaneDoc doc_;
  test::RecordingHints hints_;
  NamingPane pane_;
  test::RecordingStatus status_;
  RecordingUi ui_;
  test::FakeKeys keys_;
  UserDefaultSettings settings_;
};

// Files the table does not know get the file-type question; the choice decides the reader,
// whatever the extension.
TEST_F(DocImport, ChoiceDecidesTheReaderForForeignExtensions) {
  struct Case {
    const char* file;
    const char* text;
    std::optional<int> choice;
    bool opened;
    std::size_t paths, models, shapes;
    std::vector<std::wstring> warnings;
  };
  const Case cases[] = {
      {"cut.cls", kApt, kKindApt, true, 1, 0, 0, {}},
      {"cut.dat", kPath, kKindPath, true, 1, 0, 0, {}},
      {"part.bin", kStl, kKindStl, true, 0, 1, 0, {}},
      {"notes.txt", "no mesh here", kKindStl, false, 0, 0, 0, {kStlFailed}},
      {"plan.drw", kDxf, kKindDxf, true, 0, 0, 1, {}},
      {"plan.qzx", kDxf, kKindCadCam, false, 0, 0, 0,
       {L"Kalvro-CAD/CAMがインストールされていません。",
        L"Kalvro-CAD/CAMファイルの読み込みに失敗しました。"}},
      {"mill.tap", kGCode, kKindNcData, true, 1, 0, 0, {}},
      {"prog.12a", kOtc, kKindOtcNachi, true, 1, 0, 0, {}},
      {"cell.zip", "PK", kKindPackage, false, 0, 0, 0, {L"KQZファイルの読み込みに失敗しました。"}},
      {"cell.zip", "PK", kKindSyncPackage, false, 0, 0, 0,
       {L"qVardファイルの読み込みに失敗しました。"}},
      {"cut.cls", kApt, std::nullopt, false, 0, 0, 0, {}},  // Cancel reads nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.choice.value_or(-1)));
    doc_.OnNewDocument();
    Reset();
    ui_.type = c.choice;
    const auto file = Write(c.file, c.text);
    EXPECT_EQ(doc_.OnOpenDocument(file), c.opened);
    EXPECT_EQ(ui_.typeQuestions, std::vector<std::wstring>{file.filename().wstring()});
    EXPECT_EQ(doc_.GetPaths().size(), c.paths);
    EXPECT_EQ(doc_.GetModels().size(), c.models);
    EXPECT_EQ(doc_.GetShapes().size(), c.shapes);
    EXPECT_EQ(ui_.warnings, c.warnings);
  }
  EXPECT_EQ(ui_.startQuestions, 1);  // only G-code asks for its start point
}

// Known extensions are read without a question, and each routine sends its hints once,
// with its status text pushed and popped.
TEST_F(DocImport, KnownExtensionsAndTheirHints) {
  struct Case {
    const char* file;
    const char* text;
    std::vector<int> hints;  // after the emptying of the open
    std::wstring status;
  };
  const Case cases[] = {
      {"part.STL", kStl, {5, 8, 15}, L"STLファイル読み込み中..."},
      {"cut.path", kPath, {4, 3, 8, 15}, L"パスファイル読み込み中..."},
      {"cut.aptsource", kApt, {4, 3, 8, 15}, L"APTファイル読み込み中..."},
      {"plan.dxf", kDxf, {7, 8, 13}, L"DXFファイル読み込み中..."},
      {"prog.123", kOtc, {4, 3, 8, 15}, L"ロボットプログラム読み込み中..."},
      {"PROG", kOtc, {4, 3, 8, 15}, L"ロボットプログラム読み込み中..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto file = Write(c.file, c.text);
    doc_.OnNewDocument();
    Reset();
    ASSERT_TRUE(doc_.OnOpenDocument(file));
    EXPECT_TRUE(ui_.typeQuestions.empty());
    EXPECT_TRUE(ui_.warnings.empty());
    EXPECT_EQ(Objects(), 1u);
    auto codes = hints_.Codes();
    const std::vector<int> emptying = {10, 2, 1, 8, 9, 12};
    ASSERT_GE(codes.size(), emptying.size());
    EXPECT_EQ(std::vector<int>(codes.begin(), codes.begin() + 6), emptying);
    EXPECT_EQ(std::vector<int>(codes.begin() + 6, codes.end()), c.hints);
    ASSERT_FALSE(status_.calls.empty());
    EXPECT_EQ(status_.calls.front(), L"push " + c.status);
    EXPECT_EQ(std::count(status_.calls.begin(), status_.calls.end(), L"pop"),
              std::count_if(status_.calls.begin(), status_.calls.end(),
                            [](const std::wstring& s) { return s.starts_with(L"push"); }));
    EXPECT_TRUE(doc_.GetBoundsBox().has_value());
  }
}

// Each path with an unusable orientation gets the angle-fix question; Cancel drops only that
// path; marks 0 and 153 never ask.
TEST_F(DocImport, AddPathObjectsAsksPerMarkedPath) {
  const auto marked = [](const std::wstring& id, int mark, int type = PathPoint::kLinear) {
    PathObject path = test::MakePath(id, 3);
    path.points[1].errorMark = mark;
    path.points[1].type = type;
    path.points[1].angles = Eigen::Vector3d(10.0, 20.0, 30.0);
    return path;
  };
  struct Case {
    const char* name;
    std::deque<std::optional<AngleFixChoice>> answers;
    bool iso;
    std::vector<std::wstring> added;
    int mark;  // the mark of P1's point 1 afterwards
    int questions;
  };
  const AngleFixChoice keep{2, 1};
  const AngleFixChoice drop{2, 0};
  const Case cases[] = {
      {"keep_mark", {keep, keep}, true, {L"P1", L"P2", L"P3"}, 153, 2},
      {"clear_mark", {drop, drop}, false, {L"P1", L"P2", L"P3"}, 0, 2},
      {"cancel_drops_one", {keep, std::nullopt}, true, {L"P1", L"P2"}, 153, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc_.OnNewDocument();
    Reset();
    ui_.fixes = c.answers;
    ui_.fixQuestions = 0;
    std::vector<PathObject> paths;
    paths.push_back(marked(L"P1", PathPoint::kUnusableOrientation));
    paths.push_back(marked(L"P2", PathPoint::kRepairedOrientation));
    // A statement's mark does not count; the marked move of P3 does.
    PathObject p3 = marked(L"P3", PathPoint::kUnusableOrientation);
    p3.points[0].errorMark = PathPoint::kUnusableOrientation;
    p3.points[0].type = PathPoint::kStatement;
    paths.push_back(p3);
    doc_.AddPathObjects(std::move(paths), c.iso);
    EXPECT_EQ(ui_.fixQuestions, c.questions);
    std::vector<std::wstring> added;
    for (const auto& held : doc_.GetPaths()) added.push_back(held.object->uuID);
    EXPECT_EQ(added, c.added);
    EXPECT_EQ(doc_.GetPaths()[0].object->points[1].errorMark, c.mark);
    // Mode 2 between two neighbours at (0, 0, 0).
    EXPECT_EQ(doc_.GetPaths()[0].object->points[1].angles, Eigen::Vector3d::Zero());
    std::vector<int> expected = {4, 3, 8};
    if (c.iso) expected.push_back(15);
    EXPECT_EQ(hints_.Codes(), expected);
    EXPECT_EQ(pane_.calls.size(), c.added.size());
  }
}

// Extruded and parametric models: their pane names, hints 5 and 8, and their own messages.
TEST_F(DocImport, ExtrudeAndParametricModels) {
  const auto extrude = qorm::test::DataFile("extrude/empty_block_short_edge.extrude");
  const auto model = qorm::test::DataFile("model/sphere_stray_height.model");
  ASSERT_EQ(doc_.AddExtrudeModel(extrude), ImportResult::kRead);
  ASSERT_EQ(doc_.AddParametricModel(model), ImportResult::kRead);
  EXPECT_EQ(pane_.modelNames, (std::vector<std::wstring>{L"Extrude Model", L"Ball"}));
  EXPECT_EQ(hints_.Codes(), (std::vector<int>{5, 8, 5, 8}));
  ASSERT_EQ(doc_.GetModels().size(), 2u);
  EXPECT_FALSE(doc_.GetModels()[1].object->facets.empty());
  EXPECT_TRUE(doc_.GetBoundsBox().has_value());
  // A file of the other kind is no model of this one.
  EXPECT_EQ(doc_.AddExtrudeModel(model), ImportResult::kFailed);
  EXPECT_EQ(doc_.AddParametricModel(Write("ball.model", "")), ImportResult::kFailed);
  EXPECT_EQ(ui_.warnings, (std::vector<std::wstring>{L"押し出しモデルの読み込みに失敗しました。",
                                                     L"モデルパラメータの読み込みに失敗しました。"}));
  EXPECT_EQ(doc_.GetModels().size(), 2u);
}

// The name tells a tool from a holder: upper-cased, "T_" tested last.
TEST_F(DocImport, ToolKindAndNumberFromTheName) {
  struct Case {
    const char* file;
    int partFlag;
    int number;
  };
  const Case cases[] = {{"T_12.stl", 1, 12}, {"H_3.stl", 0, 3},  {"t_5.stl", 1, 5},
                        {"abc.stl", 1, 0},   {"H_T_4.stl", 1, 4}, {"PART_2.stl", 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Reset();
    const auto file = Write(std::string("tools/") + c.file, std::string(kStl) + kToolBlock);
    ASSERT_EQ(doc_.AddToolFile(file), ImportResult::kRead);
    const ToolObject& tool = *doc_.GetTools().back().object;
    EXPECT_EQ(tool.partFlag, c.partFlag);
    EXPECT_EQ(tool.toolNumber, c.number);
    EXPECT_EQ(tool.assembly.ID, L"TOOL-7");
    EXPECT_EQ(hints_.Codes(), (std::vector<int>{6, 8, 13}));
  }
  EXPECT_EQ(settings_.pathTool, (dir_.path() / "tools").wstring());
  EXPECT_FALSE(doc_.GetBoundsBox().has_value());  // tools stay out of the overall bounds
}

// A tool file that cannot be read is said aloud, not dropped in silence.
TEST_F(DocImport, CorruptToolFileWarns) {
  const auto file = Write("T_1.stl", "solid broken\nendsolid\n");
  EXPECT_EQ(doc_.AddToolFile(file), ImportResult::kFailed);
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{L"工具ファイルの読み込みに失敗しました。"});
  EXPECT_TRUE(doc_.GetTools().empty());
  EXPECT_EQ(settings_.pathTool, L"-");
}

// The same file is refused the second time, also through a symbolic link; files whose names
// differ only in case are different files.
TEST_F(DocImport, RefusesAFileAlreadyInTheScene) {
  keys_.ctrl = true;
  const auto upper = Write("A.stl", kStl);
  const auto lower = Write("a.stl", kStl);
  const auto link = dir_.path() / "link.stl";
  std::filesystem::create_symlink(upper, link);
  EXPECT_TRUE(doc_.OnOpenDocument(upper));
  EXPECT_TRUE(doc_.OnOpenDocument(lower));
  EXPECT_TRUE(ui_.warnings.empty());
  for (const auto& again : {upper, link}) {
    Reset();
    EXPECT_FALSE(doc_.OnOpenDocument(again));
    EXPECT_EQ(ui_.warnings, std::vector<std::wstring>{kAlreadyOpen});
    EXPECT_TRUE(hints_.hints.empty());
  }
  EXPECT_EQ(doc_.GetModels().size(), 2u);
  EXPECT_EQ(pane_.modelNames, (std::vector<std::wstring>{L"STL File", L"STL File"}));
  // Every routine with the check refuses.
  const auto path = Write("cut.path", kPath);
  const auto tool = Write("T_1.stl", std::string(kStl) + kToolBlock);
  const auto dxf = Write("plan.dxf", kDxf);
  const auto nc = Write("mill.nc", kGCode);
  const auto otc = Write("prog.010", kOtc);
  ASSERT_EQ(doc_.ReadPathFiles(path, true), ImportResult::kRead);
  ASSERT_EQ(doc_.AddToolFile(tool), ImportResult::kRead);
  ASSERT_EQ(doc_.ImportNCDataFile(nc), ImportResult::kRead);
  ASSERT_EQ(doc_.ImportRobotProgramFile(otc, 5), ImportResult::kRead);
  ASSERT_EQ(doc_.ReadShapeFile(dxf), ImportResult::kRead);
  Reset();
  EXPECT_EQ(doc_.ReadPathFiles(path, true), ImportResult::kFailed);
  EXPECT_EQ(doc_.AddToolFile(tool), ImportResult::kFailed);
  EXPECT_EQ(doc_.ImportNCDataFile(nc), ImportResult::kFailed);
  EXPECT_EQ(doc_.ImportRobotProgramFile(otc, 5), ImportResult::kFailed);
  EXPECT_EQ(ui_.warnings, std::vector<std::wstring>(4, kAlreadyOpen));
}

// Folders are remembered from where files came, never from the temporary folder, except a
// drawing's.
TEST_F(DocImport, FolderMemorySkipsTheTemporaryFolder) {
  keys_.ctrl = true;
  const auto inTemp = [&](const std::string& name, const char* text) {
    return Write("tmp/Lumivane/1/" + name, text);
  };
  ASSERT_TRUE(doc_.OnOpenDocument(inTemp("part.stl", kStl)));
  ASSERT_TRUE(doc_.OnOpenDocument(inTemp("cut.path", kPath)));
  ASSERT_EQ(doc_.AddToolFile(inTemp("T_1.stl", (std::string(kStl) + kToolBlock).c_str())),
            ImportResult::kRead);
  EXPECT_EQ(settings_.pathSTL, L"-");
  EXPECT_EQ(settings_.pathPath, L"-");
  EXPECT_EQ(settings_.pathTool, L"-");
  ASSERT_TRUE(doc_.OnOpenDocument(inTemp("plan.dxf", kDxf)));
  EXPECT_EQ(settings_.pathShape, (dir_.path() / "tmp/Lumivane/1").wstring());

  ASSERT_TRUE(doc_.OnOpenDocument(Write("models/part.stl", kStl)));
  ASSERT_TRUE(doc_.OnOpenDocument(Write("paths/cut.path", kPath)));
  ASSERT_TRUE(doc_.OnOpenDocument(Write("drawings/plan.dxf", kDxf)));
  EXPECT_EQ(settings_.pathSTL, (dir_.path() / "models").wstring());
  EXPECT_EQ(settings_.pathPath, (dir_.path() / "paths").wstring());
  EXPECT_EQ(settings_.pathShape, (dir_.path() / "drawings").wstring());
}

// A failed open never names the document after the file. Without Ctrl what was read stays,
// untitled and unmodified; with Ctrl the name, the flag and the scene stay.
TEST_F(DocImport, FailedOpenKeepsTheFileNameAway) {
  const auto good = Write("good.stl", kStl);
  const auto corrupt = Write("corrupt.stl", "solid x\nendsolid x\n");
  const auto nc = Write("mill.nc", kGCode);
  struct Case {
    const char* name;
    bool ctrl;
    std::filesystem::path file;
    std::optional<int> choice;
    bool cancelStart;
  };
  const Case cases[] = {
      {"corrupt_stl", false, corrupt, std::nullopt, false},
      {"corrupt_stl_ctrl", true, corrupt, std::nullopt, false},
      {"refused", true, good, std::nullopt, false},
      {"cancelled_start_point", false, nc, kKindNcData, true},
      {"cancelled_start_point_ctrl", true, nc, kKindNcData, true},
      {"cancelled_file_type", false, nc, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys_.ctrl = false;
    doc_.OnNewDocument();
    ASSERT_TRUE(doc_.OnOpenDocument(good));
    doc_.SetPathName("/work/cell.kqz");
    doc_.SetModifiedFlag();
    keys_.ctrl = c.ctrl;
    ui_.type = c.choice;
    ui_.start = c.cancelStart ? std::nullopt : std::optional(Point3(0.0, 0.0, 500.0));
    EXPECT_FALSE(doc_.OnOpenDocument(c.file));
    EXPECT_EQ(doc_.GetPathName(), c.ctrl ? "/work/cell.kqz" : "");
    EXPECT_EQ(doc_.IsModified(), c.ctrl);
    EXPECT_EQ(doc_.GetModels().size(), c.ctrl ? 1u : 0u);
  }
}

}  // namespace
}  // namespace lumivane
