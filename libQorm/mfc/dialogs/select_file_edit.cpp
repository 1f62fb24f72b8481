/*
 * Opens a file dialog from the button beside an edit and writes the chosen path back into the
 * edit. The edit's constructor creates the button and hands it to the base class, which places the
 * pair. The button holds the edit weakly and reads its text only when clicked.
 */
#include "libQorm/mfc/dialogs/select_file_edit.h"

#include "libQorm/mfc/controls/picker_rules.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/select_file_dialog.h"
#include "libQorm/os/system_info.h"

namespace qorm::mfc {

__CSelectFileRefButton_::__CSelectFileRefButton_(wxWindow* parent, CxSelectFileEditCtrl* edit)
    : wxButton(parent, kId, kBrowseButtonText, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT),
      edit_(edit) {
  SetFont(parent->GetFont());
  Bind(wxEVT_BUTTON, &__CSelectFileRefButton_::OnClick, this);
}

void __CSelectFileRefButton_::OnClick(wxCommandEvent&) {
  CxSelectFileEditCtrl* edit = edit_.get();
  if (edit == nullptr || !edit->IsEnabled()) return;
  // The default is stored in the member, so later clicks reuse it. Label and pattern alternate,
  // and a double bar closes the list.
  if (filter.empty()) {
    filter = os::IsJapanese() ? L"すべてのファイル(*.*)|*.*||" : L"All Files(*.*)|*.*||";
  }
  const FileEditStart start = FileEditDialogStart(edit->GetValue().ToStdWstring(), default_folder);
  CxSelectFileDialog dialog(open, default_ext, start.file_name, edit->GetParent());
  dialog.SetFilter(filter);
  dialog.SetInitialDirectory(start.folder);
  if (dialog.DoModal() == IDOK) edit->SetValue(dialog.GetPathName().GetText());
}

CxSelectFileEditCtrl::CxSelectFileEditCtrl(wxWindow* parent, wxWindowID id, const wxString& value,
                                           const wxPoint& pos, const wxSize& size, long style)
    : CxBrowseEditCtrl(parent, id, value, pos, size, style) {
  AttachButton(new __CSelectFileRefButton_(parent, this));
}

}  // namespace qorm::mfc
