/*
 * Asks for a move offset in X, Y and Z. DoModal builds the window when there is no handle yet,
 * fills the fields from LastObjectMove and runs the modal loop; OnOK writes the fields back there.
 * A caller therefore reads the offset from LastObjectMove after wxID_OK, since the dialog itself
 * returns no values.
 */
#include "Lumivane/app/object_move_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/edit/object_transform_values.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

CObjectMoveDialog::CObjectMoveDialog(wxWindow* parent) : baseDialog(323, parent) {}

int CObjectMoveDialog::DoModal() {
  if (GetHandle() == nullptr) {
    // A failed creation is reported as Cancel, so the caller changes nothing.
    if (!Create(L"オブジェクトを移動", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    const int gap = qorm::mfc::ScaleX(7);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, L"OK");
    buttons->Add(ok, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(new wxStaticText(this, kHeadingId, L" 移動量"), 0,
              wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    page->Add(MakeNumericFields(*this, {{L"X", kXId}, {L"Y", kYId}, {L"Z", kZId}}), 1,
              wxEXPAND | wxALL, gap * 2);
    page->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(page);
    ok->SetDefault();
    AddControlId(kHeadingLabels, kHeadingId);
    InitLabels();
    SetCenterOnStart(true, GetParent());
    // The first field takes the focus, not the default button.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
      event.Skip();
      if (wxWindow* x = FindWindow(kXId)) x->SetFocus();
    });
  }
  // Refilled on each call, also when the window already exists, so edits dropped by Cancel do not
  // show up again.
  const ObjectMoveValues& last = LastObjectMove();
  SetNumericField(*this, kXId, last.x);
  SetNumericField(*this, kYId, last.y);
  SetNumericField(*this, kZId, last.z);
  return ShowModal();
}

void CObjectMoveDialog::OnOK() {
  LastObjectMove() = {CommitNumericField(*this, kXId), CommitNumericField(*this, kYId),
                      CommitNumericField(*this, kZId)};
  // The values are stored before the base class handles OK, so they are in place when DoModal
  // returns.
  baseDialog::OnOK();
}

}  // namespace lumivane
