// The object pane "オブジェクトビュー": a four-state check tree and two toolbars over the
// toolkit-free tree model and pane commands.
#pragma once

#include <wx/panel.h>
#include <wx/treectrl.h>

#include <functional>
#include <memory>
#include <unordered_map>

#include "Lumivane/doc/pane/object_pane.h"
#include "Lumivane/doc/pane/object_tree_model.h"
#include "Lumivane/edit/optimise_run.h"
#include "Lumivane/ui/tool_library_ui.h"
#include "Lumivane/ui/viewer_edit_dialogs.h"

class wxAuiToolBar;
class wxImageList;

namespace lumivane {

class CLumivaneDoc;

// A wxTreeCtrl whose items show the states of a QuadStateModel as check-box state images
// (none, unchecked, checked, partial). A click on the box or Space toggles through the model;
// states change nowhere else.
class CQuadStateTreeCtrl : public wxTreeCtrl {
 public:
  CQuadStateTreeCtrl(wxWindow* parent, wxWindowID id, QuadStateModel& model);
  // The box images over the current background colour.
  void BuildStateImages();
  // Shows the model's state of `modelItem` on `item`.
  void ShowState(const wxTreeItemId& item, std::size_t modelItem);
  // The model item of a tree item (kNoItem for none).
  std::function<std::size_t(const wxTreeItemId&)> modelItemOf;
  // The tree item of a model item (not ok when it has none).
  std::function<wxTreeItemId(std::size_t)> treeItemOf;

 private:
  void OnStateImageClick(wxTreeEvent& event);
  void OnKeyDown(wxTreeEvent& event);
  void ShowStateLater(std::size_t item);

  QuadStateModel& model_;
  std::unique_ptr<wxImageList> stateImages_;
};

class CObjectView : public wxPanel, private ObjectTreeObserver, private ObjectPaneUi {
 public:
  CObjectView(wxWindow* parent, CLumivaneDoc& doc);
  ~CObjectView() override;

  ObjectTreeModel& model() { return model_; }
  ObjectPane& pane() { return *pane_; }
  CQuadStateTreeCtrl* tree() const { return tree_; }
  wxTreeItemId TreeItemOf(std::size_t modelItem) const;
  // Esc pressed in the tree, handed to the 3D view: it ends the view's band, area zoom or
  // pick mode as Esc in the view itself does.
  std::function<void()> escapeToView;

 private:
  // ObjectTreeObserver
  void OnTreeCleared() override;
  void OnItemInserted(std::size_t item) override;
  void OnItemDeleting(std::size_t item) override;
  void OnItemChanged(std::size_t item) override;
  void OnItemExpanded(std::size_t item, bool expanded) override;
  void OnCaretChanged(std::size_t item) override;
  // ObjectPaneUi
  bool AskYesNo(const std::wstring& text) override;
  void ShowWarningMessage(const std::wstring& text) override;
  void ShowCautionMessage(const std::wstring& text) override;
  bool SetClipboardText(const std::wstring& text) override;
  std::optional<std::wstring> GetClipboardText() override;
  void SetWaitCursor(bool wait) override;

  wxAuiToolBar* MakeToolBar(const std::vector<int>& ids);
  void ShowContextMenu(const wxPoint& at);
  void RunCommand(int id);
  void UpdateToolBars();

  CLumivaneDoc& doc_;
  ObjectTreeModel model_;
  PathObjectOptimizer optimizer_;
  std::unique_ptr<ObjectPane> pane_;
  std::unique_ptr<CViewerEditDialogs> dialogs_;
  std::unique_ptr<CViewerToolLibrary> toolLibrary_;
  CQuadStateTreeCtrl* tree_ = nullptr;
  std::unique_ptr<wxImageList> images_;
  wxAuiToolBar* bars_[2] = {nullptr, nullptr};
  std::unordered_map<std::size_t, wxTreeItemId> treeItems_;
  bool syncing_ = false;  // selection changes made by the model are not echoed back
};

}  // namespace lumivane
