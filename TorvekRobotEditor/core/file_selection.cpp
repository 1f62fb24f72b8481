/*
 * Keeps an ordered list of paths without duplicates. Folder files pass through Add just like
 * single paths, so both get the same duplicate test and stop check, while removal works on row
 * indices into that list.
 */
#include "TorvekRobotEditor/core/file_selection.h"

#include <algorithm>

#include "libQorm/filesystem/file_ops.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {

int FileSelection::Add(const std::vector<qorm::filesystem::Path>& paths, const StopCheck& stop) {
  int added = 0;
  for (const qorm::filesystem::Path& path : paths) {
    if (stop && stop()) break;
    if (std::find(m_files.begin(), m_files.end(), path) != m_files.end()) continue;
    m_files.push_back(path);
    ++added;
  }
  return added;
}

int FileSelection::AddFolder(const qorm::filesystem::Path& folder, const StopCheck& stop,
                             std::wstring_view extension) {
  std::vector<qorm::filesystem::Path> files;
  qorm::filesystem::ListFilesRecursive(folder, files);
  if (!extension.empty()) {
    std::erase_if(files, [extension](const qorm::filesystem::Path& file) {
      // Only the file's side is lowered, so an `extension` given as "LS" would match nothing.
      return qorm::string::ToLower(file.GetExtension()) != extension;
    });
  }
  return Add(files, stop);
}

int FileSelection::Remove(std::vector<int> rows) {
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  rows.erase(std::remove_if(rows.begin(), rows.end(),
                            [&](int row) {
                              return row < 0 || row >= static_cast<int>(m_files.size());
                            }),
             rows.end());
  if (rows.empty()) return -1;
  // Erases from the highest row down so the rows still to go keep their index; a repeated row
  // would take its neighbour too, hence the unique above.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) m_files.erase(m_files.begin() + *it);
  if (m_files.empty()) return -1;
  // Of five files, removing rows 3 and 4 leaves three, so min(3, 2) selects row 2.
  return std::min(rows.front(), static_cast<int>(m_files.size()) - 1);
}

std::wstring FileSelection::CountText() const {
  return L"ファイル数:" + std::to_wstring(m_files.size());
}

}  // namespace robot_editor
