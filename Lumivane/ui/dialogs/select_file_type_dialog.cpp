/*
 * Asks the user which type a file should be opened as. DoModal builds the window once from the
 * caller's `fileName` and `typeList`, then on each call loads the stored index and preselects it.
 * OnOK puts the chosen index into `typeIndex` for the caller and stores it for the next run.
 */
#include "Lumivane/ui/dialogs/select_file_type_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

#include "Lumivane/doc/import_dialog_values.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {

CSelectFileTypeDialog::CSelectFileTypeDialog(wxWindow* parent)
    : baseDialog(SelectFileTypeValues::kTemplateId, parent) {}

int CSelectFileTypeDialog::DoModal() {
  // `fileName` and `typeList` are read while the window is being created, so they must be set
  // before the first call.
  if (GetHandle() == nullptr) {
    if (!Create(L"ファイルを開く", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    const int gap = qorm::mfc::ScaleX(7);
    std::vector<std::wstring> names;
    qorm::string::SplitString(typeList, L";", names);
    wxArrayString choices;
    for (const auto& name : names) choices.Add(name);
    combo_ = new wxChoice(this, kTypeComboId, wxDefaultPosition,
                          wxSize(qorm::mfc::ScaleX(260), -1), choices);
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, L"ファイル"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, kFileNameId, fileName), 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
    grid->Add(new wxStaticText(this, wxID_ANY, L"ファイルの種類"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(combo_, 1, wxEXPAND);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* open = new wxButton(this, wxID_OK, L"開く");
    buttons->Add(open, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(grid, 1, wxEXPAND | wxALL, gap * 2);
    page->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(page);
    open->SetDefault();
    InitLabels();
    SetCenterOnStart(true, GetParent());
  }
  typeIndex = SelectFileTypeValues::LoadTypeIndex(static_cast<int>(combo_->GetCount()));
  // With an empty type list the count is 0, so an index of 0 fails the test and nothing is
  // selected.
  if (typeIndex < static_cast<int>(combo_->GetCount())) combo_->SetSelection(typeIndex);
  return ShowModal();
}

void CSelectFileTypeDialog::OnOK() {
  // The list is read and the index stored before the base class handles OK.
  typeIndex = combo_->GetSelection();
  SelectFileTypeValues::StoreTypeIndex(typeIndex);
  baseDialog::OnOK();
}

}  // namespace lumivane
