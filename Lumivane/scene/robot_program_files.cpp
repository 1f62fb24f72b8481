/*
 * Finds program files by folder and plain name, on disk or among files held in memory, and returns
 * the path together with the bytes. Both Open methods first refuse names with path parts, so the
 * name itself cannot lead to another folder. The disk variant remembers where a name led but reads
 * the bytes anew on each Open, while the memory variant hands out copies of what Add stored.
 */
#include "Lumivane/scene/robot_program_files.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "libQorm/filesystem/file_ops.h"
#include "libQorm/filesystem/path.h"

namespace lumivane {
namespace {

// The parent path of a bare file name is empty, which names no directory that could be searched,
// so "." stands in for it.
std::filesystem::path FolderOrCurrent(const std::filesystem::path& folder) {
  return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace

bool IsPlainFileName(std::wstring_view name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  // The explicit length 3 keeps the NUL in the set of refused characters; without it the literal
  // would end there, and a name with an embedded NUL would pass.
  return name.find_first_of(std::wstring_view(L"/\\\0", 3)) == std::wstring_view::npos;
}

std::optional<std::string> DiskProgramFiles::ReadFileBytes(const std::filesystem::path& file) {
  std::error_code error;
  // Refuses directories, which a stream may open on some platforms; the error code turns a failed
  // query into an empty result instead of an exception.
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::optional<ProgramText> DiskProgramFiles::Open(const std::filesystem::path& folder,
                                                  std::wstring_view name) {
  if (!IsPlainFileName(name)) return std::nullopt;
  const std::filesystem::path dir = FolderOrCurrent(folder);
  auto key = std::make_pair(dir, std::wstring(name));
  auto found = resolved_.find(key);
  if (found == resolved_.end()) {
    const qorm::filesystem::Path match =
        qorm::filesystem::FindFileNoCase(qorm::filesystem::Path(dir), name);
    // Stays empty when nothing matches and is stored all the same, so a failed look-up is
    // remembered like a successful one.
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
  // The normalised path is the key, so a/./b and a/b are one entry and a second Add replaces the
  // first.
  files_[file.lexically_normal()] = std::move(bytes);
}

std::optional<ProgramText> MemoryProgramFiles::Open(const std::filesystem::path& folder,
                                                    std::wstring_view name) {
  // Counted ahead of the name test, so refused names count as well.
  ++open_count_;
  if (!IsPlainFileName(name)) return std::nullopt;
  const std::filesystem::path dir = folder.lexically_normal();
  // Through the pack's path text, so a name that is not valid in the file system's encoding
  // (undecodable bytes of a program's text) is looked for, not thrown at.
  const std::filesystem::path exact =
      (dir / qorm::filesystem::Path(std::wstring(name)).ToFsPath()).lexically_normal();
  if (auto it = files_.find(exact); it != files_.end()) return ProgramText{it->first, it->second};
  // Reached only when the exact path is not stored, so a file spelled just as asked wins over one
  // that differs in case.
  for (const auto& [file, bytes] : files_) {
    // The folder "." also accepts files that were added without a folder, whose parent path is
    // empty.
    if (file.parent_path().lexically_normal() != dir && !(dir == "." && !file.has_parent_path())) {
      continue;
    }
    if (qorm::filesystem::CompareNamesNoCase(qorm::filesystem::Path(file.filename()).GetText(),
                                             name) == 0) {
      return ProgramText{file, bytes};
    }
  }
  return std::nullopt;
}

}  // namespace lumivane
