/*
 * Turns the name in a program call into the path of a file beside the caller, and limits how far
 * such calls are followed. Find yields a path, Enter admits it to the stack of files being read,
 * and Leave pops the top entry, so successful Enters and Leaves have to pair up, last in, first
 * out.
 */
#include "Lumivane/scene/program_calls.h"

#include <algorithm>

#include "libQorm/filesystem/file_ops.h"
#include "libQorm/filesystem/path.h"

namespace lumivane {

std::filesystem::path ProgramCalls::Find(const std::filesystem::path& caller,
                                         std::wstring_view name) {
  if (name.empty() || name == L"." || name == L".." ||
      name.find_first_of(L"/\\") != std::wstring_view::npos) {
    return {};
  }
  const qorm::filesystem::Path callerPath(caller);
  const qorm::filesystem::Path folder = callerPath.GetParentPath();
  // The extension comes from the caller: a call to SUB in main.src looks for SUB.src.
  std::wstring fileName(name);
  fileName += L'.';
  fileName += callerPath.GetExtension();
  // The key keeps the spelling of the name, so SUB and sub are remembered as separate misses.
  const std::wstring key = folder.GetText() + L'/' + fileName;
  if (misses_.count(key) != 0) return {};
  const qorm::filesystem::Path found =
      qorm::filesystem::FindFileNoCase(folder.GetText().empty() ? qorm::filesystem::Path(L".")
                                                                : folder,
                                       fileName);
  if (found.IsEmpty()) {
    misses_.insert(key);
    return {};
  }
  return found.ToFsPath();
}

bool ProgramCalls::Enter(const std::filesystem::path& file) {
  if (active_.size() >= kMaxDepth || calls_ >= kMaxCalls) return false;
  // Purely textual clean-up, so that a/../b.src and b.src count as the same file in the cycle
  // test; links are not resolved.
  const std::filesystem::path normal = file.lexically_normal();
  if (std::find(active_.begin(), active_.end(), normal) != active_.end()) return false;
  active_.push_back(normal);
  // Leave does not lower this count: it limits the calls of the whole import, while the size of
  // active_ limits only the nesting.
  ++calls_;
  return true;
}

void ProgramCalls::Leave() {
  if (!active_.empty()) active_.pop_back();
}

}  // namespace lumivane
