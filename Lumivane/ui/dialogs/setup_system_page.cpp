/*
 * Edits the general settings and opens the advanced editor, two paths that store differently. The
 * ordinary controls work on the copy `values_`: the constructor fills them, OnKillActive reads
 * them back, and the sheet's runner stores the result after OK. RunAdvancedEditor bypasses that
 * copy and writes to the caller's SystemSettings as soon as its own dialog is accepted.
 */
#include "Lumivane/ui/dialogs/setup_system_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/edit/advanced_settings.h"
#include "Lumivane/ui/dialogs/setup_sheet.h"
#include "libQord/config_editor.h"
#include "libQorm/mfc/controls/numeric_text.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/range_validator.h"
#include "libQorm/mfc/dialogs/select_folder_edit.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/number.h"
#include "libQorm/util/property_tree.h"

namespace lumivane {

namespace {

constexpr int kVelmoraHeadingId = 1097;
constexpr int kModelingHeadingId = 1096;
constexpr int kFilesHeadingId = 1093;

// Searches below the given page, which matters because the display page uses some of the same ids:
// 1096 is a heading here and the culling check box there. A missing box counts as not checked.
bool IsChecked(wxWindow& page, int id) {
  auto* check = dynamic_cast<wxCheckBox*>(page.FindWindow(id));
  return check != nullptr && check->GetValue();
}

}  // namespace

CSetupSystemPage::CSetupSystemPage(wxWindow* book, const SetupSystemValues& values,
                                   SystemSettings& system)
    : basePropertyPage(book, 365), values_(values), system_(system) {
  const int gap = qorm::mfc::ScaleX(7);
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(new CSetupBanner(this, kHeadingId, L"基本設定を行います"), 0, wxEXPAND | wxBOTTOM, gap);
  auto heading = [&](int id, const wchar_t* text) {
    page->Add(new wxStaticText(this, id, text), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap);
  };
  // Three gaps on the left set a control in under its heading, which has one.
  auto indented = [&](wxWindow* control) { page->Add(control, 0, wxLEFT | wxTOP, gap * 3); };

  heading(kVelmoraHeadingId, L" VELMORA");
  auto* sync = new wxCheckBox(this, kSyncDoneWindowId, L"同期完了ウィンドウを表示");
  sync->SetValue(values_.enableSyncDoneWindow != 0);
  indented(sync);

  heading(kModelingHeadingId, L" モデリング");
  auto* tolerance = new wxBoxSizer(wxHORIZONTAL);
  tolerance->Add(new wxStaticText(this, wxID_ANY, L"弓弦公差"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  tolerance->Add(
      new qorm::mfc::CxEdit(this, kModelingToleranceId,
                            qorm::mfc::FieldNumberText(3, values_.modelingToleranceArc),
                            wxDefaultPosition, wxSize(qorm::mfc::ScaleX(90), -1)),
      0);
  // The edit was created inside the Add call without a variable, so it is looked up by id. This
  // works already because its parent is the page, whether or not the sizer is set.
  FindWindow(kModelingToleranceId)
      ->SetValidator(
          qorm::mfc::CxDoubleRangeValidator(SetupSystemValues::kModelingToleranceArcRange.min,
                                            SetupSystemValues::kModelingToleranceArcRange.max));
  page->Add(tolerance, 0, wxLEFT | wxTOP, gap * 3);

  heading(kFilesHeadingId, L" ファイル読み込み/保存");
  auto* folder = new wxBoxSizer(wxHORIZONTAL);
  folder->Add(new wxStaticText(this, wxID_ANY, L"既定の保存先"), 0,
              wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  folder->Add(
      new qorm::mfc::CxSelectFolderEditCtrl(this, kDefaultFolderId, values_.defaultFolder,
                                            wxDefaultPosition, wxSize(qorm::mfc::ScaleX(300), -1)),
      1);
  page->Add(folder, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 3);
  auto* direction = new wxBoxSizer(wxHORIZONTAL);
  direction->Add(new wxStaticText(this, wxID_ANY, L"工具方向"), 0,
                 wxALIGN_CENTER_VERTICAL | wxRIGHT, gap);
  // wxRB_GROUP starts a new group, and the next radio button joins it by being created straight
  // after without the flag. A radio button put between them would join the group too.
  auto* inward =
      new wxRadioButton(this, kInwardId, L"内向き", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  auto* outward = new wxRadioButton(this, kOutwardId, L"外向き");
  // 0 stands for inward and 1 for outward, the same coding OnKillActive writes back.
  inward->SetValue(values_.importToolDir == 0);
  outward->SetValue(values_.importToolDir == 1);
  direction->Add(inward, 0, wxRIGHT, gap * 2);
  direction->Add(outward, 0);
  page->Add(direction, 0, wxLEFT | wxTOP, gap * 3);
  auto* backup = new wxCheckBox(this, kBackupId, L"上書き保存時にバックアップファイル(BAK)を残す");
  backup->SetValue(values_.enableBAKFile != 0);
  indented(backup);

  // The spacer takes up the spare height and so keeps the advanced button at the bottom of the
  // page.
  page->AddStretchSpacer();
  auto* advanced = new wxButton(this, kAdvancedId, L"詳細設定...");
  page->Add(advanced, 0, wxALIGN_RIGHT | wxALL, gap);
  advanced->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RunAdvancedEditor(); });
  SetSizer(page);

  for (const int id : {kVelmoraHeadingId, kModelingHeadingId, kFilesHeadingId})
    AddControlId(kHeadingLabels, id);
  InitLabels();
}

// Nothing is read if the base class refuses to let the page go, so `values_` then keeps its last
// accepted state. A missing radio button, folder field or tolerance field leaves its value
// unchanged, while a missing check box is stored as 0.
bool CSetupSystemPage::OnKillActive() {
  if (!basePropertyPage::OnKillActive()) return false;
  values_.enableSyncDoneWindow = IsChecked(*this, kSyncDoneWindowId) ? 1 : 0;
  values_.enableBAKFile = IsChecked(*this, kBackupId) ? 1 : 0;
  // Reading one button of the pair is enough: outward set gives 1, otherwise 0.
  if (auto* outward = dynamic_cast<wxRadioButton*>(FindWindow(kOutwardId)))
    values_.importToolDir = outward->GetValue() ? 1 : 0;
  if (auto* folder = dynamic_cast<wxTextCtrl*>(FindWindow(kDefaultFolderId)))
    values_.defaultFolder = folder->GetValue().ToStdWstring();
  // Text that does not parse as a number is stored as 0.0.
  if (auto* tolerance = dynamic_cast<wxTextCtrl*>(FindWindow(kModelingToleranceId)))
    values_.modelingToleranceArc =
        qorm::mfc::ParseFieldNumber(tolerance->GetValue().ToStdWstring()).value_or(0.0);
  return true;
}

// Fills the editor from the table of advanced settings, one entry per row in table order, each
// with its current value and its default. After OK the values travel from the editor through a
// property tree into `system_`. Cancelling the settings sheet later does not undo this.
int CSetupSystemPage::RunAdvancedEditor() {
  qord::CConfigEditor editor(this);
  for (const AdvancedSettingRow& row : AdvancedSettingRows()) {
    switch (row.kind) {
      case AdvancedSettingRow::Kind::kSeparator:
        editor.AddSeparator(row.name);
        break;
      // The casts hand the editor integers, so a default of 3.0 goes in as 3. The kDouble case
      // passes the same fields uncast.
      case AdvancedSettingRow::Kind::kInt:
        editor.AddProperty(row.name, static_cast<int>(AdvancedSettingValue(system_, row)),
                           static_cast<int>(row.defaultValue), row.description);
        break;
      case AdvancedSettingRow::Kind::kDouble:
        editor.AddProperty(row.name, AdvancedSettingValue(system_, row), row.defaultValue,
                           row.description);
        break;
    }
  }
  // The editor answers Cancel as well when nothing was changed: nothing is stored then.
  const auto result = static_cast<int>(editor.DoModal());
  // The result is compared with qorm::mfc::IDOK and returned as it is, so callers get the editor's
  // own code.
  if (result != qorm::mfc::IDOK) return result;
  qorm::util::PropertyTree tree;
  editor.GetProperty(tree);
  ReadAdvancedSettings(tree, system_);
  // Shown after the values are in `system_`, so the caution appears for settings already taken
  // over.
  qorm::mfc::ShowCautionMessage(kAdvancedSettingsRestartCaution, this);
  return result;
}

}  // namespace lumivane
