// Fuzz target: the object pane's reading of clipboard text, which any program may have put
// there. What it reads must format back to a text that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "Lumivane/doc/pane/object_pane.h"
#include "libQorm/string/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::wstring text =
      qorm::string::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
  const auto ids = lumivane::ParseClipboardIds(text);
  if (!ids) return 0;
  for (const std::wstring& id : *ids) {
    if (id.empty() || id.find(L',') != std::wstring::npos) std::abort();
  }
  const auto again = lumivane::ParseClipboardIds(lumivane::FormatClipboardIds(*ids));
  if (!again || *again != *ids) std::abort();
  return 0;
}
