/*
 * Runs the FTP client window on top of an FtpSession, which holds the connection, the remote
 * entries and the sort state. Each command checks the connection, gathers its input, calls the
 * session and, where the remote view may have changed, rebuilds the list with FillList. List rows
 * refer to session entries by index through their item data, so the list has to be refilled
 * whenever the entries change. Transfers run inside a TransferWindow, which lends the session its
 * progress, step and cancel callbacks for the length of one call. The session's messages come back
 * through its log callback into the log control.
 */
#include "TorvekRobotEditor/ui/ftp_client_dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "TorvekRobotEditor/ui/editor_pictures.h"
#include "TorvekRobotEditor/ui/ftp_connect_dialog.h"
#include "TorvekRobotEditor/ui/ftp_pictures.h"
#include "libQorm/mfc/controls/history_edit.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/progress_wnd.h"
#include "libQorm/mfc/dialogs/select_folder_dialog.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/string/format.h"

namespace robot_editor {

namespace {

constexpr wchar_t kNotConnectedWarning[] = L"FTPサーバーへ接続されていません";
constexpr wchar_t kNothingSelected[] = L"ファイルが選択されていません";

wxButton* IconButton(wxWindow* parent, int id, const wchar_t* label, int icon) {
  auto* button = new wxButton(parent, id, label);
  button->SetBitmap(FtpIcon(icon, 24));
  return button;
}

// A progress window with one step per file, pumped while a file moves.
class TransferWindow {
 public:
  // Hooks itself into the session's client for its own lifetime, so only one of these may exist
  // per session at a time.
  TransferWindow(wxWindow* parent, const std::wstring& title, int steps, FtpSession& session)
      : wait_(parent, title), session_(session) {
    wait_.SetRange(steps);
    wait_.Start();
    // The byte counts are ignored: the bar advances by files in Steps, and this call only keeps
    // the window responding during a long file.
    session_.client.progress = [this](std::int64_t, std::int64_t) { wait_.PumpMessages(false); };
  }
  ~TransferWindow() {
    // The callback captures this object, so it is removed before the window it pumps goes away.
    session_.client.progress = nullptr;
    wait_.DestroyWindow();
  }
  TransferWindow(const TransferWindow&) = delete;
  TransferWindow& operator=(const TransferWindow&) = delete;

  // The returned callbacks point at this window and must not outlive it. The callers pass them
  // straight into one session call.
  FtpSteps Steps() {
    FtpSteps steps;
    steps.step = [this](const std::wstring& text) {
      wait_.SetText(text);
      wait_.StepIt();
    };
    steps.cancelled = [this] { return wait_.IsCancelled() != 0; };
    return steps;
  }

 private:
  qorm::mfc::CxWaitDialog wait_;
  FtpSession& session_;
};

}  // namespace

// Builds the controls first, then the handlers, and calls OnInitDialog last because that fills the
// list, the status and the log. The virtual call from a constructor reaches this class's version,
// not one of a derived class.
CFTPClientDialog::CFTPClientDialog(wxWindow* parent) : baseDialog(IDD_FTP_CLIENT, parent) {
  Create(L"Torvek FTPクライアント");
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* top = new wxBoxSizer(wxHORIZONTAL);
  m_connect = IconButton(this, IDC_FTP_CONNECT, L"接続", IDI_FTP_CONNECT);
  top->Add(m_connect, 0, wxALL, 2);
  top->Add(IconButton(this, IDC_FTP_UPLOAD, L"アップロード", IDI_FTP_UPLOAD), 0, wxALL, 2);
  top->Add(IconButton(this, IDC_FTP_DOWNLOAD, L"ダウンロード", IDI_FTP_DOWNLOAD), 0, wxALL, 2);
  top->Add(IconButton(this, IDC_FTP_DELETE, L"削除", IDI_FTP_DELETE), 0, wxALL, 2);
  column->Add(top, 0, wxALL, 4);
  m_status = new wxStaticText(this, IDC_FTP_STATUS, wxEmptyString, wxDefaultPosition,
                              wxDefaultSize, wxST_NO_AUTORESIZE | wxBORDER_SUNKEN);
  column->Add(m_status, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
  m_list = new qorm::mfc::CxListCtrl(this, IDC_FTP_LIST, wxDefaultPosition, wxSize(700, 300));
  column->Add(m_list, 1, wxEXPAND | wxALL, 6);
  m_log = new qorm::mfc::CxHistoryEdit(this, IDC_FTP_LOG, wxDefaultPosition, wxSize(700, 110));
  column->Add(m_log, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
  SetSizer(column);

  m_session.log = [this](std::wstring_view text) { Log(text); };
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ConnectOrDisconnect(); }, IDC_FTP_CONNECT);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Upload(); }, IDC_FTP_UPLOAD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Download(); }, IDC_FTP_DOWNLOAD);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Download(); }, ID_FTP_LIST_DOWNLOAD);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Delete(); }, IDC_FTP_DELETE);
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { Delete(); }, ID_FTP_LIST_DELETE);
  // The id range covers both menu items, so it relies on the two ids being adjacent (21201 and
  // 21202).
  Bind(wxEVT_UPDATE_UI,
       [this](wxUpdateUIEvent& event) {
         event.Enable(m_session.IsConnected() && SelectedRowCount() > 0);
       },
       ID_FTP_LIST_DOWNLOAD, ID_FTP_LIST_DELETE);
  // The list passes header clicks on to its parent.
  Bind(
      wxEVT_LIST_COL_CLICK,
      [this](wxListEvent& event) {
        // The event carries a column position, while m_columns holds the ids that AddColumn
        // returned. Translating first keeps the sort on the right field when position and id
        // differ.
        const int id = m_list->ColumnIdAt(event.GetColumn());
        for (int c = 0; c < 3; ++c) {
          if (m_columns[c] == id) SortBy(c);
        }
      },
      IDC_FTP_LIST);
  Bind(
      wxEVT_LIST_ITEM_ACTIVATED,
      [this](wxListEvent& event) { EnterRow(static_cast<int>(event.GetIndex())); }, IDC_FTP_LIST);
  OnInitDialog();
}

// m_session is destroyed after this body. Without the reset, anything it logs on the way out would
// call Log on a window that is already being torn down.
CFTPClientDialog::~CFTPClientDialog() { m_session.log = nullptr; }

bool CFTPClientDialog::OnInitDialog() {
  m_session.sort.column = ReadDialogInt(L"SortColumn", 0);
  m_session.sort.order = ReadDialogInt(L"SortType", 1);
  // Stored values can be anything, and FillList uses the column as an index into m_columns. A
  // stored column of 5 becomes 0, and a stored order of 7 becomes 1; only 2 is kept as the other
  // order.
  if (m_session.sort.column < 0 || m_session.sort.column > 2) m_session.sort.column = 0;
  if (m_session.sort.order != 2) m_session.sort.order = 1;
  baseDialog::OnInitDialog();
  SetDialogIcon(LoadEditorBitmap(IDR_MAINFRAME, wxSize(32, 32)));
  m_images = CreateFtpImageList();
  m_list->AssignImageList(m_images, wxIMAGE_LIST_SMALL);  // the list owns it
  // The ids are kept for SetItemText, the sort arrow and header clicks. All three columns are
  // added before the saved layout is applied to them.
  m_columns[0] = m_list->AddColumn(L"名前", wxLIST_FORMAT_LEFT, 480);
  m_columns[1] = m_list->AddColumn(L"サイズ", wxLIST_FORMAT_RIGHT, 96);
  m_columns[2] = m_list->AddColumn(L"更新日時", wxLIST_FORMAT_LEFT, 120);
  m_list->RebuildColumns();
  m_list->LoadColumnLayout(IDD_FTP_CLIENT);
  auto menu = std::make_unique<wxMenu>();
  menu->Append(ID_FTP_LIST_DOWNLOAD, L"ダウンロード");
  menu->AppendSeparator();
  menu->Append(ID_FTP_LIST_DELETE, L"削除...");
  m_list->SetContextMenu(std::move(menu));
  ShowStatus();
  m_connect->SetLabel(L"接続");
  Log(L"Torvekロボットコードエディタ FTPクライアント");
  Log(L"\r\n");
  Fit();
  return true;
}

void CFTPClientDialog::OnInitDialogEx() {
  if (autoConnectMs < 0) return;
  // The timer lives on its own and deletes itself; it opens the connect dialog only over a
  // window that is still there and shown: one closed before the timer ran out is left alone.
  wxTimer* timer = new wxTimer();
  const wxWeakRef<CFTPClientDialog> self(this);
  timer->Bind(wxEVT_TIMER, [self, timer](wxTimerEvent&) {
    timer->Stop();
    // The timer is still running this handler, and the handler belongs to it. Deleting it here
    // would destroy the lambda while it executes, so the deletion waits for the event loop.
    wxTheApp->CallAfter([timer] { delete timer; });
    if (self != nullptr && self->IsShown()) self->ConnectOrDisconnect();
  });
  timer->StartOnce(autoConnectMs);
}

// Saves once, on the first call; later calls return at the flag. It reads the list control, so it
// must run while the window still exists.
void CFTPClientDialog::KeepState() {
  if (m_kept) return;
  m_kept = true;
  WriteDialogInt(L"SortColumn", m_session.sort.column);
  WriteDialogInt(L"SortType", m_session.sort.order);
  m_list->SaveColumnLayout(IDD_FTP_CLIENT);
}

// The state is saved before the base class ends the dialog, and for every result code.
void CFTPClientDialog::EndModal(int code) {
  KeepState();
  baseDialog::EndModal(code);
}

// The view need not end in a null character, so its length is passed along.
void CFTPClientDialog::Log(std::wstring_view text) {
  if (m_log != nullptr) m_log->AppendText(wxString(text.data(), text.size()));
}

void CFTPClientDialog::ShowStatus() { m_status->SetLabel(m_session.StatusText()); }

// Rebuilds all rows from the session, which also drops the selection. Each row's item data is its
// index in m_session.entries, or -1 for the parent row; SelectedEntries and EnterRow depend on
// that.
void CFTPClientDialog::FillList() {
  m_list->DeleteAllItems();
  // The parent row appears only while connected and below the root folder.
  if (m_session.IsConnected() && m_session.client.CurrentFolder() != "/") {
    const int row = m_list->AddItem(L"..", kFtpImageParent, -1);
    m_list->SetItemText(row, m_columns[1], L"<DIR>");
  }
  for (size_t i = 0; i < m_session.entries.size(); ++i) {
    const FtpRemoteEntry& entry = m_session.entries[i];
    const int row = m_list->AddItem(entry.name, entry.directory ? kFtpImageFolder : kFtpImageFile,
                                    static_cast<std::intptr_t>(i));
    m_list->SetItemText(row, m_columns[1], FtpSizeText(entry));
    m_list->SetItemText(row, m_columns[2], FtpTimeText(entry.time));
  }
  // SetSortArrow takes a position, so the loop looks for the position whose id is that of the
  // sorted column.
  for (int position = 0; position < m_list->GetColumnCount(); ++position) {
    if (m_list->ColumnIdAt(position) == m_columns[m_session.sort.column]) {
      m_list->SetSortArrow(position, m_session.sort.order);
    }
  }
}

int CFTPClientDialog::SelectedRowCount() const { return m_list->GetSelectedItemCount(); }

// Returns entry indexes, not list rows. With the parent row and the first entry selected the
// result is -1 and 0, so the session's Download and Delete can be handed a -1.
std::vector<int> CFTPClientDialog::SelectedEntries() const {
  std::vector<int> rows;
  long row = -1;
  // GetNextItem searches after the given row, so starting at -1 includes row 0, and -1 as a result
  // ends the loop.
  while ((row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) != -1) {
    rows.push_back(static_cast<int>(m_list->GetItemData(static_cast<int>(row))));
  }
  return rows;
}

bool CFTPClientDialog::CheckConnected() {
  if (m_session.IsConnected()) return true;
  qorm::mfc::ShowWarningMessage(kNotConnectedWarning, this);
  return false;
}

// One button serves both directions, and its caption follows the connection. It changes to the
// disconnect caption only when the session reports a connection, so a failed attempt leaves it as
// it was.
void CFTPClientDialog::ConnectOrDisconnect() {
  if (m_session.IsConnected()) {
    m_session.Disconnect();
    m_connect->SetLabel(L"接続");
    ShowStatus();
    FillList();
    return;
  }
  CFTPConnectDialog connect(this);
  if (connect.ShowModal() != wxID_OK) return;
  // The limits are copied just before each attempt, so a value changed on the dialog takes effect
  // at the next connection.
  m_session.client.connect_timeout_ms = connectTimeoutMs;
  m_session.client.idle_timeout_ms = idleTimeoutMs;
  {
    wxBusyCursor wait;
    m_session.Connect(connect.m_settings);
  }
  ShowStatus();
  if (m_session.IsConnected()) m_connect->SetLabel(L"切断");
  FillList();
}

void CFTPClientDialog::SortBy(int column) {
  m_session.ClickColumn(column);
  FillList();
}

// Opens folders only. A parent row has index -1, which skips the entry lookup and goes to
// EnterFolder as it is; a row that stands for a file is ignored.
void CFTPClientDialog::EnterRow(int row) {
  if (!m_session.IsConnected() || row < 0 || row >= m_list->GetItemCount()) return;
  const int index = static_cast<int>(m_list->GetItemData(row));
  // The test for a non-negative index must come first, because -1 cast to size_t would be a huge
  // index.
  if (index >= 0 && !m_session.entries[static_cast<size_t>(index)].directory) return;
  {
    wxBusyCursor wait;
    m_session.EnterFolder(index);
  }
  ShowStatus();
  FillList();
}

// Asks for local files, sends them and shows the folder again. The list is refilled after a
// cancelled run too, since some files may have arrived by then.
void CFTPClientDialog::Upload() {
  if (!CheckConnected()) return;
  std::vector<qorm::filesystem::Path> files;
  if (chooseUploadFiles) {
    files = chooseUploadFiles();
  } else {
    wxFileDialog dialog(this, wxFileSelectorPromptStr, m_session.settings.localPath, wxEmptyString,
                        wxFileSelectorDefaultWildcardStr,
                        wxFD_OPEN | wxFD_MULTIPLE | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    wxArrayString paths;
    dialog.GetPaths(paths);
    for (const wxString& path : paths) files.emplace_back(path.ToStdWstring());
  }
  if (files.empty()) return;
  {
    // The range is the number of chosen files, one step for each. The block closes the progress
    // window once the list is refilled.
    TransferWindow window(this, L"FTPサーバーへアップロード中", static_cast<int>(files.size()),
                          m_session);
    m_session.Upload(files, window.Steps());
    FillList();
  }
}

void CFTPClientDialog::Download() {
  if (!CheckConnected()) return;
  // The selection is read before the folder chooser opens, so what is downloaded is what was
  // selected when the command started.
  const std::vector<int> rows = SelectedEntries();
  if (rows.empty()) {
    qorm::mfc::ShowWarningMessage(kNothingSelected, this);
    return;
  }
  std::wstring folder;
  if (chooseDownloadFolder) {
    folder = chooseDownloadFolder();
  } else {
    qorm::mfc::CxSelectFolderDialog dialog;
    dialog.parent = this;
    dialog.title = L"ダウンロードしたファイルの保存先を選択して下さい";
    dialog.initial_folder = m_session.settings.localPath;
    // Any other result leaves `folder` empty, which ends the command below without a message.
    if (dialog.DoModal() == 1) folder = dialog.path;
  }
  if (folder.empty()) return;
  // Remembered in the session's settings, so the next upload or download chooser starts in this
  // folder. The list is not refilled, as a download does not change the remote folder.
  m_session.settings.localPath = folder;
  TransferWindow window(this, L"FTPサーバーからダウンロード中", static_cast<int>(rows.size()),
                        m_session);
  m_session.Download(rows, folder, window.Steps());
}

// Asks before deleting; any answer but yes returns before the session is touched. The refill
// afterwards is needed because the deleted entries shift the indexes stored in the rows.
void CFTPClientDialog::Delete() {
  if (!CheckConnected()) return;
  const std::vector<int> rows = SelectedEntries();
  if (rows.empty()) {
    qorm::mfc::ShowWarningMessage(kNothingSelected, this);
    return;
  }
  // The question counts every selected row; directories are skipped afterwards.
  const std::wstring question = qorm::string::FormatText(
      L"選択された%d個のファイルを削除します。\nよろしいですか？\n\n[注意] ディレクトリは削除できません ",
      static_cast<int>(rows.size()));
  if (qorm::mfc::AskYesNoCaution(question, this, qorm::mfc::IDYES) != qorm::mfc::IDYES) return;
  {
    TransferWindow window(this, L"FTPサーバーから削除中", static_cast<int>(rows.size()), m_session);
    m_session.Delete(rows, window.Steps());
    FillList();
  }
}

}  // namespace robot_editor
