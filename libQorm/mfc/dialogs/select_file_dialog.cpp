#include "libQorm/mfc/dialogs/select_file_dialog.h"

#include <wx/app.h>
#include <wx/filedlg.h>

#include <filesystem>

#include "libQorm/mfc/controls/picker_rules.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/os/system_info.h"

namespace qorm::mfc {
namespace {

// The title GTK would not give on its own: what the system dialogs are called.
wxString DialogTitle(bool open, bool japanese) {
  if (japanese) return open ? wxString(L"開く") : wxString(L"名前を付けて保存");
  return open ? "Open" : "Save As";
}

// Whether a save under `path` may go ahead: yes when no such file exists or the user agrees
// to replace it.
bool MayReplace(const std::wstring& path, wxWindow* owner, bool japanese) {
  std::error_code error;
  if (!std::filesystem::exists(filesystem::Path(path).ToFsPath(), error)) return true;
  const std::wstring text = japanese ? path + L" は既に存在します。\n上書きしますか?"
                                     : path + L" already exists.\nDo you want to replace it?";
  return AskYesNo(text, owner) == IDYES;
}

}  // namespace

CxSelectFileDialog::CxSelectFileDialog(bool open, const std::wstring& default_ext,
                                       const std::wstring& file_name, wxWindow* parent)
    : open_(open), default_ext_(default_ext), file_name_(file_name), parent_(parent) {}

int CxSelectFileDialog::DoModal() {
  const bool japanese = os::IsJapanese();
  if (parent_ == nullptr && wxTheApp != nullptr) parent_ = wxTheApp->GetTopWindow();
  // No wxFD_CHANGE_DIR: the process's current directory stays as it is. Save dialogs ask
  // before replacing a file themselves, after the extension is complete (GTK would ask about
  // the name as typed, and wx adds the filter's extension only afterwards).
  long style = open_ ? (wxFD_OPEN | wxFD_FILE_MUST_EXIST) : wxFD_SAVE;
  if (open_ && multi_select_) style |= wxFD_MULTIPLE;
  const wxString wildcard = FileFilterToWildcard(filter_, japanese);
  std::wstring directory = initial_directory_;
  std::wstring name = file_name_;
  std::vector<std::wstring> paths;
  for (;;) {
    wxFileDialog dialog(parent_, DialogTitle(open_, japanese), directory, name, wildcard, style);
    paths.clear();
    if (dialog.ShowModal() != wxID_OK) break;
    filter_index_ = dialog.GetFilterIndex() + 1;
    wxArrayString chosen;
    dialog.GetPaths(chosen);
    for (const wxString& one : chosen) {
      if (!one.empty()) paths.push_back(one.ToStdWstring());
    }
    if (open_ || paths.size() != 1) break;
    paths[0] = WithDefaultExtension(paths[0], default_ext_);
    if (MayReplace(paths[0], parent_, japanese)) break;
    // Not replaced: back to the dialog, on the name that was refused.
    const filesystem::Path refused(paths[0]);
    directory = refused.GetParentPath().GetText();
    name = refused.GetFileName();
  }
  if (!paths.empty()) SetChosenPaths(paths);
  wxWindow* main = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
  if (main != nullptr) main->Raise();
  if (parent_ != nullptr && parent_ != main) parent_->Raise();
  return paths.empty() ? IDCANCEL : IDOK;
}

void CxSelectFileDialog::SetChosenPaths(const std::vector<std::wstring>& paths) {
  if (paths.empty()) return;
  if (multi_select_) {
    paths_.assign(paths.begin(), paths.end());
  } else {
    path_ = filesystem::Path(paths.front());
  }
}

int CxSelectFileDialog::GetPathNames(std::vector<filesystem::Path>& paths) const {
  if (multi_select_) {
    paths = paths_;
  } else {
    paths.push_back(path_);
  }
  return static_cast<int>(paths.size());
}

}  // namespace qorm::mfc
