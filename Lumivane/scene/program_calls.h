// Following of called program files: the sibling look-up and the bounds on depth and cycles.
#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lumivane {

// Shared by every file of one import: which files are being read, how many calls were
// followed, and the names that were looked up in vain.
class ProgramCalls {
 public:
  static constexpr std::size_t kMaxDepth = 32;
  static constexpr std::size_t kMaxCalls = 10000;

  // The file `name` + "." + the extension of `caller`, found in the folder of `caller`
  // without regard to case. Empty when `name` is not a plain file name (empty, "." or "..",
  // or holding a '/' or '\\') or no such file exists; misses are remembered, so a name is
  // looked up on disk once.
  std::filesystem::path Find(const std::filesystem::path& caller, std::wstring_view name);

  // Marks `file` as being read. False, with nothing marked, when it is already being read
  // (a call cycle), when the calls are nested too deep or when too many were followed.
  bool Enter(const std::filesystem::path& file);
  // Ends the most recent successful Enter.
  void Leave();

 private:
  std::vector<std::filesystem::path> active_;
  std::size_t calls_ = 0;
  std::set<std::wstring> misses_;
};

// Enter on construction, Leave on destruction when entered.
class ProgramCallScope {
 public:
  ProgramCallScope(ProgramCalls& calls, const std::filesystem::path& file)
      : calls_(calls), entered_(calls.Enter(file)) {}
  ~ProgramCallScope() {
    if (entered_) calls_.Leave();
  }
  ProgramCallScope(const ProgramCallScope&) = delete;
  ProgramCallScope& operator=(const ProgramCallScope&) = delete;
  bool Entered() const { return entered_; }

 private:
  ProgramCalls& calls_;
  bool entered_;
};

}  // namespace lumivane
