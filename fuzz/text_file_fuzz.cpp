// Fuzz target: the encoding probe, the decoders of every reading mode and the line split.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "libQorm/filesystem/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qorm::filesystem;
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TextEncodingProbe().Detect(bytes);
  for (TextMode mode : {TextMode::kAnsi, TextMode::kUtf8, TextMode::kUtf16Le}) {
    TextLines lines(DecodeText(bytes, mode));
    for (std::size_t i = 0; i < lines.size(); ++i) (void)lines[i];
  }
  return 0;
}
