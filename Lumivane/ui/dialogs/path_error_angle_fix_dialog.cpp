/*
 * Asks how points whose tool orientation cannot be computed are to be repaired while a path is
 * read. DoModal makes the window on its first call and copies fixType and keepFixedMark into the
 * controls on every call; OnOK copies them back before the base class takes over. OnCancel puts a
 * question in between, so leaving without a choice needs a second answer.
 */
#include "Lumivane/ui/dialogs/path_error_angle_fix_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/platform/screen_scale.h"

namespace lumivane {

namespace {

// The position is the fix type: DoModal and OnOK both match an index here with fixType, so
// kInterpolateId at index 2 stands for 2. Reordering the entries would change what the number
// means to the caller.
constexpr int kFixIds[] = {CPathErrorAngleFixDialog::kVerticalId,
                           CPathErrorAngleFixDialog::kKeepPreviousId,
                           CPathErrorAngleFixDialog::kInterpolateId};

}  // namespace

CPathErrorAngleFixDialog::CPathErrorAngleFixDialog(wxWindow* parent)
    : baseDialog(kTemplateId, parent) {}

int CPathErrorAngleFixDialog::DoModal() {
  if (GetHandle() == nullptr) {
    if (!Create(L"パス補正", wxDEFAULT_DIALOG_STYLE)) return wxID_CANCEL;
    const int gap = qorm::mfc::ScaleX(7);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(new wxStaticText(this, kCautionId, L" 注意"), 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP,
              gap * 2);
    auto* text =
        new wxStaticText(this, wxID_ANY,
                         L"読み込み中のパスに、工具姿勢を計算できないポイントが含まれています。\n"
                         L"これらのポイントの工具姿勢を補正する方法を選択してください。");
    page->Add(text, 0, wxEXPAND | wxALL, gap * 2);
    page->Add(new wxStaticText(this, kMethodHeadingId, L" 補正方法"), 0,
              wxEXPAND | wxLEFT | wxRIGHT, gap * 2);
    auto* methods = new wxBoxSizer(wxVERTICAL);
    // wxRB_GROUP opens the group and the next two buttons join it, so checking one clears the
    // others.
    methods->Add(new wxRadioButton(this, kVerticalId, L"工具は垂直として処理", wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP),
                 0, wxBOTTOM, gap);
    methods->Add(new wxRadioButton(this, kKeepPreviousId, L"直前の工具姿勢を維持"), 0, wxBOTTOM,
                 gap);
    methods->Add(new wxRadioButton(this, kInterpolateId, L"前後の工具姿勢から自動計算 (推奨)"), 0,
                 wxBOTTOM, gap);
    methods->Add(new wxCheckBox(this, kKeepMarkId, L"補正されたポイントを別色で表示する"), 0, wxTOP,
                 gap);
    page->Add(methods, 0, wxEXPAND | wxALL, gap * 2);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, L"OK");
    buttons->Add(ok, 0, wxRIGHT, gap);
    buttons->Add(new wxButton(this, wxID_CANCEL, L"キャンセル"), 0);
    page->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, gap * 2);
    SetSizerAndFit(page);
    ok->SetDefault();
    AddControlId(kOrangeLabels, kCautionId);
    AddControlId(kHeadingLabels, kMethodHeadingId);
    InitLabels();
    SetCenterOnStart(true, GetParent());
  }
  // Done outside the creation block, so that a reused window shows the current fields and not what
  // a cancelled run left in the controls.
  for (int i = 0; i < 3; ++i) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(kFixIds[i])))
      radio->SetValue(i == fixType);
  }
  if (auto* check = dynamic_cast<wxCheckBox*>(FindWindow(kKeepMarkId)))
    check->SetValue(keepFixedMark != 0);
  return ShowModal();
}

void CPathErrorAngleFixDialog::OnOK() {
  // With no button checked, fixType keeps the value the caller gave it.
  for (int i = 0; i < 3; ++i) {
    if (auto* radio = dynamic_cast<wxRadioButton*>(FindWindow(kFixIds[i]));
        radio && radio->GetValue())
      fixType = i;
  }
  if (auto* check = dynamic_cast<wxCheckBox*>(FindWindow(kKeepMarkId)))
    keepFixedMark = check->GetValue() ? 1 : 0;
  baseDialog::OnOK();
}

void CPathErrorAngleFixDialog::OnCancel() {
  // Any answer but Yes returns before the base class is reached, which leaves the dialog open with
  // its controls as they are.
  if (qorm::mfc::AskYesNo(kAskSkip, this) != qorm::mfc::IDYES) return;
  baseDialog::OnCancel();
}

}  // namespace lumivane
