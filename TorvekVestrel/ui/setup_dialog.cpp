/*
 * Shows six icon sizes as text boxes and hands the edited values back only after a successful OK.
 * The constructor copies the caller's sizes, and OnOK replaces that copy once ReadSizes and the
 * range check both pass. The settings editor behind the advanced button works apart from this: it
 * changes the shared system settings as soon as it is confirmed, so cancelling this dialog
 * afterwards does not undo them.
 */
#include "TorvekVestrel/ui/setup_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "TorvekVestrel/core/catalog_app.h"
#include "libQord/config_editor.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/util/property_tree.h"

namespace vestrel {

namespace {

// Index i ties a label to its box, its id in kSetupSizeIds and its entry in IconSizes, so the four
// orders must stay the same.
constexpr const wchar_t* kSizeLabels[6] = {L"特大アイコン", L"大アイコン",   L"中アイコン",
                                           L"小アイコン",   L"一覧アイコン", L"詳細アイコン"};

}  // namespace

CSetupDialog::CSetupDialog(wxWindow* parent, CatalogSettings& settings, const IconSizes& sizes)
    : baseDialog(IDD_SETUP, parent), m_settings(settings), m_sizes(sizes) {
  SetSavePlacement(false);
  Create(L"設定", wxDEFAULT_DIALOG_STYLE);
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* group = new wxStaticBoxSizer(wxVERTICAL, this, L"アイコンサイズ");
  auto* grid = new wxFlexGridSizer(2, 6, 12);
  for (int i = 0; i < 6; ++i) {
    grid->Add(new wxStaticText(group->GetStaticBox(), wxID_ANY, kSizeLabels[i]), 0,
              wxALIGN_CENTER_VERTICAL);
    m_boxes[i] = new wxTextCtrl(group->GetStaticBox(), kSetupSizeIds[i],
                                std::to_wstring(sizes[static_cast<size_t>(i)]), wxDefaultPosition,
                                wxSize(80, -1));
    grid->Add(m_boxes[i]);
  }
  group->Add(grid, 0, wxALL, 8);
  auto* defaults = new wxButton(group->GetStaticBox(), IDC_SETUP_DEFAULTS, L"初期化");
  group->Add(defaults, 0, wxALIGN_RIGHT | wxALL, 8);
  column->Add(group, 0, wxEXPAND | wxALL, 10);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* advanced = new wxButton(this, IDC_SETUP_ADVANCED, L"詳細設定...");
  buttons->Add(advanced, 0, wxRIGHT, 24);
  buttons->AddStretchSpacer();
  auto* ok = new wxButton(this, wxID_OK, L"OK");
  ok->SetDefault();
  buttons->Add(ok, 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"));
  column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
  SetSizerAndFit(column);
  defaults->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnDefaults(); });
  advanced->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnAdvanced(); });
  // The handler does not skip the event, so wxDialog's own OK handling does not close the dialog;
  // only EndModal in OnOK does.
  ok->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnOK(); });
}

// Stops at the first box that is empty or holds no whole number, leaving the earlier entries of
// `sizes` already written. Callers must ignore `sizes` on false. The range is not judged here;
// OnOK does that.
bool CSetupDialog::ReadSizes(IconSizes& sizes) const {
  for (int i = 0; i < 6; ++i) {
    long value = 0;
    // GetValue returns a copy, so trimming both ends leaves the box's text alone. The limits
    // matter where long is wider than int, as the cast below would change the value.
    if (!m_boxes[i]->GetValue().Trim().Trim(false).ToLong(&value) || value < INT32_MIN ||
        value > INT32_MAX) {
      return false;
    }
    sizes[static_cast<size_t>(i)] = static_cast<int>(value);
  }
  return true;
}

void CSetupDialog::OnDefaults() {
  for (int i = 0; i < 6; ++i) {
    // ChangeValue sends no text event. m_sizes stays as it was until OK.
    m_boxes[i]->ChangeValue(std::to_wstring(kDefaultIconSizes[static_cast<size_t>(i)]));
  }
}

void CSetupDialog::OnAdvanced() {
  CatalogSystemSettings& system = m_settings.system;
  qord::CConfigEditor editor(this);
  editor.SetSkinned(IsSkinned());
  editor.AddSeparator(kCatalogSetupSeparator);
  // The order must follow kCatalogSetupRows, since n pairs values with rows by position alone; a
  // further row needs a further value here, or the loop reads past the array.
  const int values[] = {system.VisualStyle, system.NumberOfDaysOnNewItem, system.FindBoxWidth};
  int n = 0;
  for (const CatalogSetupRow& row : kCatalogSetupRows) {
    editor.AddProperty(row.name, values[n++], row.defaultValue, row.description);
  }
  // A result other than 1 leaves the settings untouched and shows no restart notice.
  if (editor.DoModal() != 1) return;
  qorm::util::PropertyTree rows;
  editor.GetProperty(rows);
  ApplyCatalogSetupRows(rows, system);
  qorm::mfc::ShowCautionMessage(kRestartNotice, this);
}

void CSetupDialog::OnOK() {
  // Read into a local first, so a rejected entry leaves m_sizes unchanged.
  IconSizes sizes{};
  if (!ReadSizes(sizes) || !IconSizesValid(sizes)) {
    qorm::mfc::ShowWarningMessage(kIconSizeRangeMessage, this);
    return;
  }
  m_sizes = sizes;
  EndModal(wxID_OK);
}

// `sizes` is written only on OK; after a cancel the caller still holds its old values.
bool RunSetupDialog(wxWindow* parent, CatalogApp& app, IconSizes& sizes) {
  CSetupDialog dialog(parent, app.settings, sizes);
  if (dialog.ShowModal() != wxID_OK) return false;
  sizes = dialog.GetSizes();
  return true;
}

}  // namespace vestrel
