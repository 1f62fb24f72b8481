// The viewer's single document: the scene's object lists, histories, pick numbers and visibility.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Lumivane/doc/chain_search.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/shape_object.h"
#include "Lumivane/scene/tool_object.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/math/bounds_box.h"
#include "libQorm/math/poly3.h"

namespace lumivane {

class EditorHost;
class HintSink;
class KeyState;
class PaneSink;
class UiSink;
struct VW_HINT;
struct PathItemInfo;
struct ModelItemInfo;
struct ToolItemInfo;
struct ShapeItemInfo;

// A new number from the process-wide revision counter (never 0, never repeated).
std::uint64_t NextObjectRevision();

// One object of a list. Objects are shared between the lists and the history snapshots and
// are never changed while shared: the document's edit access copies a shared object first.
// `revision` is new for every object made, copied or handed out for an edit, so a view may
// key what it builds from an object by it.
template <class T>
struct DocObject {
  std::shared_ptr<const T> object;
  std::uint64_t revision = 0;
};

template <class T>
using ObjectList = std::vector<DocObject<T>>;

// The four object lists of a scene.
struct SceneLists {
  ObjectList<PathObject> paths;
  ObjectList<ModelObject> models;
  ObjectList<ToolObject> tools;
  ObjectList<ShapeObject> shapes;
};

// What the caller of a history step records beside the scene: one pointer-sized value and the
// point editor's selected point indices.
struct SelectionRecord {
  std::intptr_t value = 0;
  std::vector<int> indices;
};

// One entry of the undo or redo history: the selection record and the four lists. The
// lists share their objects with the document and the other snapshots.
struct Snapshot {
  SelectionRecord selection;
  SceneLists lists;
};

// How an import routine ended: read (also when the user dropped a path at the angle-fix
// question), failed (a warning was shown or the file refused), or cancelled at a question.
enum class ImportResult { kRead, kFailed, kCancelled };

// The file-type list of the open dialog, in the order of PathFileKind.
inline constexpr wchar_t kFileTypeList[] =
    L"Torvek VELMORA Files (kqz);STL Files;VELMORA sync package Files;VELMORA Path Files;"
    L"APT Files;DXF Files;Kalvro-CAD/CAM Files;NC Data Files;Kuka SRC Files;Kuka CNC Files;"
    L"Fanuc LS Files;Yaskawa JBI Files;OTC/NACHI Files;Kawasaki Files;ABB Files;DENSO Files";

// Progress of a long open or save: bytes or steps done and in all; false cancels the work.
using ProgressCallback = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// A shape entity found by its pick number: the layer and the entity, or both null.
using PickResult = std::pair<const ShapeObject*, const ShapeBase*>;

// Rules for holders of what the document hands out:
// - a pointer from a lookup or from edit access is valid until the lists next change (an
//   append, a deletion, an edit access, an undo or redo, a renumbering); whoever keeps an
//   object for longer keeps its uuID;
// - shape entities have no uuID: they are kept by pick number and resolved by LookupPickId.
class CLumivaneDoc {
 public:
  // Pick numbers of shape entities start here.
  static constexpr int kFirstPickId = 50001;
  // Each history keeps at most this many snapshots.
  static constexpr std::size_t kMaxHistory = 30;

  CLumivaneDoc();
  ~CLumivaneDoc();
  CLumivaneDoc(const CLumivaneDoc&) = delete;
  CLumivaneDoc& operator=(const CLumivaneDoc&) = delete;

  // --- Outbound interfaces. None installed is the state before the main frame exists.
  void SetHintSink(HintSink* sink) { hintSink_ = sink; }
  void SetPaneSink(PaneSink* sink) { paneSink_ = sink; }
  void SetEditorHost(EditorHost* host) { editorHost_ = host; }
  void SetUiSink(UiSink* sink) { uiSink_ = sink; }
  PaneSink* GetPaneSink() const { return paneSink_; }
  // --- Inbound environment of the import. None installed: Ctrl is up and the settings are
  // the viewer's records.
  void SetKeyState(const KeyState* keys) { keys_ = keys; }
  void SetUserSettings(UserDefaultSettings* settings) { userSettings_ = settings; }

  // --- Framework operations.
  // Asks the point editor to close, empties the lists and attached files, forgets the bounds,
  // the pick map and both histories, sends hints 10, 2, 1, 8, 9 and 12, clears the modified
  // flag.
  void DeleteContents();
  // DeleteContents, no path name, then the object tree reset to its roots. Returns true.
  bool OnNewDocument();
  // Destroys the point editor, then DeleteContents.
  void OnCloseDocument();

  bool IsModified() const { return modified_; }
  void SetModifiedFlag(bool modified = true) { modified_ = modified; }
  const std::filesystem::path& GetPathName() const { return pathName_; }
  void SetPathName(const std::filesystem::path& path) { pathName_ = path; }

  // Sends one hint (the reserved value is always 0); nothing when no hint sink is installed.
  void UpdateViewsWithHint(int code, std::intptr_t object = 0, int unused = 0,
                           const std::wstring& text = {});
  // Sends a hint built by the caller (the point editor's code 16 with its position).
  void UpdateViewsWithHint(const VW_HINT& hint);

  // --- Reading the lists.
  const SceneLists& GetLists() const { return lists_; }
  const ObjectList<PathObject>& GetPaths() const { return lists_.paths; }
  const ObjectList<ModelObject>& GetModels() const { return lists_.models; }
  const ObjectList<ToolObject>& GetTools() const { return lists_.tools; }
  const ObjectList<ShapeObject>& GetShapes() const { return lists_.shapes; }
  std::vector<qorm::filesystem::Path>& AttachedFiles() { return attachedFiles_; }
  const std::vector<qorm::filesystem::Path>& AttachedFiles() const { return attachedFiles_; }

  // Lookups by uuID: exact, case-sensitive, the first match in list order; null when none.
  const PathObject* FindPathById(const std::wstring& uuID) const;
  const ModelObject* FindModelById(const std::wstring& uuID) const;
  const ToolObject* FindToolById(const std::wstring& uuID) const;
  const ShapeObject* FindShapeById(const std::wstring& uuID) const;
  // The revision of the object `uuID` (first match over paths, models, tools, shapes); 0
  // when none.
  std::uint64_t GetRevision(const std::wstring& uuID) const;
  // The first layer whose first entity has layer number `layer`; empty layers are passed
  // over; null when none.
  const ShapeObject* FindShapeByTag(int layer) const;
  // True when an object of any list was read from the same file as `file`: the same device
  // and inode when both exist, else equal weakly canonical paths. Case matters.
  bool IsFileOpen(const std::filesystem::path& file) const;
  // True when there is no path, no model and no tool (shapes do not count).
  bool IsEmpty() const;
  std::optional<qorm::math::BoundsBox> GetBoundsBox() const { return bounds_; }
  // The layer and entity that carry pick number `pickId`, or (null, null).
  PickResult LookupPickId(int pickId) const;

  // --- Edit access: the object `uuID` (first match) ready to be changed, copied first when
  // a snapshot shares it; null when none. Every call gives the object a new revision.
  PathObject* EditPath(const std::wstring& uuID);
  ModelObject* EditModel(const std::wstring& uuID);
  ToolObject* EditTool(const std::wstring& uuID);
  ShapeObject* EditShape(const std::wstring& uuID);

  // --- Adding and removing objects. The append functions take the object as it is (its
  // uuID included) and return it as stored.
  const PathObject& AppendPath(PathObject path);
  const ModelObject& AppendModel(ModelObject model);
  const ToolObject& AppendTool(ToolObject tool);
  const ShapeObject& AppendShape(ShapeObject shape);
  // Removes the first object with `uuID`, searching paths, models, tools, then shapes: 0, or
  // 1 when none has it. No hint, no pane change, no history, modified flag untouched.
  int DeleteObjectById(const std::wstring& uuID);
  // A new path (reset, named `name`, new uuID, bounds ±100) appended with a shown pane item.
  // No hint; the modified flag is untouched. Returns the uuID.
  std::wstring CreatePathObject(const std::wstring& name);
  // The same for a new empty shape layer.
  std::wstring CreateShapeObject(const std::wstring& name);

  // The overall bounds from every model, path and shape layer (tools do not count; empty
  // boxes are passed over). Returns 0 and keeps the stored bounds when there is nothing to
  // bound, else stores them and returns 1.
  int CalcBoundsBox();

  // --- Pick numbers.
  // Numbers every entity of every layer from 50001 in list order and rebuilds the pick map.
  // A layer is taken for editing only when one of its numbers changes.
  void RenumberShapeEntities();
  // Removes (first match) the entity with `pickId` from its layer: 0, or 1 when the number
  // is unknown. Nothing is renumbered.
  int DeleteShapeEntityByPickId(int pickId);
  // Raised whenever shape entities may have been replaced, removed or renumbered (an edit
  // access to a layer, a layer's removal, undo, redo, emptying the document): pick numbers
  // taken in an older generation may name another entity or none.
  std::uint64_t ShapeGeneration() const { return shapeGeneration_; }

  // --- Histories.
  // Appends a snapshot of the scene (dropping the oldest beyond 30); with `clearRedo` empties
  // the redo history; sets the modified flag.
  void PushUndoState(const SelectionRecord& selection, bool clearRedo = true);
  void PushRedoState(const SelectionRecord& selection);
  void ClearRedo() { redo_.clear(); }
  // Restores the newest snapshot, first pushing the current scene onto the other history;
  // renumbers, hands the snapshot's indices to the point editor and sets the modified flag.
  // Nothing on an empty history. No hint and no pane change: the callers do both.
  void Undo();
  void Redo();
  const std::vector<Snapshot>& GetUndoHistory() const { return undo_; }
  const std::vector<Snapshot>& GetRedoHistory() const { return redo_; }

  // --- Object tree and visibility. The document keeps each object's check state (-1 no
  // box, 0, 1) and forwards every tree change to the pane when one is installed.
  void ResetTree();
  void InsertPathItem(const PathItemInfo& info, bool shown);
  void AddModelItem(const ModelItemInfo& info, bool shown);
  void AddToolItem(const ToolItemInfo& info, bool shown);  // state -1 whatever `shown` says
  void AddShapeLayerItem(const ShapeItemInfo& info, bool shown);
  void DeleteItem(const std::wstring& uuID);
  // Sets the check state of an existing entry with a box (the pane's check changes); false
  // when `uuID` has no entry, the entry has no box, or `state` is not 0 or 1.
  bool SetItemChecked(const std::wstring& uuID, int state);
  // True when `uuID` has no entry or its state is 1.
  bool IsItemChecked(const std::wstring& uuID) const;
  // The entry's state, or nullopt when there is none.
  std::optional<int> GetItemCheckState(const std::wstring& uuID) const;
  // Resets the tree and inserts every object again in list order with its shown state.
  void RebuildObjectTree();
  // Swaps the object with its predecessor (step -1) or successor (step 1) in its list.
  // Returns the list that changed (0 paths, 1 models, 2 tools), -1 when nothing moved.
  int MoveObjectInList(const std::wstring& uuID, int step);
  // Rewrites the pane texts of the given path and layer (either may be null).
  void RefreshItems(const PathObject* path, const ShapeObject* shape);

  // --- Chain search over line and arc entities (see chain_search.h).
  // The contour through the entities connected to `start`, growing from its end; `entities`
  // receives the chained entities in order (valid until the lists change). Returns 0.
  int FindChain(const ShapeBase& start, qorm::math::Poly3& contour,
                std::vector<const ShapeBase*>& entities) const;
  // One step of the search: the number of candidates found (0 or 1).
  int FindConnectingEntity(FindChainParam& param) const;

  // --- File import (doc_import.cpp). Each routine refuses a file already in the scene, reads
  // it while its status text is shown, warns once on failure, appends only after a
  // successful read, remembers the folder and sends its hints. `iso` adds hint 15.
  //
  // Opens `file`: without Ctrl the scene is emptied first, with Ctrl the file is added. The
  // reader comes from the extension, else from the file-type question. True when the file
  // was read; a failed open without Ctrl leaves what was read untitled and unmodified, with
  // Ctrl the name and the modified flag stay.
  bool OnOpenDocument(const std::filesystem::path& file);
  // Runs the reader of file-type entry `kind` (0 to 15) on `file`, whatever its extension.
  ImportResult ImportFileAsKind(const std::filesystem::path& file, int kind);
  // Path, APT and combined package path files; `kind` forces the path (3) or APT (4) reader.
  ImportResult ReadPathFiles(const std::filesystem::path& file, bool iso,
                             std::optional<int> kind = std::nullopt);
  // The common tail of every path import: the angle-fix question for each path with an
  // unusable orientation (Cancel drops that path), then the paths, bounds and hints 4, 3, 8.
  void AddPathObjects(std::vector<PathObject> paths, bool iso);
  ImportResult ImportNCDataFile(const std::filesystem::path& file);
  ImportResult ImportRobotProgramFile(const std::filesystem::path& file, int kind);
  ImportResult AddStlModel(const std::filesystem::path& file, bool iso);
  ImportResult AddExtrudeModel(const std::filesystem::path& file);
  ImportResult AddParametricModel(const std::filesystem::path& file);
  // A tool or holder STL with its parameter block; the kind and number come from the name.
  ImportResult AddToolFile(const std::filesystem::path& file);
  // DXF, .vzq and the CAD/CAM program's drawings by extension; `kind` 5 forces the DXF reader
  // and 6 the CAD/CAM route for another extension.
  ImportResult ReadShapeFile(const std::filesystem::path& file,
                             std::optional<int> kind = std::nullopt);
  void AddShapeObjects(std::vector<ShapeObject> layers);
  // --- Packages (doc_package.cpp). Each open extracts into a new folder below the temporary
  // root; the folders of earlier opens are removed by the next open without Ctrl. A package
  // whose objects are in the scene is refused when it is added again with Ctrl. A refused
  // archive, a failed extraction or an object that cannot be read fails the open (what was
  // read stays); a cancelled extraction fails without a warning.
  ImportResult OpenPackage(const std::filesystem::path& file);
  ImportResult OpenSyncPackage(const std::filesystem::path& file);

  // --- Saving and exports (doc_save.cpp).
  // The folder below which packages are unpacked and saves are prepared; empty means the
  // instance's ViewerTempRoot() (or the user's temporary folder without one).
  void SetTempRoot(std::filesystem::path root) { tempRoot_ = std::move(root); }
  // The progress of big opens and saves (the wait dialog's); none installed never cancels.
  void SetProgress(ProgressCallback progress) { progress_ = std::move(progress); }
  // Writes the scene as a package to `target`. Every file goes to a new work folder first,
  // then into a temporary archive beside the target's real file, which replaces the target
  // only when everything was written. On any failure (not on a cancel) one warning, the
  // previous package is left as it was, the modified flag stays and false is returned.
  bool OnSaveDocument(const std::filesystem::path& target);
  // The save routes: `path` null is Save As. A "$$sync" document, an untitled one and one
  // whose extension is neither kqz nor qvard ask for a name (starting in "pathDefault");
  // then OnSaveDocument, and with `replace` the document takes the new name.
  bool DoSave(const std::filesystem::path* path, bool replace = true);
  // The export of one path (plain path file or CSV) or model (ASCII STL) through a save
  // dialog; tools and shape layers are not exported. A failed write warns. Returns 0.
  int ExportObject(const std::wstring& uuID);
  // All models' facets in document order as one ASCII STL solid through a save dialog.
  int ExportMergedModelsStl();
  // The deflate level of saved packages (chosen by measurement; the benchmark sets others).
  static constexpr int kDeflateLevel = 1;
  void SetDeflateLevel(int level) { deflateLevel_ = level; }

  // --- Path-point editor.
  // Destroys an open editor and opens one on path `uuID`: the host's result, 0 when no host.
  int OpenPathPointEditor(const std::wstring& uuID);
  void DestroyPathPointEditor();
  void ClosePathPointEditDialog();
  // True when the program can open a path-point editor (an editor host is installed).
  bool HasPathPointEditorHost() const { return editorHost_ != nullptr; }
  // When an editor is open and visible, selects `indices` in it afresh.
  void RefreshPathPointEditor(const std::vector<int>& indices);

 private:
  // Where a pick number pointed when the entities were numbered.
  struct PickPosition {
    std::size_t layer = 0;
    std::size_t entity = 0;
  };

  ShapeObject* EditShapeAt(std::size_t index);
  // The first layer position and entity with `pickId` by a full scan.
  std::optional<std::pair<std::size_t, const ShapeBase*>> ScanPickId(int pickId) const;
  std::optional<std::size_t> PickLayerIndex(int pickId) const;
  void SetCheckEntry(const std::wstring& uuID, int state);
  // Import helpers (doc_import.cpp).
  UserDefaultSettings& Settings() const;
  bool IsCtrlDown() const;
  void Warn(const std::wstring& text) const;
  // The refusal of a file already in the scene: true (after the warning) when refused.
  bool RefuseOpenFile(const std::filesystem::path& file) const;
  // Stores the folder of `file` as setting `which` unless it lies in the user's temporary
  // folder, where packages are unpacked.
  void RememberFolder(UserDefaultSettings::Folder which, const std::filesystem::path& file, bool evenInTemp = false) const;
  bool InTempFolder(const std::filesystem::path& file) const;
  // Package helpers (doc_package.cpp, doc_save.cpp).
  std::filesystem::path TempRoot() const;
  // A new private folder below the temporary root named `prefix` and six random characters;
  // empty when it cannot be made.
  std::filesystem::path MakeWorkFolder(const char* prefix) const;
  // The shared start of both package opens: the refusal, the extraction into a new folder;
  // the folder the package was unpacked into, or nothing after a warning.
  std::optional<std::filesystem::path> UnpackPackage(const std::filesystem::path& file,
                                                     bool sync, bool& failed);
  // The common end of both package opens: the tools (and with `shapes` the shape layers),
  // then the attached files, the bounds and hints 2, 8, 15, 12. kFailed when `failed` or a
  // read failed.
  ImportResult FinishPackage(const std::filesystem::path& folder, bool shapes, bool failed);
  // The single-entry reads of "velmora.path" and "part.stl" of a package.
  ImportResult ReadPackageEntryPaths(const std::filesystem::path& file, bool iso);
  ImportResult ReadPackageEntryModel(const std::filesystem::path& file, bool iso);
  bool Progress(std::uint64_t done, std::uint64_t total) const {
    return !progress_ || progress_(done, total);
  }
  // Appends a model read from an STL file with its pane item, then the bounds and hints 5, 8
  // (and 15 with `iso`).
  void AddStlModelObject(ModelObject model, bool iso);
  // Appends a model read from a ".extrude" or ".model" file with its pane item, then the
  // bounds and hints 5 and 8.
  void AddBuiltModel(ModelObject model, const std::wstring& paneName);

  SceneLists lists_;
  std::vector<qorm::filesystem::Path> attachedFiles_;
  std::optional<qorm::math::BoundsBox> bounds_;
  std::vector<Snapshot> undo_;  // oldest first
  std::vector<Snapshot> redo_;  // oldest first
  std::map<int, PickPosition> pickMap_;
  std::uint64_t shapeGeneration_ = 0;
  std::unordered_map<std::wstring, int> checkStates_;
  std::filesystem::path pathName_;
  bool modified_ = false;

  HintSink* hintSink_ = nullptr;
  PaneSink* paneSink_ = nullptr;
  EditorHost* editorHost_ = nullptr;
  UiSink* uiSink_ = nullptr;
  const KeyState* keys_ = nullptr;
  UserDefaultSettings* userSettings_ = nullptr;

  // Packages: the temporary root, the progress, and each package opened since the last open
  // without Ctrl (its file's device and inode, and the folder made for it).
  struct OpenedPackage {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::filesystem::path folder;
  };
  std::filesystem::path tempRoot_;
  ProgressCallback progress_;
  std::vector<OpenedPackage> packages_;
  bool openAdding_ = false;  // the Ctrl state of the open in progress
  int deflateLevel_ = kDeflateLevel;
};

}  // namespace lumivane
