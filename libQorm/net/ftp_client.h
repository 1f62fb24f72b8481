// One FTP connection to a robot controller (over libcurl): log in, walk folders, list, upload,
// download and delete, in active mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "libQorm/filesystem/path.h"
#include "libQorm/net/ftp_list.h"

namespace qorm::net {

// Transfer types of PutFile and GetFile.
inline constexpr int kFtpTransferAscii = 1;
inline constexpr int kFtpTransferBinary = 2;

// Each operation returns 0 on success and 1 on failure; `last_error` then holds the libcurl
// code or the errno of the failure. Remote names and folders are the server's bytes (shown
// to the user decoded from the ANSI code page). The control connection stays open between
// operations; one that the server dropped is opened again, with a new login, by the next.
// Credentials travel as options only: they never appear in an address or a message.
class CFtpClient {
 public:
  CFtpClient() = default;
  virtual ~CFtpClient();
  CFtpClient(const CFtpClient&) = delete;
  CFtpClient& operator=(const CFtpClient&) = delete;

  // Logs in to `address` ("host", "host:port", "[v6]" or "[v6]:port"; port 21 when none is
  // given) with `user` and `password` (both empty: anonymous). The login folder becomes the
  // current folder ("/" when the server names none). On failure nothing stays connected.
  int Connect(const std::wstring& address, const std::wstring& user, const std::wstring& password);
  // Ends the connection; 1 when there was none.
  int Disconnect();
  bool IsConnected() const { return curl_ != nullptr; }

  // Uploads the local file under its own name (the part after the last '/', in the ANSI code
  // page) into the current folder, replacing a remote file of that name; `transferType` is
  // kFtpTransferBinary (the bytes as they are) or kFtpTransferAscii (every line end sent as
  // one CR LF, as the ASCII type asks). Succeeds only on the server's final success reply
  // with every byte of the file sent. A name holding CR or LF, or one the code page cannot
  // write, is refused.
  int PutFile(const qorm::filesystem::Path& localPath, int transferType);
  // Downloads the remote file `remoteName` of the current folder into `localPath`, through a
  // temporary file beside it that replaces it only after the server's final success reply,
  // so a failure leaves an older local file as it was. ASCII transfers end every line with
  // CR LF locally. Names that IsSafeRemoteName refuses are refused.
  int GetFile(std::string_view remoteName, const qorm::filesystem::Path& localPath,
              int transferType);
  // Deletes the remote file `remoteName` of the current folder (refused as GetFile refuses).
  int Remove(std::string_view remoteName);

  // The current remote folder (absolute), decoded for display; empty when not connected.
  std::wstring GetCurrentDirectory() const;
  // The current remote folder as the server's bytes.
  const std::string& CurrentFolder() const { return folder_; }
  // Makes the absolute folder `folder` (server bytes) the current folder after the server
  // accepted a change into it; on failure the current folder stays.
  int SetCurrentDirectory(std::string_view folder);
  // The entries of the current folder (LIST, read by ParseFtpList); `items` is emptied
  // first and left empty on failure.
  int List(std::vector<FtpListItem>& items);

  // Time allowed to connect (also for the server to open an active data connection), and the
  // longest time without a byte from the server before an operation fails; milliseconds.
  long connect_timeout_ms = 15000;
  long idle_timeout_ms = 30000;
  // Called while a transfer runs (about once a second when nothing moves) with the bytes
  // moved so far and the total when known (else 0), so a window can keep drawing.
  std::function<void(std::int64_t done, std::int64_t total)> progress;
  int last_error = 0;

 private:
  struct Request;
  int Perform(Request& request);
  std::string Address(std::string_view path) const;

  void* curl_ = nullptr;  // the connection's libcurl handle; null when not connected
  std::string base_;      // "ftp://host:port/"
  std::string user_;
  std::string password_;
  std::string folder_;
};

}  // namespace qorm::net
