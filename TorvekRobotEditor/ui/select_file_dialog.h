// The multi-file selection dialog: the batch tools gather the files they run on from several
// folders, as single files or whole folder trees.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "TorvekRobotEditor/core/file_selection.h"
#include "TorvekRobotEditor/ui/base_dialog.h"

class wxStaticText;

namespace qorm::mfc {
class CxListCtrl;
}

namespace robot_editor {

inline constexpr int IDC_SELECT_FILE_LIST = 1015;
inline constexpr int IDC_SELECT_FILE_ADD = 1037;
inline constexpr int IDC_SELECT_FILE_REMOVE = 1038;
inline constexpr int IDC_SELECT_FILE_ADD_FOLDER = 1039;
inline constexpr int IDC_SELECT_FILE_COUNT = 1040;
inline constexpr int IDC_SELECT_FILE_HINT = 1045;

// Dialog 346 "ファイル選択". The last folder used is remembered as "CurrentPath".
class CSelectFileDialog : public baseDialog {
 public:
  explicit CSelectFileDialog(wxWindow* parent);

  void SetHint(const std::wstring& hint);
  void SetFilter(const std::wstring& filter) { m_filter = filter; }
  // The chosen files, in the order they were added.
  const std::vector<qorm::filesystem::Path>& GetFiles() const { return m_selection.GetFiles(); }

  // What the buttons run after their file and folder dialogs: add the paths (or every file
  // under the folder), stopping early while Esc is held; the last folder becomes the first
  // path's folder (or the folder).
  void AddFiles(const std::vector<qorm::filesystem::Path>& paths);
  void AddFolder(const qorm::filesystem::Path& folder);
  // Removes the selected rows; the row at the first selected index is selected afterwards.
  void RemoveSelected();
  const qorm::filesystem::Path& GetLastFolder() const { return m_lastFolder; }
  qorm::mfc::CxListCtrl* GetList() const { return m_list; }

  // However it closes, the last folder is remembered.
  void EndModal(int code) override;

  // Whether a key is held (wxGetKeyState unless a test sets its own).
  void SetKeyState(std::function<bool(int key)> keyState) { m_keyState = std::move(keyState); }

 protected:
  // A dialog of its own built on the same file list: template `templateId`, `caption`, and
  // `okLabel` on the OK button. The controls stand in one column sizer (GetSizer()), which
  // the derived dialog may add to.
  CSelectFileDialog(unsigned templateId, const wchar_t* caption, const wchar_t* okLabel,
                    wxWindow* parent);

  // With no file: the warning (m_noFilesWarning) and the dialog stays.
  void OnOK() override;

  std::wstring m_noFilesWarning = L"ファイルが選択されていません。";
  // Lower case, without the dot; a folder adds only files with this extension (empty: all).
  std::wstring m_folderExtension;

 private:
  void Fill(int selectRow = -1);
  void OnAddFiles();
  void OnAddFolder();
  void RememberFolder();

  FileSelection m_selection;
  std::wstring m_filter = L"すべてのファイル (*.*)|*.*||";
  qorm::filesystem::Path m_lastFolder;
  qorm::mfc::CxListCtrl* m_list = nullptr;
  wxStaticText* m_count = nullptr;
  wxStaticText* m_hint = nullptr;
  std::function<bool(int key)> m_keyState;
};

}  // namespace robot_editor
