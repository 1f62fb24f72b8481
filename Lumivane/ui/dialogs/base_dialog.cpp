/*
 * Gives dialogs and property pages their styled labels, their number fields and a common layout.
 * Label ids are collected first and the controls created, then WrapLabels swaps each plain label
 * for a styled one under the same id, so later lookups by id find the new window. Numbers go out
 * as text with three decimals and come back by evaluating the field and parsing its text.
 * LayOutNumericDialog runs the whole sequence for a dialog made up of number fields.
 */
#include "Lumivane/ui/dialogs/base_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textentry.h>

#include <optional>

#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/numeric_text.h"
#include "libQorm/mfc/controls/static.h"
#include "libQorm/mfc/dialogs/range_validator.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/pictures.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/number.h"

namespace lumivane {

baseDialog::baseDialog(unsigned template_id, wxWindow* parent)
    : qorm::mfc::CxDialog(template_id, parent) {}

basePropertyPage::basePropertyPage(wxWindow* book, unsigned template_id)
    : qorm::mfc::CxPropertyPage(book, template_id) {}

void LabelLists::AddControlId(LabelList list, int id) {
  // The list's numeric value is its index in the array, so it must lie between 0 and 3.
  lists_[static_cast<std::size_t>(list)].push_back(id);
}

qorm::mfc::CxStatic* LabelLists::GetWrappedLabel(int id) const {
  const auto it = wrapped_.find(id);
  return it == wrapped_.end() ? nullptr : it->second;
}

void LabelLists::WrapLabels(wxWindow& window) {
  for (const auto& [id, list] : LabelAssignments(lists_)) {
    // Skipping ids already wrapped makes a second call harmless and lets the first list win when
    // an id stands in two of them.
    if (wrapped_.count(id)) continue;
    wxWindow* old = window.FindWindow(id);
    if (!old) continue;
    if (auto* already = dynamic_cast<qorm::mfc::CxStatic*>(old)) {
      wrapped_[id] = already;  // made as a CxStatic by the dialog itself: kept as it is
      continue;
    }
    const LabelLook& look = LookOf(list);
    // The new label takes the old one's own parent, which may be a panel inside `window`, and a
    // temporary id, so that two windows never share `id` while both exist.
    auto* label = new qorm::mfc::CxStatic(old->GetParent(), wxID_ANY, old->GetLabel(),
                                          old->GetPosition(), old->GetSize());
    label->SetFontBold(look.bold).SetFontUnderline(look.underline);
    if (look.text) label->SetTextColor(*look.text);
    if (look.background) {
      label->SetBkColor(*look.background);
    } else {
      label->SetTransparent(true);
    }
    if (look.border) label->SetWindowStyleFlag(label->GetWindowStyleFlag() | wxBORDER_SIMPLE);
    if (look.hand) label->SetCursor(wxCursor(wxCURSOR_HAND));
    // The sizer slot must be handed over before the old label is destroyed, because a destroyed
    // window leaves its sizer and the place would be lost.
    if (wxSizer* sizer = old->GetContainingSizer()) sizer->Replace(old, label);
    old->Destroy();
    // Only now is the id free; from here FindWindow(id) returns the styled label.
    label->SetId(id);
    wrapped_[id] = label;
  }
  // A bold font or a border can change how much room a label needs, so the sizers place everything
  // again.
  window.Layout();
}

bool ReadDoubleInRange(wxWindow& window, int id, double low, double high, double& value) {
  wxWindow* item = window.FindWindow(id);
  // Commit comes before the text is read, so a typed expression is parsed as its result.
  if (auto* edit = dynamic_cast<qorm::mfc::CxEdit*>(item)) edit->Commit();
  auto* entry = dynamic_cast<wxTextEntry*>(item);
  // The field's text as a whole number: an emptied field or a text with trailing characters is
  // refused like a number out of range, never read as 0.
  const std::optional<double> read =
      entry ? qorm::mfc::ParseFieldNumber(entry->GetValue().ToStdWstring()) : std::nullopt;
  // Both bounds are allowed values. A NaN fails both comparisons and is refused like a number out
  // of range.
  if (read && *read >= low && *read <= high) {
    value = *read;
    return true;
  }
  qorm::mfc::ShowWarningMessage(qorm::mfc::NumberRangeMessage(low, high), &window);
  if (item) {
    item->SetFocus();
    if (entry) entry->SelectAll();
  }
  return false;
}

void SetDlgItemDouble(wxWindow& window, int id, double value) {
  if (wxWindow* item = window.FindWindow(id)) {
    item->SetLabel(qorm::mfc::FieldNumberText(3, value));
  }
}

void SetNumericField(wxWindow& window, int id, double value) {
  if (auto* edit = dynamic_cast<wxTextCtrl*>(window.FindWindow(id))) {
    // ChangeValue, unlike SetValue, sends no text event, so filling a field does not look like
    // typing to handlers.
    edit->ChangeValue(qorm::mfc::FieldNumberText(3, value));
  }
}

double CommitNumericField(qorm::mfc::CxDialog& dialog, int id) {
  if (auto* edit = dynamic_cast<qorm::mfc::CxEdit*>(dialog.FindWindow(id))) edit->Commit();
  return dialog.GetItemDouble(id);
}

void FinishWithOkCancel(wxWindow& dialog, wxSizer* page, int gap, const wxString& okLabel) {
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  auto* ok = new wxButton(&dialog, wxID_OK, okLabel);
  buttons->Add(ok, 0, wxRIGHT, gap);
  buttons->Add(new wxButton(&dialog, wxID_CANCEL, L"キャンセル"), 0);
  page->Add(buttons, 0, wxALIGN_RIGHT | wxALL, gap * 2);
  // The window takes over the sizer and fits itself to it, so all rows must already be in `page`.
  dialog.SetSizerAndFit(page);
  ok->SetDefault();
}

// The dialog must have been created already, since it becomes the parent of each control made
// here. The steps depend on their order: fields and heading ids first, then the buttons and the
// fit, then InitLabels, which can only wrap labels that exist and are listed.
void LayOutNumericDialog(baseDialog& dialog, const std::vector<NumericFieldGroup>& groups,
                         int focusId) {
  const int gap = qorm::mfc::ScaleX(7);
  auto* page = new wxBoxSizer(wxVERTICAL);
  for (const NumericFieldGroup& group : groups) {
    page->Add(new wxStaticText(&dialog, group.headingId, group.heading), 0,
              wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1);
    for (const auto& [label, id] : group.fields) {
      grid->Add(new wxStaticText(&dialog, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(new qorm::mfc::CxEdit(&dialog, id, wxString(), wxDefaultPosition,
                                      wxSize(qorm::mfc::ScaleX(120), -1)),
                1, wxEXPAND);
      // Set by id, so the field has to exist first.
      dialog.SetNumericEdit(id);
    }
    page->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    dialog.AddControlId(kHeadingLabels, group.headingId);
  }
  FinishWithOkCancel(dialog, page, gap);
  dialog.InitLabels();
  dialog.SetCenterOnStart(true, dialog.GetParent());
  // The first field takes the focus, not the default button.
  dialog.Bind(wxEVT_INIT_DIALOG, [&dialog, focusId](wxInitDialogEvent& event) {
    // Skip lets the default initialisation run as well. The focus id is captured by value because
    // the handler outlives this call.
    event.Skip();
    if (wxWindow* field = dialog.FindWindow(focusId)) field->SetFocus();
  });
}

CAboutDlg::CAboutDlg(wxWindow* parent) : baseDialog(100, parent) {
  Create(L"バージョン情報", wxDEFAULT_DIALOG_STYLE);
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(new wxStaticBitmap(this, wxID_ANY, qorm::mfc::LoadPicture("qorm-viewer", 48)), 0,
           wxALL, 10);
  auto* texts = new wxBoxSizer(wxVERTICAL);
  std::wstring version;
  // With an application object of another type the version stays empty and the label shows the
  // name alone.
  if (auto* app = dynamic_cast<qorm::mfc::CxWinApp*>(wxTheApp)) version = app->GetVersionText();
  texts->Add(new wxStaticText(this, kVersionLabelId, L"Lumivane " + version), 0, wxBOTTOM, 6);
  texts->Add(new wxStaticText(this, wxID_ANY, L"ロボット加工パスとモデルのビューア"), 0, wxBOTTOM,
             4);
  texts->Add(new wxStaticText(this, wxID_ANY, L"Copyright (C) Torvek"), 0);
  row->Add(texts, 1, wxALL | wxALIGN_CENTER_VERTICAL, 10);
  top->Add(row, 1, wxEXPAND);
  top->Add(new wxButton(this, wxID_OK, L"OK"), 0, wxALIGN_RIGHT | wxALL, 10);
  SetSizerAndFit(top);
  InitLabels();
  Centre();
}

}  // namespace lumivane
