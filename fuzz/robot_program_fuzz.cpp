// Fuzz target: one robot program reader (chosen at build time) over arbitrary program text.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Lumivane/scene/denso_program.h"
#include "Lumivane/scene/kawasaki_program.h"
#include "Lumivane/scene/otc_program.h"
#include "libQorm/filesystem/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qorm::filesystem;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TextLines lines(DecodeText(bytes, TextMode::kAnsi));
  lumivane::PathObject path;
  // Calls are collected, not followed: the fuzzer reads no files.
  std::vector<std::wstring> called;
  const lumivane::RobotCallHandler onCall = [&](const std::vector<std::wstring>& names) {
    called.insert(called.end(), names.begin(), names.end());
  };
  ROBOT_FUZZ_READER(lines, Path(L"/fuzz/" ROBOT_FUZZ_FILE), path, onCall);
  path.CalcBoundsBox();
  path.BuildVertexArray(lumivane::ViewerSettings());
  return 0;
}
