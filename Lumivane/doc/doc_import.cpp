// Opening files into the document: the choice of reader and one routine per kind of file.
#include <algorithm>
#include <system_error>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane_sink.h"
#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/ui_sink.h"
#include "Lumivane/doc/viewer_lifecycle.h"
#include "Lumivane/scene/formats/model_import.h"
#include "Lumivane/scene/formats/nc_data.h"
#include "Lumivane/scene/formats/path_import.h"
#include "Lumivane/scene/formats/robot_import.h"
#include "Lumivane/scene/formats/shape_files.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using Folder = UserDefaultSettings::Folder;

// Status texts (string table ids) of the routines.
enum StatusId : unsigned {
  kStatusStl = 309,
  kStatusModel = 310,
  kStatusTool = 311,
  kStatusApt = 312,
  kStatusPath = 313,
  kStatusCheckPaths = 314,
  kStatusNcData = 315,
  kStatusRobot = 316,
  kStatusShape = 331,
  kStatusDxf = 332,
};

constexpr wchar_t kAlreadyOpen[] = L"指定されたファイルはすでに開かれています。";
constexpr wchar_t kCadNotInstalled[] = L"Kalvro-CAD/CAMがインストールされていません。";

bool HasExtension(const std::filesystem::path& file, std::wstring_view extension) {
  return qorm::filesystem::Path(file).HasExtension(extension);
}

// Both package kinds count. ReadPathFiles and AddStlModel use this to take a single entry out of a
// package instead of parsing the package itself.
bool IsPackage(const std::filesystem::path& file) {
  return HasExtension(file, L"kqz") || HasExtension(file, L"qvard");
}

// True when `inner` is `outer` or lies below it, compared by path components.
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
  // Whole components are compared, so for the outer folder "/tmp/work" the file "/tmp/work/a.path"
  // is within, while "/tmp/work2/a.path" fails at "work2". A plain text prefix test would accept
  // both.
  auto o = outer.begin();
  auto i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing '/'
    // The end test comes first because the end iterator must not be read; an inner path shorter
    // than the outer one is not within it.
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

std::filesystem::path Canonical(const std::filesystem::path& file) {
  // weakly_canonical resolves links in the part of the path that exists and accepts a missing
  // tail. With the error code it does not throw on a file system error, and the path is then only
  // tidied as text.
  std::error_code error;
  std::filesystem::path result = std::filesystem::weakly_canonical(file, error);
  return error ? file.lexically_normal() : result;
}

// The number after the first `marker` in `name`, as _wtoi reads it.
int NumberAfter(const std::wstring& name, std::size_t marker) {
  // The 2 skips the marker itself, "H_" or "T_": for "T_12" with the marker at 0, the text read is
  // "12". A name that ends in the marker leaves an empty text, since the start then equals the
  // length and substr accepts that.
  return qorm::string::TextToInt(std::wstring_view(name).substr(marker + 2));
}

}  // namespace

// --- Environment ---

UserDefaultSettings& CLumivaneDoc::Settings() const {
  // The document's own settings win when they are set; otherwise the shared viewer profile is
  // used. The reference is writable, so RememberFolder changes whichever of the two is in force.
  return userSettings_ ? *userSettings_ : GetViewerProfile().user;
}

// Without a key source Ctrl counts as not pressed, so an open replaces the document.
bool CLumivaneDoc::IsCtrlDown() const { return keys_ && keys_->IsCtrlDown(); }

void CLumivaneDoc::Warn(const std::wstring& text) const {
  // Without a sink the text is dropped, so callers must also report the failure through their
  // result.
  if (uiSink_) uiSink_->Warning(text);
}

// Readers call this before they change anything, and turn true into kFailed. The warning is
// already given here, so they add none of their own.
bool CLumivaneDoc::RefuseOpenFile(const std::filesystem::path& file) const {
  if (!IsFileOpen(file)) return false;
  Warn(kAlreadyOpen);
  return true;
}

bool CLumivaneDoc::InTempFolder(const std::filesystem::path& file) const {
  const std::filesystem::path temp = qorm::filesystem::Path::GetTempDirectory().ToFsPath();
  // The test for an empty folder is needed because IsWithin has no components to compare in an
  // empty outer path and would answer true. Both sides go through Canonical so that a temporary
  // folder reached through a link still matches.
  return !temp.empty() && IsWithin(Canonical(file), Canonical(temp));
}

void CLumivaneDoc::RememberFolder(Folder which, const std::filesystem::path& file,
                                  bool evenInTemp) const {
  // Entries unpacked from a package can lie in the temporary folder, and a remembered folder there
  // would soon be gone. evenInTemp lifts this for callers that want the folder anyway.
  if (file.empty() || (!evenInTemp && InTempFolder(file))) return;
  Settings().SetFolder(which, qorm::filesystem::PathToWide(file.parent_path()));
}

// --- Open ---

bool CLumivaneDoc::OnOpenDocument(const std::filesystem::path& file) {
  // The key is read once: a question on the way must not change what a failure does.
  const bool adding = IsCtrlDown();
  // UnpackPackage reads this flag: when adding it looks for a package already in the scene,
  // otherwise it deletes the folders of the earlier packages. It must therefore be set before a
  // reader runs.
  openAdding_ = adding;
  if (!adding) {
    // The old content goes before the new file is tried, so a failed open does not bring it back.
    // The save question has to be settled before this call, as OpenDocumentFile does.
    DeleteContents();
    ResetTree();
    modified_ = false;
  }
  // This value stands when there is no sink to ask or the user leaves the file type question, and
  // it takes the same way out as a failure.
  ImportResult result = ImportResult::kCancelled;
  if (const auto kind = PathFileKindForExtension(file)) {
    switch (*kind) {
      case kKindPackage: result = OpenPackage(file); break;
      case kKindStl: result = AddStlModel(file, true); break;
      case kKindSyncPackage: result = OpenSyncPackage(file); break;
      case kKindPath:
      case kKindApt: result = ReadPathFiles(file, true); break;
      case kKindDxf:
      // No kind is passed, so ReadShapeFile goes by the extension. This matters for "vzq", whose
      // reader is chosen only that way; passing kKindCadCam would send the file to the CAD
      // program.
      case kKindCadCam: result = ReadShapeFile(file); break;
      default: result = ImportFileAsKind(file, *kind); break;  // the robot programs
    }
  } else if (uiSink_) {
    if (const auto choice =
            uiSink_->ChooseFileType(qorm::filesystem::PathToWide(file.filename()), kFileTypeList)) {
      // The extension was not recognised, so the chosen kind is handed on and decides the reader.
      result = ImportFileAsKind(file, *choice);
    }
  }
  if (result == ImportResult::kRead) return true;
  // A failed open never names the document after the file; without Ctrl what was read stays
  // untitled and unmodified, so Save asks for a name instead of overwriting the file.
  if (!adding) {
    pathName_.clear();
    modified_ = false;
  }
  return false;
}

// The given kind overrules the extension for path and shape files. A kind that no case or range
// covers gives kCancelled without a warning, which OnOpenDocument treats as not opened.
ImportResult CLumivaneDoc::ImportFileAsKind(const std::filesystem::path& file, int kind) {
  switch (kind) {
    case kKindPackage: return OpenPackage(file);
    case kKindStl: return AddStlModel(file, true);
    case kKindSyncPackage: return OpenSyncPackage(file);
    case kKindPath:
    case kKindApt: return ReadPathFiles(file, true, kind);
    case kKindDxf:
    case kKindCadCam: return ReadShapeFile(file, kind);
    case kKindNcData: return ImportNCDataFile(file);
    default: break;
  }
  if (kind >= kKindKukaSrc && kind <= kKindDenso) {
    // The robot kinds are mapped by their distance from the first one: kKindKukaSrc + 2 becomes
    // kRobotKukaKrl + 2. Both enumerations must keep the same order without gaps, or a file goes
    // to the wrong robot's reader.
    return ImportRobotProgramFile(file, kind - kKindKukaSrc + kRobotKukaKrl);
  }
  return ImportResult::kCancelled;
}

// --- Paths ---

ImportResult CLumivaneDoc::ReadPathFiles(const std::filesystem::path& file, bool iso,
                                         std::optional<int> kind) {
  if (RefuseOpenFile(file)) return ImportResult::kFailed;
  // A kind from the caller skips both the package test and the extension test. Without one, a file
  // with an unknown extension ends as kRead, with no warning and no change to the scene.
  if (!kind) {
    // Of a package only its combined path file is read.
    if (IsPackage(file)) return ReadPackageEntryPaths(file, iso);
    if (HasExtension(file, L"apt") || HasExtension(file, L"aptsource")) {
      kind = kKindApt;
    } else if (HasExtension(file, L"path")) {
      kind = kKindPath;
    } else {
      return ImportResult::kRead;  // nothing to read
    }
  }
  const bool apt = *kind == kKindApt;
  CStatusBarMessage status(apt ? kStatusApt : kStatusPath);
  PathImportOptions options;
  options.settings = Settings().SceneSettings();
  std::vector<PathObject> paths;
  if (ImportPathsByKind(file, *kind, options, paths) != PathImportResult::kRead) {
    // This only picks the warning text. The stem is compared in lower case, so "Velmora.path" also
    // gets the message for the combined file.
    const bool package = qorm::string::ToLower(qorm::filesystem::Path(file).GetStem()) == L"velmora";
    Warn(apt       ? L"APTファイルの読み込みに失敗しました。"
         : package ? L"velmora.pathファイルの読み込みに失敗しました。"
                   : L"pathファイルの読み込みに失敗しました。");
    return ImportResult::kFailed;
  }
  AddPathObjects(std::move(paths), iso);
  return ImportResult::kRead;
}

// Common end of the path, NC data, robot and package entry readers. Paths are repaired and stored
// one by one, while the bounds and the views are brought up to date once, after the last path.
void CLumivaneDoc::AddPathObjects(std::vector<PathObject> paths, bool iso) {
  CStatusBarMessage status(kStatusCheckPaths);
  const auto unusable = [](const PathObject& path) {
    return std::any_of(path.points.begin(), path.points.end(), [](const PathPoint& p) {
      // The range test relies on the order of the point types from kRapid to kArcEnd. A marked
      // point of a type outside that range does not make the path unusable.
      return p.type >= PathPoint::kRapid && p.type <= PathPoint::kArcEnd &&
             p.errorMark == PathPoint::kUnusableOrientation;
    });
  };
  for (PathObject& path : paths) {
    bool dropped = false;
    // A repair clears every mark 1, so one round is enough; the bound only guards against a
    // repair that leaves marks behind.
    for (int round = 0; round < 2 && unusable(path); ++round) {
      // Without a sink the default choice is applied, so reading works with nobody to ask.
      const std::optional<AngleFixChoice> choice =
          uiSink_ ? uiSink_->AskAngleFix() : std::optional<AngleFixChoice>(AngleFixChoice{});
      // Refusing the repair drops this path alone; the loop goes on with the next one, and the
      // readers still return kRead.
      if (!choice) {
        dropped = true;
        break;
      }
      path.FixErrorAngles(choice->fixType, choice->keepFixedMark != 0);
    }
    if (dropped) continue;
    // The object has been moved into the document, so from here on only stored may be read, not
    // path.
    const PathObject& stored = AppendPath(std::move(path));
    InsertPathItem(MakePathItemInfo(stored), true);
    RememberFolder(Folder::kPath, stored.filePath);
  }
  CalcBoundsBox();
  for (const int code : {4, 3, 8}) UpdateViewsWithHint(code);
  // Hint 15 is sent only on request. OpenPackage passes false for the files of "PATHS", and
  // FinishPackage then sends the hint once for the whole package.
  if (iso) UpdateViewsWithHint(15);
}

ImportResult CLumivaneDoc::ImportNCDataFile(const std::filesystem::path& file) {
  if (RefuseOpenFile(file)) return ImportResult::kFailed;
  CStatusBarMessage status(kStatusNcData);
  // The start point is asked for before the file is read, so a refusal costs nothing and ends as
  // kCancelled without a warning. Without a sink the start is (0, 0, 500).
  const std::optional<qorm::math::Point3> start =
      uiSink_ ? uiSink_->AskNcStartPoint() : std::optional(qorm::math::Point3(0.0, 0.0, 500.0));
  if (!start) return ImportResult::kCancelled;
  std::vector<PathObject> paths;
  if (ImportNCData(paths, file, *start, Settings().SceneSettings()) != 0) {
    Warn(L"NCデータファイルの読み込みに失敗しました。");
    return ImportResult::kFailed;
  }
  AddPathObjects(std::move(paths), true);
  return ImportResult::kRead;
}

// Here kind is the robot number that ImportFileAsKind has worked out, not the file kind from the
// type list.
ImportResult CLumivaneDoc::ImportRobotProgramFile(const std::filesystem::path& file, int kind) {
  if (RefuseOpenFile(file)) return ImportResult::kFailed;
  CStatusBarMessage status(kStatusRobot);
  PathImportOptions options;
  options.settings = Settings().SceneSettings();
  std::vector<PathObject> paths;
  if (ImportRobotProgram(file, kind, options, paths) != 0) {
    Warn(std::wstring(kRobotImportFailedMessage));
    return ImportResult::kFailed;
  }
  AddPathObjects(std::move(paths), true);
  return ImportResult::kRead;
}

// --- Models and tools ---

ImportResult CLumivaneDoc::AddStlModel(const std::filesystem::path& file, bool iso) {
  if (RefuseOpenFile(file)) return ImportResult::kFailed;
  // Of a package only its part model is read.
  if (IsPackage(file)) return ReadPackageEntryModel(file, iso);
  CStatusBarMessage status(kStatusStl);
  // Every other file is read as STL, whatever its extension: the user chose STL for it.
  ModelObject model;
  if (model.ReadSTL(file, false) != 0) {
    Warn(L"STLファイルの読み込みに失敗しました。");
    return ImportResult::kFailed;
  }
  RememberFolder(Folder::kSTL, file);
  AddStlModelObject(std::move(model), iso);
  return ImportResult::kRead;
}

// Shared by AddStlModel and ReadPackageEntryModel. The pane shows the fixed text "STL File", which
// replaces the name from MakeModelItemInfo.
void CLumivaneDoc::AddStlModelObject(ModelObject model, bool iso) {
  const ModelObject& stored = AppendModel(std::move(model));
  ModelItemInfo info = MakeModelItemInfo(stored);
  info.name = L"STL File";
  AddModelItem(info, true);
  CalcBoundsBox();
  for (const int code : {5, 8}) UpdateViewsWithHint(code);
  if (iso) UpdateViewsWithHint(15);
}

namespace {

// Reads a ".extrude" or ".model" file (by `extension`, which the file must have) into `model`
// with its bounds; false when it cannot be read.
bool ReadBuiltModel(const std::filesystem::path& file, std::wstring_view extension,
                    const ViewerSettings& settings, ModelObject& model) {
  // The extension is tested first, so a file of the other kind is refused before the importer
  // runs: AddExtrudeModel does not take a ".model" file, nor AddParametricModel an ".extrude" one.
  if (!HasExtension(file, extension) ||
      ImportModelByExtension(file, settings, model) != ModelImportResult::kRead) {
    return false;
  }
  model.CalcBoundsBox();
  return true;
}

}  // namespace

ImportResult CLumivaneDoc::AddExtrudeModel(const std::filesystem::path& file) {
  CStatusBarMessage status(kStatusModel);
  ModelObject model;
  if (!ReadBuiltModel(file, L"extrude", Settings().SceneSettings(), model)) {
    Warn(L"押し出しモデルの読み込みに失敗しました。");
    return ImportResult::kFailed;
  }
  AddBuiltModel(std::move(model), L"Extrude Model");
  return ImportResult::kRead;
}

ImportResult CLumivaneDoc::AddParametricModel(const std::filesystem::path& file) {
  CStatusBarMessage status(kStatusModel);
  ModelObject model;
  if (!ReadBuiltModel(file, L"model", Settings().SceneSettings(), model)) {
    Warn(L"モデルパラメータの読み込みに失敗しました。");
    return ImportResult::kFailed;
  }
  // The name is copied before the move, because a reference to model.name would afterwards show a
  // string that has been moved from.
  const std::wstring name = model.name;
  AddBuiltModel(std::move(model), name);
  return ImportResult::kRead;
}

// Differs from AddStlModelObject in taking the pane name from the caller and in not sending hint
// 15, so it leaves that update to its caller.
void CLumivaneDoc::AddBuiltModel(ModelObject model, const std::wstring& paneName) {
  const ModelObject& stored = AppendModel(std::move(model));
  ModelItemInfo info = MakeModelItemInfo(stored);
  info.name = paneName;
  AddModelItem(info, true);
  CalcBoundsBox();
  for (const int code : {5, 8}) UpdateViewsWithHint(code);
}

ImportResult CLumivaneDoc::AddToolFile(const std::filesystem::path& file) {
  if (RefuseOpenFile(file)) return ImportResult::kFailed;
  CStatusBarMessage status(kStatusTool);
  ToolObject tool;
  if (tool.ReadToolFile(file) != 0) {
    // Said aloud: a tool dropped in silence would be missing from the next save.
    Warn(L"工具ファイルの読み込みに失敗しました。");
    return ImportResult::kFailed;
  }
  // The name tells the kind and number; "T_" is tested last and wins.
  const std::wstring name = qorm::string::ToUpper(qorm::filesystem::Path(file).GetStem());
  if (const std::size_t at = name.find(L"H_"); at != std::wstring::npos) {
    tool.partFlag = 0;
    tool.toolNumber = NumberAfter(name, at);
  }
  if (const std::size_t at = name.find(L"T_"); at != std::wstring::npos) {
    tool.partFlag = 1;
    tool.toolNumber = NumberAfter(name, at);
  }
  const ToolObject& stored = AppendTool(std::move(tool));
  AddToolItem(MakeToolItemInfo(stored), true);
  RememberFolder(Folder::kTool, file);
  for (const int code : {6, 8, 13}) UpdateViewsWithHint(code);
  return ImportResult::kRead;
}

// --- Shapes ---

ImportResult CLumivaneDoc::ReadShapeFile(const std::filesystem::path& file,
                                         std::optional<int> kind) {
  if (RefuseOpenFile(file)) return ImportResult::kFailed;
  enum class Reader { kNone, kCadCam, kVzq, kDxf } reader = Reader::kNone;
  // An empty kind equals neither constant, so the extension tests below are reached only when the
  // caller gave no kind or one other than these two.
  if (kind == kKindCadCam) {
    reader = Reader::kCadCam;
  } else if (kind == kKindDxf) {
    reader = Reader::kDxf;
  } else if (HasExtension(file, L"qzw") || HasExtension(file, L"qv2") ||
             HasExtension(file, L"qv7")) {
    reader = Reader::kCadCam;
  } else if (HasExtension(file, L"vzq")) {
    reader = Reader::kVzq;
  } else if (HasExtension(file, L"dxf")) {
    reader = Reader::kDxf;
  }
  if (reader == Reader::kNone) {
    // No layers are added, but the entities are still renumbered and the views updated. The result
    // is kRead, so such an entry in "SHAPES" does not make a package fail.
    AddShapeObjects({});
    return ImportResult::kRead;
  }
  std::vector<ShapeObject> layers;
  {
    // The block around this ends the message before AddShapeObjects puts up its own.
    CStatusBarMessage status(reader == Reader::kDxf ? kStatusDxf : kStatusShape);
    switch (reader) {
      case Reader::kCadCam: {
        const int result = ConvertDxfWithCadProgram(file, layers);
        // The missing program is named in a warning of its own; the general warning below follows
        // for any result other than 0.
        if (result == kCadProgramNotInstalled) Warn(kCadNotInstalled);
        if (result != 0) {
          Warn(L"Kalvro-CAD/CAMファイルの読み込みに失敗しました。");
          return ImportResult::kFailed;
        }
        break;
      }
      case Reader::kVzq:
        if (ReadVzqFile(file, layers) != 0) {
          Warn(L"VZQファイルの読み込みに失敗しました。");
          return ImportResult::kFailed;
        }
        break;
      default:
        if (ReadDxfAsShapes(file, layers) != 0) {
          Warn(L"DXFファイルの読み込みに失敗しました。");
          return ImportResult::kFailed;
        }
        break;
    }
  }
  // The drawing's folder is remembered even in the temporary folder.
  RememberFolder(Folder::kShape, file, true);
  AddShapeObjects(std::move(layers));
  return ImportResult::kRead;
}

void CLumivaneDoc::AddShapeObjects(std::vector<ShapeObject> layers) {
  CStatusBarMessage status(kStatusShape);
  for (ShapeObject& layer : layers) {
    const ShapeObject& stored = AppendShape(std::move(layer));
    AddShapeLayerItem(MakeShapeItemInfo(stored), true);
    // For a drawing in the temporary folder this call does nothing, and the folder that
    // ReadShapeFile stored stays.
    RememberFolder(Folder::kShape, stored.file);
  }
  // Numbering has to wait until the last layer is appended, because pickMap_ holds layer indexes
  // and entity positions across all layers.
  RenumberShapeEntities();
  CalcBoundsBox();
  for (const int code : {7, 8, 13}) UpdateViewsWithHint(code);
}

}  // namespace lumivane
