// The catalogue's one way to fetch a file from its server.
#pragma once

#include <functional>
#include <string>

#include "libQorm/filesystem/path.h"

namespace vestrel {

// Fetches `url` into `localPath` with no wait window: 0 when the file was fetched, 1
// otherwise. An older local file stays until the new one has arrived whole. `cancel` is
// polled during the transfer (true ends it within about a second). `code`, when given,
// receives the transfer's own result (qorm::net::DownloadResult), so a caller tells a cancel
// (1) from a failure.
int App_download(const std::wstring& url, const qorm::filesystem::Path& localPath, int binary,
                 const std::function<bool()>& cancel = {}, int* code = nullptr);

}  // namespace vestrel
