// The common part of the three object property dialogs: a property grid (item 1002) under a
// header "プロパティ" / "値", filled from the rows of lumivane_edit and read back on OK.
#pragma once

#include <vector>

#include "Lumivane/edit/object_property_rows.h"
#include "Lumivane/ui/dialogs/base_dialog.h"

class wxHeaderCtrlSimple;
class wxPGProperty;
class wxPropertyGridEvent;

namespace qorm::mfc {
class CxPropertyGridCtrl;
}

namespace lumivane {

class CObjectPropertyDialogBase : public baseDialog {
 public:
  static constexpr int kGridId = 1002;

  qorm::mfc::CxPropertyGridCtrl* GetGrid() const { return grid_; }
  // The grid row of the row with `caption`; null when there is none.
  wxPGProperty* FindRow(const std::wstring& caption) const;
  // The colour row's value: -1 for the settings' colour, else the chosen colour (what the
  // colour dialog would give).
  void SetRowColor(int color);

 protected:
  CObjectPropertyDialogBase(unsigned templateId, wxWindow* parent);

  // Makes the window (once) with `title` and fills the grid with `rows`; false when the
  // window cannot be made.
  bool Build(const wxString& title, const std::vector<PropertyRow>& rows);
  // The rows with the grid's current values.
  std::vector<PropertyRow> CurrentRows() const;

 private:
  void OnGridChanging(wxPropertyGridEvent& event);
  // The caption column a quarter of the grid's width, the header's columns over the grid's.
  void FitColumns();
  void FitHeader();

  qorm::mfc::CxPropertyGridCtrl* grid_ = nullptr;
  wxHeaderCtrlSimple* header_ = nullptr;
  std::vector<PropertyRow> rows_;
  std::vector<wxPGProperty*> properties_;
};

// "パスのプロパティ" (dialog 312).
class CObjectPathPropertyDialog : public CObjectPropertyDialogBase {
 public:
  explicit CObjectPathPropertyDialog(wxWindow* parent = nullptr);
  // Filled by the caller before DoModal; after OK it holds the edited values.
  PathProperties values;
  // wxID_OK or wxID_CANCEL (the values as the caller set them).
  int DoModal();

 protected:
  void OnOK() override;
};

// "モデルのプロパティ" (dialog 314).
class CObjectModelPropertyDialog : public CObjectPropertyDialogBase {
 public:
  explicit CObjectModelPropertyDialog(wxWindow* parent = nullptr);
  ModelProperties values;
  int DoModal();

 protected:
  void OnOK() override;
};

// "工具のプロパティ" (dialog 316).
class CObjectToolPropertyDialog : public CObjectPropertyDialogBase {
 public:
  explicit CObjectToolPropertyDialog(wxWindow* parent = nullptr);
  ToolProperties values;
  int DoModal();

 protected:
  void OnOK() override;
};

}  // namespace lumivane
