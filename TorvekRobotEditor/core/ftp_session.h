// The FTP client window's work without the window: connect, list, walk folders, upload,
// download and delete, with the log lines and the status text the window shows.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "TorvekRobotEditor/core/ftp_listing.h"
#include "TorvekRobotEditor/core/ftp_presets.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/net/ftp_client.h"

namespace robot_editor {

// The progress window of a run over several files: `step` before each file with its text,
// `cancelled` asked before each file (a file under way is finished).
struct FtpSteps {
  std::function<void(const std::wstring& text)> step;
  std::function<bool()> cancelled;
};

class FtpSession {
 public:
  // Appends `text` to the log as it is ("\r\n" ends a line).
  std::function<void(std::wstring_view text)> log;

  qorm::net::CFtpClient client;
  FtpConnectSettings settings;
  std::vector<FtpRemoteEntry> entries;
  FtpSortState sort;

  bool IsConnected() const { return client.IsConnected(); }
  // " " followed by the current folder, or the state of the connection.
  const std::wstring& StatusText() const { return status_; }
  // The current remote folder as shown.
  std::wstring CurrentFolderText() const { return client.GetCurrentDirectory(); }

  // Logs in with `connect` (anonymous: empty user and password), then lists the login
  // folder. Returns 0, or 1 when the login failed.
  int Connect(const FtpConnectSettings& connect);
  // Ends the connection and empties the entries.
  void Disconnect();
  // Reads the current folder's entries and sorts them; on failure they are empty. 0 or 1.
  int ReadListing();
  // Sorts by a click on header column `column`.
  void ClickColumn(int column);

  // A double click on entry `index` (-1: the ".." row): a directory or ".." becomes the current
  // folder once the server has changed into it, and is listed. When it refuses, the folder
  // stays, the log says so and the old folder is listed again (returns 1). Files do nothing.
  int EnterFolder(int index);

  // Uploads `files` one by one into the current folder, then lists it again. Returns the
  // number of files that failed.
  int Upload(const std::vector<qorm::filesystem::Path>& files, const FtpSteps& steps);
  // Downloads the file entries `rows` (indexes into `entries`; directories are skipped) into
  // `folder`. Returns the number of files that failed.
  int Download(const std::vector<int>& rows, const qorm::filesystem::Path& folder,
               const FtpSteps& steps);
  // Deletes the file entries `rows` (directories skipped), then lists the folder again.
  // Returns the number of files that failed.
  int Delete(const std::vector<int>& rows, const FtpSteps& steps);

 private:
  void Log(std::wstring_view text) const {
    if (log) log(text);
  }
  void LogResult(int result) const;
  int TransferType() const;
  // Runs `act` on each file entry of `rows` under the step text "<verb> '<name>'" and the log
  // line "<verb>[i/n] '<name>' ..."; returns how many failed.
  int ForEachFile(const std::vector<int>& rows, const FtpSteps& steps, std::wstring_view verb,
                  const std::function<int(const FtpRemoteEntry& entry)>& act);

  std::wstring status_ = L" 接続されていません";
};

}  // namespace robot_editor
