// Bounded following of called robot programs during one import (until the shared frame's).
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Lumivane/scene/path_object.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/text_file.h"

namespace lumivane {

// Keeps the chain of programs being read, so that calls stay in the caller's folder, never
// close a cycle and never nest or fan out without end.
class RobotCallChain {
 public:
  static constexpr int kMaxDepth = 32;
  static constexpr int kMaxCalls = 10000;

  // The file that a call from `caller` to one of `names` (tried in order) reads: a plain
  // file name (no '/', not "." or "..") found without regard to case in the caller's
  // folder. Empty when none is found, or when following it would close a cycle, go deeper
  // than kMaxDepth or exceed kMaxCalls calls in the whole import.
  qorm::filesystem::Path Resolve(const qorm::filesystem::Path& caller,
                                 const std::vector<std::wstring>& names);

  // Marks `file` as being read (Enter) and done (Leave).
  void Enter(const qorm::filesystem::Path& file);
  void Leave(const qorm::filesystem::Path& file);

 private:
  std::set<std::wstring> open_;
  int depth_ = 0;
  int calls_ = 0;
};

// Called for every program call of a reader's lines with the file names to try, in order,
// in the folder of the calling file.
using RobotCallHandler = std::function<void(const std::vector<std::wstring>& names)>;

// A family's reader of one program's lines (trimmed) into the path; calls go to the handler.
using RobotLinesParser =
    std::function<void(const qorm::filesystem::TextLines& lines, const qorm::filesystem::Path& file,
                       PathObject& path, const RobotCallHandler& onCall)>;

// Reads `file` with `parse` into `path`, following its calls through a RobotCallChain into
// the same path. Returns 1 when the file yields no line or the path holds no point
// afterwards, else 0.
int ReadRobotProgram(const qorm::filesystem::Path& file, PathObject& path,
                     const RobotLinesParser& parse);

}  // namespace lumivane
