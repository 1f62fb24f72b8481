// Fuzz target: a job file's bytes read as the second job of a Yaskawa merge and merged with
// itself (split in two halves as the first and second job). Every line of the first job gives
// output, and the output ends with a line end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "TorvekRobotEditor/core/yaskawa_merge.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace robot_editor;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::wstring> second;
  if (!ReadYaskawaJobLines(bytes.substr(size / 2), second) && !second.empty()) std::abort();
  std::vector<std::wstring> first;
  ReadYaskawaJobLines(bytes.substr(0, size / 2), first);
  const std::wstring merged = MergeYaskawaJobs(first, CollectYaskawaMergeJob(second), L"M");
  if (first.empty() != merged.empty()) std::abort();
  if (!merged.empty() && merged.back() != L'\n') std::abort();
  std::size_t lines = 0;
  for (wchar_t c : merged) lines += c == L'\n';
  if (lines < first.size()) std::abort();
  return 0;
}
