/*
 * Asks for a rotation as three axis angles and a centre point. The window is built on the first
 * DoModal and reused while its handle exists; the six fields are loaded from LastObjectRotation
 * before the modal loop starts. OK commits them to the same record, which is where the caller
 * picks up the result.
 */
#include "Lumivane/app/object_rotation_dialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "Lumivane/edit/object_transform_values.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

CObjectRotationDialog::CObjectRotationDialog(wxWindow* parent) : baseDialog(326, parent) {}

int CObjectRotationDialog::DoModal() {
  // Controls, label registration and the event binding belong to this one-time part. Running it
  // again on a living window would add a second set of controls and a second handler.
  if (GetHandle() == nullptr) {
    if (!Create(L"オブジェクトを回転", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    const int gap = qorm::mfc::ScaleX(7);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, L"OK");
    buttons->Add(ok, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(new wxStaticText(this, kAnglesHeadingId, L" 回転角"), 0,
              wxEXPAND | wxLEFT | wxRIGHT | wxTOP, gap * 2);
    page->Add(MakeNumericFields(*this, {{L"X軸", kAngleXId}, {L"Y軸", kAngleYId}, {L"Z軸", kAngleZId}}),
              0, wxEXPAND | wxALL, gap * 2);
    page->Add(new wxStaticText(this, kCentreHeadingId, L" 回転中心"), 0,
              wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
    page->Add(MakeNumericFields(*this, {{L"X", kCentreXId}, {L"Y", kCentreYId}, {L"Z", kCentreZId}}),
              0, wxEXPAND | wxALL, gap * 2);
    page->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(page);
    ok->SetDefault();
    AddControlId(kHeadingLabels, kAnglesHeadingId);
    AddControlId(kHeadingLabels, kCentreHeadingId);
    InitLabels();
    SetCenterOnStart(true, GetParent());
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
      // Skip lets the default init handling run as well; without it this handler would swallow the
      // event.
      event.Skip();
      if (wxWindow* x = FindWindow(kAngleXId)) x->SetFocus();
    });
  }
  const ObjectRotationValues& last = LastObjectRotation();
  // Pairs each field id with its stored value. The first pair is spelled out so that the list's
  // element type can be deduced from it.
  for (const auto& [id, value] : {std::pair{kAngleXId, last.angleX}, {kAngleYId, last.angleY},
                                  {kAngleZId, last.angleZ}, {kCentreXId, last.centreX},
                                  {kCentreYId, last.centreY}, {kCentreZId, last.centreZ}}) {
    SetNumericField(*this, id, value);
  }
  return ShowModal();
}

// Reached on OK, so a cancelled dialog leaves the stored angles and centre as they were. `last` is
// a reference: each assignment changes the shared record directly.
void CObjectRotationDialog::OnOK() {
  ObjectRotationValues& last = LastObjectRotation();
  last.angleX = CommitNumericField(*this, kAngleXId);
  last.angleY = CommitNumericField(*this, kAngleYId);
  last.angleZ = CommitNumericField(*this, kAngleZId);
  last.centreX = CommitNumericField(*this, kCentreXId);
  last.centreY = CommitNumericField(*this, kCentreYId);
  last.centreZ = CommitNumericField(*this, kCentreZId);
  baseDialog::OnOK();
}

}  // namespace lumivane
