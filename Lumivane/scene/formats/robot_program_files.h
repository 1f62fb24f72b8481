// Where robot program importers get their files: the program itself and the files it names.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace lumivane {

// A program's bytes with the name they are known by. `file` names the program in messages,
// and its folder is where the files the program names (a KRL .dat, called subprograms) are
// looked up.
struct ProgramText {
  std::filesystem::path file;
  std::string bytes;
};

// True when `name` is a plain file name: not empty, not "." or "..", holding neither '/' nor
// '\' (a folder separator of the controller) and no NUL. Only such names are looked up.
bool IsPlainFileName(std::wstring_view name);

// The one way importers reach files beyond the one they were given.
class ProgramFileLookup {
 public:
  virtual ~ProgramFileLookup() = default;

  // The file named `name` in `folder` (an empty folder is the current one), the name
  // compared without regard to case. Nothing when the name is not a plain file name, when
  // there is no such file or when it cannot be read.
  virtual std::optional<ProgramText> Open(const std::filesystem::path& folder,
                                          std::wstring_view name) = 0;
};

// Files on disk. A name is matched in its folder without regard to case (an exact match
// wins); only regular files are read. Each folder and name is resolved once per lookup
// object, misses included, so a program that calls the same subprogram many times does not
// list its folder each time.
class DiskProgramFiles : public ProgramFileLookup {
 public:
  std::optional<ProgramText> Open(const std::filesystem::path& folder,
                                  std::wstring_view name) override;

  // The bytes of a regular file; nothing when it is missing, not a regular file (a folder,
  // a pipe) or cannot be read.
  static std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);

 private:
  std::map<std::pair<std::filesystem::path, std::wstring>, std::optional<std::filesystem::path>>
      resolved_;
};

// Files held in memory, for tests and fuzzers: each added under its folder and name; names
// match without regard to case like on disk.
class MemoryProgramFiles : public ProgramFileLookup {
 public:
  // Adds (or replaces) the file; `file`'s parent is its folder.
  void Add(const std::filesystem::path& file, std::string bytes);

  std::optional<ProgramText> Open(const std::filesystem::path& folder,
                                  std::wstring_view name) override;

  // How many times Open was asked for a name (plain or not).
  int OpenCount() const { return open_count_; }

 private:
  std::map<std::filesystem::path, std::string> files_;
  int open_count_ = 0;
};

}  // namespace lumivane
