// Fuzz target: FTP LIST replies as a server sends them, and the name check of each entry.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "libQorm/net/ftp_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const qorm::net::FtpListItem& item : qorm::net::ParseFtpList(text, 1798848000)) {
    qorm::net::IsSafeRemoteName(item.name);
    qorm::net::SplitFtpTime(item.time);
  }
  return 0;
}
