// The catalogue's one way to fetch a file from its server.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "libQorm/filesystem/path.h"

namespace vestrel {

// The bounds of one fetch: the most bytes its body may have and the longest the whole fetch
// may take in milliseconds; 0 for no bound.
struct DownloadLimits {
  std::int64_t max_bytes = 0;
  long deadline_ms = 0;
};

// Fetches `url` into `localPath` with no wait window: 0 when the file was fetched, 1
// otherwise. An older local file stays until the new one has arrived whole. `cancel` is
// polled during the transfer (true ends it within about a second). `code`, when given,
// receives the transfer's own result (qorm::net::DownloadResult), so a caller tells a cancel
// (1) from a failure. A body over `limits.max_bytes`, or a fetch past `limits.deadline_ms`,
// is a failure.
int App_download(const std::wstring& url, const qorm::filesystem::Path& localPath, int binary,
                 const std::function<bool()>& cancel = {}, int* code = nullptr,
                 const DownloadLimits& limits = {});

}  // namespace vestrel
