// Fuzz target: the editor's piecewise decoding of a file for its text control must give the
// same text as decoding the whole file, in every reading mode and piece size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "TorvekRobotEditor/core/document_rules.h"
#include "libQorm/string/code_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qorm::filesystem;
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (TextMode mode : {TextMode::kAnsi, TextMode::kUtf8, TextMode::kUtf16Le}) {
    const std::string whole = qorm::string::WideToUtf8(DecodeText(bytes, mode));
    if (robot_editor::DecodeTextToUtf8(bytes, mode, piece) != whole) std::abort();
  }
  return 0;
}
