// The object pane's behaviour without any toolkit: the check-box and selection hints, each
// command's enable rule, and the commands as document operations. The wx pane forwards its
// events here and supplies the message boxes and the clipboard through `ObjectPaneUi`.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Lumivane/app/object_tree_model.h"

namespace lumivane {

class CLumivaneDoc;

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
};

class ObjectPane {
 public:
  // Texts of the pane.
  static constexpr const wchar_t* kAskDelete =
      L"選択されたオブジェクトを削除します。\nよろしいですか？";
  static constexpr const wchar_t* kCopySuffix = L" (コピー)";
  static constexpr const wchar_t* kClipboardPrefix = L"Lumivane:";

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
  // CommandApplies, limited to the commands whose work is built in this program.
  bool IsEnabled(int id) const;
  // Runs a command on the caret item; false when it is not enabled.
  bool Execute(int id);

  // Object operations by uuID, as the view's commands use them too.
  void DeleteObjects(const std::vector<std::wstring>& uuIDs);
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

  CLumivaneDoc& doc_;
  ObjectTreeModel& tree_;
  ObjectPaneUi& ui_;
};

}  // namespace lumivane
