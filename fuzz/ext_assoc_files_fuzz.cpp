// Fuzz target: the files of the extension associations that others may have written or
// changed: mimeapps.list, our desktop entries and our shared-mime-info package.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "libQorm/os/desktop_entry.h"
#include "libQorm/os/ext_assoc.h"
#include "libQorm/os/mime_package.h"
#include "libQorm/os/mimeapps_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kPrefix = "application/x-torvek-ext-";
  qorm::os::ReadDefaultApplications(text, kPrefix);
  const std::string replaced =
      qorm::os::ReplaceDefaultApplications(text, kPrefix, {{"application/x-torvek-ext-ls", "a;"}});
  // Taking ours out again leaves no key of ours.
  const std::string removed = qorm::os::ReplaceDefaultApplications(replaced, kPrefix, {});
  if (!qorm::os::ReadDefaultApplications(removed, kPrefix).empty()) __builtin_trap();
  qorm::os::ReadDesktopEntryProgram(text);
  qorm::os::ReadMimePackage(text, kPrefix, qorm::os::IsValidAssocExtensionBytes);
  qorm::os::IsValidUtf8(text);
  return 0;
}
