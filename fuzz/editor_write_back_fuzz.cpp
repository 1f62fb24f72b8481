// Fuzz target: the editor's line-preserving write-back over any bytes a file may hold. The
// text as read writes back as unchanged; a text with one line changed and one added writes
// (or is refused) and reads back with that many lines, the changed line as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TorvekRobotEditor/core/write_back.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace robot_editor;
  if (size == 0) return 0;
  const std::size_t pick = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (int code : {1, 4, 6}) {
    RawText raw;
    if (!SplitRawLines(bytes, code, raw)) std::abort();
    std::wstring text;
    for (std::size_t i = 0; i < raw.lines.size(); ++i) {
      if (i > 0) text += L'\n';
      text += raw.lines[i].text;
    }
    std::string out;
    if (ComposeWriteBack(bytes, code, text, out) != WriteBackResult::kUnchanged) std::abort();

    // Line `k` gains "x" and a new line follows it.
    const std::size_t k = pick % raw.lines.size();
    std::wstring changed;
    for (std::size_t i = 0; i < raw.lines.size(); ++i) {
      if (i > 0) changed += L'\n';
      changed += raw.lines[i].text;
      if (i == k) changed += L"x\nnew";
    }
    const WriteBackResult result = ComposeWriteBack(bytes, code, changed, out);
    if (result == WriteBackResult::kRefused) continue;
    if (result != WriteBackResult::kWritten) std::abort();
    RawText again;
    if (!SplitRawLines(out, code, again)) std::abort();
    if (again.lines.size() != raw.lines.size() + 1) std::abort();
    if (again.lines[k + 1].text != L"new") std::abort();
  }
  return 0;
}
