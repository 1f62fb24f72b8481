/*
 * Runs wxDirDialog from the caller's fields and writes the result to `path` only when a folder
 * really came back.
 */
#include "libQorm/mfc/dialogs/select_folder_dialog.h"

#include <wx/app.h>
#include <wx/dirdlg.h>

#include "libQorm/mfc/controls/picker_rules.h"
#include "libQorm/os/system_info.h"

namespace qorm::mfc {

int CxSelectFolderDialog::DoModal() {
  const std::wstring shown_title = title.empty() ? DefaultFolderTitle(os::IsJapanese()) : title;
  if (parent == nullptr && wxTheApp != nullptr) parent = wxTheApp->GetTopWindow();
  // No wxDD_CHANGE_DIR: the process's current directory stays as it is.
  long style = wxDD_DEFAULT_STYLE;
  // Without the new-folder flag the user may pick only an existing folder. This is the one flag
  // that changes the dialog here.
  if ((flags & BIF_NEWDIALOGSTYLE) == 0) style |= wxDD_DIR_MUST_EXIST;
  wxDirDialog dialog(parent, shown_title, initial_folder, style);
  if (dialog.ShowModal() != wxID_OK) return 2;
  const wxString chosen = dialog.GetPath();
  if (chosen.empty()) return 2;
  path = chosen.ToStdWstring();
  return 1;
}

}  // namespace qorm::mfc
