/*
 * Keeps an edit and its browse button side by side in one rectangle, and lets the button fill the
 * edit from a folder chooser. The derived constructor creates the button and calls AttachButton,
 * which does the first layout; later size events split the rectangle again. Button and edit refer
 * to each other weakly, so either may go first.
 */
#include "libQorm/mfc/dialogs/select_folder_edit.h"

#include <algorithm>

#include "libQorm/mfc/controls/picker_rules.h"
#include "libQorm/mfc/dialogs/select_folder_dialog.h"
#include "libQorm/mfc/window/window_rect.h"

namespace qorm::mfc {
__CSelectFolderRefButton_::__CSelectFolderRefButton_(wxWindow* parent, CxSelectFolderEditCtrl* edit)
    : wxButton(parent, kId, kBrowseButtonText, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
      edit_(edit) {
  SetFont(parent->GetFont());
  Bind(wxEVT_BUTTON, &__CSelectFolderRefButton_::OnClick, this);
}

void __CSelectFolderRefButton_::OnClick(wxCommandEvent&) {
  CxSelectFolderEditCtrl* edit = edit_.get();
  if (edit == nullptr || !edit->IsEnabled()) return;
  const std::wstring text = edit->GetValue().ToStdWstring();
  CxSelectFolderDialog dialog;
  dialog.flags = BIF_RETURNONLYFSDIRS | BIF_RETURNFSANCESTORS | BIF_NEWDIALOGSTYLE;
  dialog.parent = GetParent();
  dialog.initial_folder = text.empty() ? default_folder_ : text;
  if (dialog.DoModal() == 1) edit->SetValue(dialog.path);
}

CxBrowseEditCtrl::CxBrowseEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                   const wxPoint& pos, const wxSize& size, long style)
    : CxEdit(parent, id, value, pos, size, style) {
  Bind(wxEVT_SIZE, &CxBrowseEditCtrl::OnSize, this);
}

void CxBrowseEditCtrl::AttachButton(wxButton* button) {
  button_ = button;
  LayOut();
}

CxBrowseEditCtrl::~CxBrowseEditCtrl() {
  // The button belongs to the edit: it goes with it when the edit is destroyed on its own.
  // When the parent is being destroyed, it destroys the button itself.
  if (button_ && !button_->IsBeingDeleted() && !GetParent()->IsBeingDeleted()) {
    button_->Destroy();
  }
}

void CxBrowseEditCtrl::OnSize(wxSizeEvent& event) {
  // Skipping lets the control's own size handling run as well.
  event.Skip();
  // GTK reports the size that the layout gave the edit once more, later: that is no resize.
  if (!laying_out_ && GetRect() != laid_out_) LayOut();
}

void CxBrowseEditCtrl::LayOut() {
  wxButton* button = button_.get();
  // Size events can arrive before AttachButton or after the button is gone; there is nothing to
  // share then.
  if (button == nullptr) return;
  laying_out_ = true;
  const int text_width = GetParent()->GetTextExtent(kBrowseButtonText).x;
  // With a caption 20 pixels wide and a best size of 34, the button gets 34.
  const int width = std::max(text_width, button->GetBestSize().x);
  const FolderEditLayout layout = LayoutFolderEdit(ToWindowRect(GetRect()), width);
  button->SetSize(ToWxRect(layout.button));
  SetSize(ToWxRect(layout.edit));
  // Read back from the control rather than taken from `layout`, so OnSize compares with the
  // rectangle that really took effect.
  laid_out_ = GetRect();
  laying_out_ = false;
}

CxSelectFolderEditCtrl::CxSelectFolderEditCtrl(wxWindow* parent, wxWindowID id,
                                               const wxString& value, const wxPoint& pos,
                                               const wxSize& size, long style)
    : CxBrowseEditCtrl(parent, id, value, pos, size, style) {
  AttachButton(new __CSelectFolderRefButton_(parent, this));
}

}  // namespace qorm::mfc
