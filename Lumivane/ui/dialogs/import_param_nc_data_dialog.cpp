/*
 * Asks for three coordinates, starting from the point NcStartPointValues remembers and storing a
 * new one only after OK has accepted all three. The controls are built on the first DoModal; later
 * calls reuse the window and just refill its fields. The init members carry the result to the
 * caller.
 */
#include "Lumivane/ui/dialogs/import_param_nc_data_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/doc/import_dialog_values.h"
#include "libQorm/mfc/controls/edit.h"
#include "libQorm/mfc/controls/numeric_text.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/number.h"

namespace lumivane {

CImportParamNCDataDialog::CImportParamNCDataDialog(wxWindow* parent)
    : baseDialog(NcStartPointValues::kTemplateId, parent) {}

int CImportParamNCDataDialog::DoModal() {
  // A window that exists already is kept, since building again would add a second set of controls.
  if (GetHandle() == nullptr) {
    if (!Create(L"NCデータインポート設定", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    const int gap = qorm::mfc::ScaleX(7);
    auto* grid = new wxFlexGridSizer(2, gap, gap);
    grid->AddGrowableCol(1);
    for (const auto& [label, id] : {std::pair{L"X", kInitXId}, {L"Y", kInitYId}, {L"Z", kInitZId}}) {
      grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
      grid->Add(new qorm::mfc::CxEdit(this, id, wxString(), wxDefaultPosition,
                                      wxSize(qorm::mfc::ScaleX(120), -1)),
                1, wxEXPAND);
      SetNumericEdit(id);
    }
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, L"OK");
    buttons->Add(ok, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(new wxStaticText(this, wxID_ANY, L"イニシャル点"), 0, wxLEFT | wxRIGHT | wxTOP, gap * 2);
    page->Add(grid, 1, wxEXPAND | wxALL, gap * 2);
    page->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(page);
    ok->SetDefault();
    InitLabels();
    SetCenterOnStart(true, GetParent());
  }
  // Loaded on each run, so the stored point replaces whatever the members held, their initial
  // values included.
  const qorm::math::Point3 start = NcStartPointValues::Load();
  initX = start.x();
  initY = start.y();
  initZ = start.z();
  for (const auto& [id, value] : {std::pair{kInitXId, initX}, {kInitYId, initY}, {kInitZId, initZ}}) {
    if (auto* edit = dynamic_cast<wxTextCtrl*>(FindWindow(id))) {
      // The fields show three decimals and OK reads that text back: a stored 0.12345 appears as
      // 0.123 and is 0.123 after OK, even if nobody edits it.
      edit->ChangeValue(qorm::mfc::FieldNumberText(3, value));
    }
  }
  return ShowModal();
}

void CImportParamNCDataDialog::OnOK() {
  // A value out of range, not finite or not a number is refused with the range message and
  // the dialog stays open on that field.
  constexpr double limit = NcStartPointValues::kLimit;
  // The numbers are gathered in a local array so that the members change together or not at all:
  // if X passes and Y is refused, initX keeps its old value.
  double read[3] = {initX, initY, initZ};
  const int ids[3] = {kInitXId, kInitYId, kInitZId};
  for (int i = 0; i < 3; ++i) {
    if (!ReadDoubleInRange(ids[i], -limit, limit, read[i])) return;
  }
  initX = read[0];
  initY = read[1];
  initZ = read[2];
  // Stored before the base class ends the dialog, so the new point is in place when DoModal
  // returns.
  NcStartPointValues::Store(qorm::math::Point3(initX, initY, initZ));
  baseDialog::OnOK();
}

}  // namespace lumivane
