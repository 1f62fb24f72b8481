// The list of files a batch tool runs on, gathered from several folders: what the multi-file
// selection dialog shows and changes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "libQorm/filesystem/path.h"

namespace robot_editor {

class FileSelection {
 public:
  // Asked before each file is added; true (Esc held) stops adding.
  using StopCheck = std::function<bool()>;

  // Appends each of `paths` in turn that the list does not hold yet. Paths are compared
  // exactly: "a.ls" and "A.ls" are two files here. Returns the number added.
  int Add(const std::vector<qorm::filesystem::Path>& paths, const StopCheck& stop = {});
  // Appends every file under `folder`, sub-folders included, in the order ListFilesRecursive
  // walks them, skipping those held; with `extension` (lower case, without the dot) only the
  // files whose extension, lower-cased, is that one. Returns the number added.
  int AddFolder(const qorm::filesystem::Path& folder, const StopCheck& stop = {},
                std::wstring_view extension = {});
  // Removes the rows `rows` (any order). Returns the row to select afterwards: the first
  // removed index, or the last row when that is now past the end; -1 when the list is empty
  // (or nothing was removed).
  int Remove(std::vector<int> rows);

  const std::vector<qorm::filesystem::Path>& GetFiles() const { return m_files; }
  // "ファイル数:%d".
  std::wstring CountText() const;

 private:
  std::vector<qorm::filesystem::Path> m_files;
};

}  // namespace robot_editor
