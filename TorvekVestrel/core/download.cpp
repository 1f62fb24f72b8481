/*
 * Runs one blocking transfer in a session of its own and reduces its detailed result to 0 or 1.
 */
#include "TorvekVestrel/core/download.h"

#include "libQorm/net/internet_session.h"

namespace vestrel {

int App_download(const std::wstring& url, const qorm::filesystem::Path& localPath, int binary,
                 const std::function<bool()>& cancel, int* code, const DownloadLimits& limits) {
  qorm::net::CxInternetSession session;
  // The package update opens its own wait window around its fetches.
  session.show_window = 0;
  session.icon = 0;
  session.cancel_check = cancel;
  session.max_bytes = limits.max_bytes;
  session.total_timeout_ms = limits.deadline_ms;
  const int result = session.Inet_download(url, localPath, binary);
  if (code != nullptr) *code = result;
  // A cancel also gives 1; only `code` tells it apart.
  return result == qorm::net::kDownloadDone ? 0 : 1;
}

}  // namespace vestrel
