/*
 * Reads a robot program and the programs it calls into one path object. ReadRobotProgram loads the
 * top file and starts ReadCalled, which runs the parser with a callback. For a reported call, the
 * callback asks the chain for a file, loads it and recurses while the caller's own parse is still
 * in progress.
 */
#include "Lumivane/scene/robot_calls_local.h"

#include "libQorm/filesystem/file_ops.h"

namespace lumivane {

qorm::filesystem::Path RobotCallChain::Resolve(const qorm::filesystem::Path& caller,
                                               const std::vector<std::wstring>& names) {
  if (depth_ >= kMaxDepth || calls_ >= kMaxCalls) return {};
  // Counted before the search, so a call that finds no file uses up the allowance too.
  ++calls_;
  const qorm::filesystem::Path folder = caller.GetParentPath();
  for (const std::wstring& name : names) {
    qorm::filesystem::Path found = qorm::filesystem::FindFileNoCase(folder, name);
    if (found.IsEmpty()) continue;
    // A match that is already open drops the call altogether; the names after it are not tried.
    if (open_.contains(found.GetText())) return {};
    return found;
  }
  return {};
}

void RobotCallChain::Enter(const qorm::filesystem::Path& file) {
  open_.insert(file.GetText());
  ++depth_;
}

void RobotCallChain::Leave(const qorm::filesystem::Path& file) {
  open_.erase(file.GetText());
  --depth_;
}

namespace {

void ReadCalled(const qorm::filesystem::Path& file, const qorm::filesystem::TextLines& lines,
                PathObject& path, const RobotLinesParser& parse, RobotCallChain& chain) {
  // The file stays marked for the whole parse, because the callback resolves calls during it and
  // Resolve checks them against the open files and the depth.
  chain.Enter(file);
  parse(lines, file, path, [&](const std::vector<std::wstring>& names) {
    const qorm::filesystem::Path called = chain.Resolve(file, names);
    if (called.IsEmpty()) return;
    qorm::filesystem::TextLines calledLines;
    // A called file that gives no line is skipped, and the caller's parse goes on.
    if (qorm::filesystem::ReadTextLines(called.ToFsPath(), calledLines) < 1) return;
    ReadCalled(called, calledLines, path, parse, chain);
  });
  chain.Leave(file);
}

}  // namespace

int ReadRobotProgram(const qorm::filesystem::Path& file, PathObject& path,
                     const RobotLinesParser& parse) {
  qorm::filesystem::TextLines lines;
  if (qorm::filesystem::ReadTextLines(file.ToFsPath(), lines) < 1) return 1;
  RobotCallChain chain;
  ReadCalled(file, lines, path, parse, chain);
  return path.points.empty() ? 1 : 0;
}

}  // namespace lumivane
