/*
 * Drives an FTP client through login, listing, folder changes and transfers, and keeps the rows,
 * the sort state, the status text and the log in step with the server. Most operations end by
 * reading the listing again, which replaces the rows, so row indexes held by a caller are good
 * only until then. Uploads and the row-based runs share one pattern: announce the step, ask about
 * cancelling, log, act, log the result and add up failures.
 */
#include "TorvekRobotEditor/core/ftp_session.h"

#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"

namespace robot_editor {

namespace {

constexpr wchar_t kNotConnected[] = L" 接続されていません";

std::wstring FileNameOf(const qorm::filesystem::Path& path) {
  const std::wstring& text = path.GetText();
  const size_t slash = text.rfind(L'/');
  return slash == std::wstring::npos ? text : text.substr(slash + 1);
}

// An unset callback means that the run cannot be cancelled.
bool Cancelled(const FtpSteps& steps) { return steps.cancelled && steps.cancelled(); }

void Step(const FtpSteps& steps, const std::wstring& text) {
  if (steps.step) steps.step(text);
}

}  // namespace

void FtpSession::LogResult(int result) const {
  Log(result == 0 ? L"OK" : L"Error");
  Log(L"\r\n");
}

int FtpSession::TransferType() const {
  return settings.binary ? qorm::net::kFtpTransferBinary : qorm::net::kFtpTransferAscii;
}

int FtpSession::Connect(const FtpConnectSettings& connect) {
  settings = connect;
  // Blanks the session's own copy, so a user name left over in the connection values is not sent
  // for an anonymous login.
  if (settings.anonymous) {
    settings.user.clear();
    settings.password.clear();
  }
  entries.clear();
  Log(qorm::string::FormatText(L"FTPサーバーへ接続中(%s)...", settings.address));
  if (client.Connect(settings.address, settings.user, settings.password) != 0) {
    Log(L"Error");
    Log(L"\r\n");
    Log(L"接続に失敗しました");
    Log(L"\r\n");
    status_ = L" 接続に失敗しました";
    return 1;
  }
  LogResult(0);
  status_ = L" " + CurrentFolderText();
  // The result is ignored: a login whose listing fails still counts as connected, with no rows and
  // the error in the log.
  ReadListing();
  return 0;
}

void FtpSession::Disconnect() {
  Log(L"FTPサーバーから切断中...");
  // The result is only logged; the status and rows are reset even when the client reports an
  // error.
  LogResult(client.Disconnect());
  status_ = kNotConnected;
  entries.clear();
}

int FtpSession::ReadListing() {
  // Cleared before anything can fail, so rows of another folder never remain after an error.
  entries.clear();
  if (!IsConnected()) return 1;
  Log(qorm::string::FormatText(L"ファイルリスト取得中 <%s>...", CurrentFolderText()));
  std::vector<qorm::net::FtpListItem> items;
  const int result = client.List(items);
  LogResult(result);
  if (result != 0) return 1;
  entries = MakeFtpEntries(items);
  // The server's order is replaced by the current sort, so the chosen column survives a folder
  // change or refresh.
  SortFtpEntries(entries, sort);
  return 0;
}

void FtpSession::ClickColumn(int column) {
  ClickFtpSortColumn(sort, column);
  SortFtpEntries(entries, sort);
}

int FtpSession::EnterFolder(int index) {
  if (!IsConnected()) return 1;
  const std::string& folder = client.CurrentFolder();
  std::string next;
  // Any negative index means the parent row, not just -1.
  if (index < 0) {
    next = FtpParentFolder(folder);
  } else if (static_cast<size_t>(index) < entries.size() && entries[index].directory) {
    next = FtpChildFolder(folder, entries[index].rawName);
  } else {
    // A file or an index past the end is no error: nothing is sent, logged or listed again.
    return 0;
  }
  // The index is within range here, because other values returned above. The parent path is not
  // built from a listed name and skips the name check. For a refused name the || stops before the
  // server is asked.
  const bool safe = index < 0 || qorm::net::IsSafeRemoteName(entries[index].rawName);
  if (!safe || client.SetCurrentDirectory(next) != 0) {
    // The server stays where it was: so do the folder shown and the uploads.
    Log(qorm::string::FormatText(L"フォルダ移動中 <%s>...", qorm::string::AnsiToWide(next)));
    Log(L"Error");
    Log(L"\r\n");
    ReadListing();
    return 1;
  }
  status_ = L" " + CurrentFolderText();
  ReadListing();
  return 0;
}

int FtpSession::Upload(const std::vector<qorm::filesystem::Path>& files, const FtpSteps& steps) {
  int failed = 0;
  const int count = static_cast<int>(files.size());
  for (int i = 0; i < count; ++i) {
    const std::wstring name = FileNameOf(files[i]);
    Step(steps, qorm::string::FormatText(L"アップロード中 '%s'", name));
    // Asked after the step callback, so a cancel made while that callback runs still stops this
    // file. Files already sent stay on the server, and those not reached are not counted as
    // failed.
    if (Cancelled(steps)) break;
    Log(qorm::string::FormatText(L"アップロード中[%d/%d] '%s' ...", i + 1, count, name));
    const int result = client.PutFile(files[i], TransferType());
    LogResult(result);
    failed += result;
  }
  // Runs after a cancel as well, so files uploaded before it show up.
  ReadListing();
  return failed;
}

// Results of `act` are summed, so it must return 0 or 1 for the total to be a number of files.
int FtpSession::ForEachFile(const std::vector<int>& rows, const FtpSteps& steps,
                            std::wstring_view verb,
                            const std::function<int(const FtpRemoteEntry& entry)>& act) {
  int failed = 0;
  const int count = static_cast<int>(rows.size());
  for (int i = 0; i < count; ++i) {
    if (rows[i] < 0 || static_cast<size_t>(rows[i]) >= entries.size()) continue;
    // Copied, so the entry stays valid even if a callback changes the rows while the file is being
    // handled.
    const FtpRemoteEntry entry = entries[static_cast<size_t>(rows[i])];
    if (entry.directory) continue;
    Step(steps, qorm::string::FormatText(L"%s '%s'", verb, entry.name));
    if (Cancelled(steps)) break;
    // The number is the position in `rows`, skipped ones included: with a directory first and a
    // file second, the file is logged as [2/2].
    Log(qorm::string::FormatText(L"%s[%d/%d] '%s' ...", verb, i + 1, count, entry.name));
    const int result = act(entry);
    LogResult(result);
    failed += result;
  }
  return failed;
}

int FtpSession::Download(const std::vector<int>& rows, const qorm::filesystem::Path& folder,
                         const FtpSteps& steps) {
  return ForEachFile(rows, steps, L"ダウンロード中",
                     [&](const FtpRemoteEntry& entry) {
                       // A name the client refuses is never joined into a local path.
                       if (!qorm::net::IsSafeRemoteName(entry.rawName)) return 1;
                       // The server is asked with its own bytes, while the local file gets the
                       // decoded name.
                       return client.GetFile(entry.rawName, folder.Combine(entry.name),
                                             TransferType());
                     });
}

int FtpSession::Delete(const std::vector<int>& rows, const FtpSteps& steps) {
  const int failed = ForEachFile(rows, steps, L"削除中",
                                 [&](const FtpRemoteEntry& entry) {
                                   return client.Remove(entry.rawName);
                                 });
  // Listed only after the whole run, since `rows` holds indexes that a new listing would make
  // wrong.
  ReadListing();
  return failed;
}

}  // namespace robot_editor
