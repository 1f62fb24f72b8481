/*
 * Names found in a robot program are resolved to file contents, either on disk or from a map in
 * memory. Both lookups refuse names that are not plain before searching, treat an empty folder as
 * the current one, and prefer an exact name over one that differs in case. The disk lookup
 * remembers where a name led but reads the bytes again on every successful open.
 */
#include "Lumivane/scene/formats/robot_program_files.h"

#include <fstream>
#include <system_error>

#include "libQorm/filesystem/file_ops.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/regular_file.h"

namespace lumivane {
namespace {

std::filesystem::path FolderOrCurrent(const std::filesystem::path& folder) {
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

bool IsPlainFileName(std::wstring_view name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  // The explicit length 3 keeps the NUL in the set; built from the bare literal, the view would
  // end before it.
  return name.find_first_of(std::wstring_view(L"/\\\0", 3)) == std::wstring_view::npos;
}

std::optional<std::string> DiskProgramFiles::ReadFileBytes(const std::filesystem::path& file) {
  std::string bytes;
  if (!qorm::filesystem::ReadRegularFile(file, bytes)) return std::nullopt;
  return bytes;
}

std::optional<ProgramText> DiskProgramFiles::Open(const std::filesystem::path& folder,
                                                  std::wstring_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  const std::filesystem::path dir = FolderOrCurrent(folder);
  auto key = std::make_pair(dir, std::wstring(name));
  auto found = resolved_.find(key);
  // Only the path is remembered, not the bytes. A miss is stored as an empty optional, so a file
  // created later stays unseen by this object.
  if (found == resolved_.end()) {
    const qorm::filesystem::Path match =
        qorm::filesystem::FindFileNoCase(qorm::filesystem::Path(dir), name);
    std::optional<std::filesystem::path> file;
    if (!match.IsEmpty()) file = match.ToFsPath();
    found = resolved_.emplace(std::move(key), std::move(file)).first;
  }
  if (!found->second) return std::nullopt;
  std::optional<std::string> bytes = ReadFileBytes(*found->second);
  if (!bytes) return std::nullopt;
  return ProgramText{*found->second, std::move(*bytes)};
}

void MemoryProgramFiles::Add(const std::filesystem::path& file, std::string bytes) {
  // Normalizing the key makes "a/./b.src" and "a/b.src" one entry, the later bytes replacing the
  // earlier.
  files_[file.lexically_normal()] = std::move(bytes);
}

std::optional<ProgramText> MemoryProgramFiles::Open(const std::filesystem::path& folder,
                                                    std::wstring_view name) {
  ++open_count_;
  if (!IsPlainFileName(name)) return std::nullopt;
  // Names are compared as texts: a program's text may hold characters that have no file
  // system encoding, so it is never turned into a std::filesystem::path.
  const std::filesystem::path dir = FolderOrCurrent(folder).lexically_normal();
  // Points into the map, so the bytes are copied only for the file that is returned.
  const std::pair<const std::filesystem::path, std::string>* match = nullptr;
  for (const auto& entry : files_) {
    // Both sides get the same treatment, so a file added without a folder is found under an empty
    // folder as well as under ".".
    if (FolderOrCurrent(entry.first.parent_path()).lexically_normal() != dir) continue;
    const std::wstring fileName = qorm::filesystem::Path(entry.first).GetFileName();
    if (fileName == name) return ProgramText{entry.first, entry.second};
    // The first match that differs in case is only a fallback; the loop goes on because an exact
    // name may still follow.
    if (!match && qorm::filesystem::CompareNamesNoCase(fileName, name) == 0) match = &entry;
  }
  if (!match) return std::nullopt;
  return ProgramText{match->first, match->second};
}

}  // namespace lumivane
