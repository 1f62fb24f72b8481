// The object pane's behaviour without any toolkit: the check-box and selection hints, each
// command's enable rule, and the commands as document operations. The wx pane forwards its
// events here and supplies the message boxes and the clipboard through `ObjectPaneUi`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Lumivane/doc/object_edit_dialogs.h"
#include "Lumivane/doc/pane/object_tree_model.h"
#include "libQorm/math/point3.h"

namespace lumivane {

class CLumivaneDoc;
class ToolLibraryUi;

// Command ids of the pane (menu 174 and its toolbars).
namespace pane_cmd {
inline constexpr int kAddModels = 32801;
inline constexpr int kAddPaths = 32802;
inline constexpr int kDelete = 32808;
inline constexpr int kCollapse = 32812;
inline constexpr int kExpand = 32813;
inline constexpr int kProperties = 32816;
inline constexpr int kAddTools = 32866;
inline constexpr int kMove = 32897;
inline constexpr int kRotate = 32900;
inline constexpr int kExport = 32902;
inline constexpr int kCopy = 32912;
inline constexpr int kPaste = 32913;
inline constexpr int kAllOn = 32921;
inline constexpr int kAllOff = 32923;
inline constexpr int kEditPoints = 32949;
inline constexpr int kOptimize = 32989;
inline constexpr int kScale = 32993;
inline constexpr int kModelParameters = 33005;
inline constexpr int kExportMerged = 33008;
inline constexpr int kMoveUp = 33027;
inline constexpr int kMoveDown = 33029;
inline constexpr int kSimulatePath = 33037;
inline constexpr int kToolLibrary = 33069;
}  // namespace pane_cmd

// The clipboard text of a copy: "Lumivane:" then "<uuID>," for each uuID.
std::wstring FormatClipboardIds(const std::vector<std::wstring>& uuIDs);
// The uuIDs of such a text (trimmed, empty fields skipped); nothing when the prefix is
// missing (case-sensitive).
std::optional<std::vector<std::wstring>> ParseClipboardIds(const std::wstring& text);

// What the commands need of the UI; tests pass a recording fake.
class ObjectPaneUi {
 public:
  virtual ~ObjectPaneUi() = default;
  virtual bool AskYesNo(const std::wstring& text) = 0;
  virtual void ShowWarningMessage(const std::wstring& text) = 0;
  virtual void ShowCautionMessage(const std::wstring& text) = 0;
  // False when the clipboard could not be opened.
  virtual bool SetClipboardText(const std::wstring& text) = 0;
  // Nothing when the clipboard holds no text or cannot be opened.
  virtual std::optional<std::wstring> GetClipboardText() = 0;
  // Shows (true) and takes away (false) the wait cursor around an edit of the document.
  virtual void SetWaitCursor(bool /*wait*/) {}
};

// The wait cursor for the life of a scope.
class PaneWaitCursor {
 public:
  explicit PaneWaitCursor(ObjectPaneUi& ui) : ui_(ui) { ui_.SetWaitCursor(true); }
  ~PaneWaitCursor() { ui_.SetWaitCursor(false); }
  PaneWaitCursor(const PaneWaitCursor&) = delete;
  PaneWaitCursor& operator=(const PaneWaitCursor&) = delete;

 private:
  ObjectPaneUi& ui_;
};

class ObjectPane {
 public:
  // Texts of the pane.
  static constexpr const wchar_t* kAskDelete =
      L"選択されたオブジェクトを削除します。\nよろしいですか？";
  static constexpr const wchar_t* kCopySuffix = L" (コピー)";
  static constexpr const wchar_t* kClipboardPrefix = L"Lumivane:";
  static constexpr const wchar_t* kOptimizing = L"パスポイント最適化中...";
  static constexpr const wchar_t* kOptimizeNeedsFourPoints =
      L"最適化は最低４点以上のパスポイントが必要です。";
  static constexpr const wchar_t* kOptimizeCancelled =
      L"最適化処理が中止され、最適化が開始される前の状態に戻りました。";
  static constexpr const wchar_t* kNoParametricRotation =
      L"ここではパラメトリックモデルは回転できません。";

  // Installs itself as the tree's change handler and the document's pane sink.
  ObjectPane(CLumivaneDoc& doc, ObjectTreeModel& tree, ObjectPaneUi& ui);
  ~ObjectPane();
  ObjectPane(const ObjectPane&) = delete;
  ObjectPane& operator=(const ObjectPane&) = delete;

  // A box about to change: neither state 2 nor -1 writes the visibility, then hints 2 and 12.
  // Never vetoes.
  bool OnStateChanging(const QuadStateChange& change);
  // A new caret item: hint 17 with the uuID when it resolves to a path or a model.
  void OnSelectionChanged(std::size_t item);

  // The rule of each command for the caret item, as the menu enables it.
  bool CommandApplies(int id) const;
  // CommandApplies, limited to the commands whose work is built in this program and whose
  // dialog and optimiser are installed.
  bool IsEnabled(int id) const;
  // Runs a command on the caret item; false when it is not enabled.
  bool Execute(int id);

  // The dialogs and the optimiser of the editing commands (null: none). A command whose
  // dialog or optimiser is missing stays disabled. The caller keeps them alive while installed.
  void SetDialogs(ObjectEditDialogs* dialogs) { dialogs_ = dialogs; }
  // The dialogs installed (null: none); the view's move and rotate commands ask through them.
  ObjectEditDialogs* GetDialogs() const { return dialogs_; }
  void SetOptimizer(PathOptimizer* optimizer) { optimizer_ = optimizer; }
  // The tool library's dialogs behind 33069 (null: none, the item stays disabled). The
  // caller keeps them alive while installed.
  void SetToolLibrary(ToolLibraryUi* library) { toolLibrary_ = library; }

  // Object operations by uuID, as the view's commands use them too. Stale uuIDs are skipped.
  void DeleteObjects(const std::vector<std::wstring>& uuIDs);
  // One undo state, then each object in turn; a parametric model is not rotated (a caution
  // says so). Then the bounds and the hints of the kinds touched (paths 4 and 3, models 5,
  // tools 6, shapes 7), always 8 and 12.
  void MoveObjects(const std::vector<std::wstring>& uuIDs, const qorm::math::Size3& offset);
  void RotateObjects(const std::vector<std::wstring>& uuIDs, const qorm::math::Point3& centre,
                     const qorm::math::Size3& angles);
  void ScaleObjects(const std::vector<std::wstring>& uuIDs, const qorm::math::Point3& centre,
                    const qorm::math::Size3& factors);
  // The property dialog of the object's kind; a shape layer has none.
  void ShowProperties(const std::wstring& uuID);
  // The extended creation dialog of a parametric model (types 1 to 4); the model is built
  // anew from the accepted values. Values the tessellation refuses leave the model as it was,
  // with a warning and no undo step.
  void EditModelParameters(const std::wstring& uuID);
  // Optimises one path (at least 4 points) after the optimise dialog; a cancel puts the path
  // back as it was.
  void OptimizePath(const std::wstring& uuID);
  // Opens the path-point editor on path `uuID`, then stops the simulation and clears the
  // view's selection (hints 19 and 9); nothing when `uuID` names no path.
  void EditPathPoints(const std::wstring& uuID);
  // Optimises every shown path of at least 4 points in one undo step; a cancel puts every
  // path back.
  void OptimizeAllPaths();
  // The export of a path (.path or CSV) or a model (STL) after its file dialog; other kinds
  // and stale uuIDs export nothing.
  void ExportObject(const std::wstring& uuID);
  void CopyIdsToClipboard(const std::vector<std::wstring>& uuIDs);
  void PasteObjects();
  // The uuIDs on the clipboard that name an item of this pane; false when there is none.
  bool GetClipboardIds(std::vector<std::wstring>& uuIDs) const;

  // The application's add commands (32801, 32802, 32866), which open its file dialogs; the
  // items stay disabled while none is set.
  std::function<void(int id)> runFileCommand;

 private:
  void Delete();
  void SetChildren(int state);
  void MoveUpDown(int step);
  // Before an edit's first change: the point editor closes and an undo state is pushed.
  void BeginEdit();
  enum class Transform { kMove, kRotate, kScale };
  void TransformObjects(const std::vector<std::wstring>& uuIDs, Transform transform,
                        const qorm::math::Point3& centre, const qorm::math::Size3& values);
  // Optimises the path in place, then its bounds and drawing polyline; the optimiser's
  // result. `before` and `after` receive the point counts.
  int OptimizeOne(const std::wstring& uuID, const OptimizeSettings& settings, int& before,
                  int& after);
  // The tail of both optimise commands: undo on a cancel, the item of `uuID` refreshed (an
  // empty uuID: every path item after a cancel), bounds, hints, then the caution or the
  // result.
  void FinishOptimize(bool cancelled, int before, int after, const std::wstring& uuID);

  CLumivaneDoc& doc_;
  ObjectTreeModel& tree_;
  ObjectPaneUi& ui_;
  ObjectEditDialogs* dialogs_ = nullptr;
  PathOptimizer* optimizer_ = nullptr;
  ToolLibraryUi* toolLibrary_ = nullptr;
};

}  // namespace lumivane
