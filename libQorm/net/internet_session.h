// One HTTP or HTTPS download into a local file, with a cancellable wait window (over libcurl).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "libQorm/filesystem/path.h"

namespace qorm::net {

// Result codes of a transfer.
enum DownloadResult : int {
  kDownloadDone = 0,        // the whole body is in the local file
  kDownloadCancelled = 1,   // cancelled by the user
  kDownloadNoNetwork = 2,   // no network connection
  kDownloadHttpStatus = 3,  // the server answered with a status outside 200-299
  kDownloadBadAddress = 4,  // not an http or https address (also a redirect to another scheme)
  kDownloadFailed = 5,      // connection, time-out, cut or broken body, or the local file failed
};

// What the wait window of a transfer shows.
struct DownloadWindowSpec {
  std::wstring title;
  std::wstring text;
  std::wstring suffix;     // unit label after the numbers: " Byte" or " KByte"
  std::int64_t steps = 0;  // the content length in units (0 when the server gives none)
  int icon = 0;            // icon id, 0 for none
  bool cancel_button = true;
};

// The wait window as the user interface provides it. `open` is called once the server has
// answered with success, `progress` with the units received so far, `cancelled` between
// reads, `close` at the end when `open` was called. Any member may be empty.
struct DownloadWindow {
  std::function<void(const DownloadWindowSpec& spec)> open;
  std::function<void(std::int64_t units)> progress;
  std::function<bool()> cancelled;
  std::function<void()> close;
};

// One transfer session. Only http and https are spoken; redirects are followed to them, never
// from https to http; TLS certificates and host names are verified; a proxy is taken from the
// environment (http_proxy, https_proxy, no_proxy) as libcurl does.
class CxInternetSession {
 public:
  static constexpr const char* kAgent = "CxInternetSession";

  CxInternetSession() = default;
  virtual ~CxInternetSession() = default;
  CxInternetSession(const CxInternetSession&) = delete;
  CxInternetSession& operator=(const CxInternetSession&) = delete;

  // Fetches `url` with GET into `localPath`, byte for byte (`binary` is kept for callers; a
  // text transfer is stored unchanged too). The body goes to a temporary file beside the
  // target, renamed over it only when the whole body arrived (a body shorter than its
  // Content-Length, a broken connection or a stall is kDownloadFailed); on any other result
  // the temporary file is removed and an older local file stays as it was. Returns a
  // DownloadResult; `last_error` then holds the libcurl code or errno of a failure.
  int Inet_download(const std::wstring& url, const qorm::filesystem::Path& localPath, int binary);

  // Non-zero: the wait window (`window`) shows the transfer.
  int show_window = 1;
  // Non-zero: the wait window shows its Cancel button.
  int cancel_button = 1;
  std::uint32_t last_error = 0;
  // Icon id of the wait window, 0 for none.
  int icon = 0;
  DownloadWindow window;
  // Polled between reads whether or not a window shows; true cancels the transfer.
  std::function<bool()> cancel_check;

  // Time allowed to connect, and the longest time without data (before or after the
  // headers, so a request that cannot be sent counts too) before a transfer ends as failed;
  // both in milliseconds.
  long connect_timeout_ms = 5000;
  long receive_timeout_ms = 5000;

  // The most bytes a body may have, 0 for no cap: a declared Content-Length above it ends
  // the transfer before the body, a body growing past it ends it on the spot (both
  // kDownloadFailed with last_error CURLE_FILESIZE_EXCEEDED); nothing is kept.
  std::int64_t max_bytes = 0;
  // The longest the whole transfer may take in milliseconds, 0 for no limit: past it the
  // transfer ends as kDownloadFailed with last_error CURLE_OPERATION_TIMEDOUT, however
  // steadily data arrives.
  long total_timeout_ms = 0;
};

}  // namespace qorm::net
