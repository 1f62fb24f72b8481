// The FTP client window: the remote folder's list, the four transfer buttons and the log.
#pragma once

#include <functional>
#include <vector>

#include "TorvekRobotEditor/core/ftp_session.h"
#include "TorvekRobotEditor/ui/base_dialog.h"

class wxButton;
class wxImageList;
class wxListEvent;
class wxStaticText;

namespace qorm::mfc {
class CxHistoryEdit;
class CxListCtrl;
}  // namespace qorm::mfc

namespace robot_editor {

inline constexpr int IDD_FTP_CLIENT = 351;
inline constexpr int IDC_FTP_CONNECT = 1050;
inline constexpr int IDC_FTP_UPLOAD = 1051;
inline constexpr int IDC_FTP_DOWNLOAD = 1052;
inline constexpr int IDC_FTP_DELETE = 1053;
inline constexpr int IDC_FTP_STATUS = 1055;
inline constexpr int IDC_FTP_LIST = 1015;
inline constexpr int IDC_FTP_LOG = 1020;
// The list's pop-up menu items stand for 32854 and 32856 (menu ids stop at 32767).
inline constexpr int ID_FTP_LIST_DOWNLOAD = 21201;
inline constexpr int ID_FTP_LIST_DELETE = 21202;

// Opens the connect dialog about 200 ms after it has opened. The connection ends with the
// window. The sort state is kept in the dialog's values ("SortColumn", "SortType").
class CFTPClientDialog : public baseDialog {
 public:
  explicit CFTPClientDialog(wxWindow* parent);
  ~CFTPClientDialog() override;

  // The commands, as the buttons and the list's menu run them.
  void ConnectOrDisconnect();
  void Upload();
  void Download();
  void Delete();
  // A click on header column `column` (0 name, 1 size, 2 time).
  void SortBy(int column);
  // A double click on list row `row`.
  void EnterRow(int row);

  FtpSession& session() { return m_session; }

  // Keeps the sort state and the column layout, however the window ends.
  void EndModal(int code) override;

  // Where the files to upload and the download folder come from; the file and folder choosers
  // unless set (tests set them). Empty results cancel.
  std::function<std::vector<qorm::filesystem::Path>()> chooseUploadFiles;
  std::function<std::wstring()> chooseDownloadFolder;
  // Time allowed to connect and without a byte, for the client (tests shorten them).
  long connectTimeoutMs = 15000;
  long idleTimeoutMs = 30000;
  // Milliseconds from opening to the connect dialog; negative: it does not open by itself.
  int autoConnectMs = 200;

 protected:
  bool OnInitDialog() override;
  void OnInitDialogEx() override;

 private:
  void FillList();
  void ShowStatus();
  void Log(std::wstring_view text);
  std::vector<int> SelectedEntries() const;
  int SelectedRowCount() const;
  bool CheckConnected();
  void KeepState();

  FtpSession m_session;
  qorm::mfc::CxListCtrl* m_list = nullptr;
  qorm::mfc::CxHistoryEdit* m_log = nullptr;
  wxStaticText* m_status = nullptr;
  wxButton* m_connect = nullptr;
  wxImageList* m_images = nullptr;
  int m_columns[3] = {0, 1, 2};
  bool m_kept = false;
};

}  // namespace robot_editor
