// The modeless path-point editor (template 330): the points of one path in a virtual list
// with a slider, a toolbar, keys and context menu 332, over the UI-free PathPointEditor.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Lumivane/doc/editor_host.h"
#include "Lumivane/edit/path_point_editor.h"
#include "Lumivane/ui/dialogs/base_dialog.h"

class wxSlider;
class wxToolBar;
class wxKeyEvent;

namespace qorm::mfc {
class CxListCtrl;
}

namespace lumivane {

class CLumivaneDoc;

class CPathPointEditDialog : public baseDialog {
 public:
  static constexpr unsigned kTemplateId = 330;
  static constexpr int kToolBarId = 332;
  static constexpr int kListId = 1026;
  static constexpr int kSliderId = 1027;
  static constexpr int kListColorScheme = 206;

  CPathPointEditDialog(wxWindow* owner, CLumivaneDoc& doc, const std::wstring& uuID);
  ~CPathPointEditDialog() override;

  // Builds and shows the window; false when it could not be made.
  bool CreateWindow();

  PathPointEditor& editor() { return editor_; }
  qorm::mfc::CxListCtrl* list() const { return list_; }
  wxSlider* slider() const { return slider_; }
  wxToolBar* toolBar() const { return toolBar_; }

  // The list emptied and refilled with one row per point; the slider's range follows.
  void ResetList();
  // Selects `indices` (the last one current, scrolled into view, the marker on it); an
  // empty list of indices resets the list.
  void SelectPoints(const std::vector<int>& indices);
  // The selected rows, ascending.
  std::vector<int> SelectedIndices() const;

  // Runs a command of the toolbar, the menu or the keys; false when the window has no
  // handler for it.
  bool RunCommand(int id);
  bool HasHandler(int id) const;
  // The undo and redo of the toolbar go to the main frame's commands through this.
  std::function<void(int id)> runFrameCommand;

 private:
  void Build();
  wxToolBar* BuildToolBar();
  void OnKeyDown(wxKeyEvent& event);
  void ShowContextMenu(const wxPoint& at);
  void OnSliderMoved();
  // Shows what a command left: its message or beep, then the selection it asks for.
  void Apply(const PointEditResult& result);
  void SelectAlone(int index);

  void Modify();
  void Insert();
  void Delete();
  void Find();
  void FindNext(int direction);
  void Export();
  void SectionOptimize();
  void RangeCommand(int id);

  CLumivaneDoc& doc_;
  PathPointEditor editor_;
  wxToolBar* toolBar_ = nullptr;
  qorm::mfc::CxListCtrl* list_ = nullptr;
  wxSlider* slider_ = nullptr;
};

// The document's editor host in the program: at most one editor window over the main frame.
class PathPointEditorWindowHost : public EditorHost {
 public:
  // The window the editor opens over (the main frame).
  std::function<wxWindow*()> owner;
  // Runs a command of the main frame (undo, redo).
  std::function<void(int id)> runFrameCommand;

  int Open(CLumivaneDoc& doc, const std::wstring& uuID) override;
  bool IsOpen() const override { return window_ != nullptr; }
  bool IsVisible() const override;
  void Destroy() override;
  void RequestClose() override;
  void RefreshIndices(const std::vector<int>& indices) override;

  CPathPointEditDialog* window() const { return window_; }

 private:
  CPathPointEditDialog* window_ = nullptr;  // owned by wx
};

}  // namespace lumivane
