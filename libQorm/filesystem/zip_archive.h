// ZIP archives: safe extraction to a folder and writing of a new archive (over libzip).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorm::filesystem {

// Called now and then with the bytes done and the bytes in all; false cancels the work.
using ZipProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Limits checked before anything is extracted.
struct ZipLimits {
  std::uint64_t maxEntries = 100000;
  std::uint64_t maxTotalBytes = std::uint64_t{64} << 30;  // declared sizes summed
  std::uint64_t freeSpaceReserve = std::uint64_t{256} << 20;  // left free on the destination
  // An entry declaring more than maxRatio times its compressed size is refused once it
  // declares more than ratioFloor bytes (0: no such check).
  std::uint64_t maxRatio = 0;
  std::uint64_t ratioFloor = std::uint64_t{1} << 20;
};

// How an extraction ended.
enum class ZipExtract {
  kOk,         // every entry written
  kIoError,    // some entries could not be written (the others were)
  kRefused,    // a name, a kind of entry or a limit was refused: nothing was written
  kNotFound,   // no entry of the asked name (or no archive open): nothing was written
  kCancelled,  // the progress callback cancelled; what was written stays
};

// The parts of an entry name below the destination, or nothing when the name is refused.
// The raw bytes are decoded first: as UTF-8 when they are valid UTF-8, else in the legacy
// code page (so a trail byte 0x5C of a double-byte character is no separator). The text is
// then split at '/' and '\'; empty and "." parts are dropped. Refused: a zero character, a
// name that starts with '/' or '\' or a drive ("C:"), any ".." part, and a name without
// parts.
std::optional<std::vector<std::wstring>> SplitZipEntryName(std::string_view raw);

// An archive opened for reading. Entries are written into real folders only: folders are
// opened without following links, files are made anew (an existing one is unlinked first,
// then created exclusively without following links), so no link is made or followed, also
// inside an existing destination. A later entry of one name replaces the earlier one.
class ZipReader {
 public:
  ZipReader();
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Opens an archive file (no password): true when it is a ZIP archive.
  bool Open(const std::filesystem::path& file);
  // Opens an archive held in memory; the bytes must outlive the reader.
  bool OpenBytes(std::string_view bytes);
  bool IsOpen() const;
  void Close();

  // Extracts every entry below `folder` (created when missing). Every name, entry kind (a
  // link or other special file is refused) and the limits (entry count, declared sizes
  // summed, compression ratio, free space of the destination less the reserve) are checked
  // before anything is written. Entries stream through a fixed buffer; an entry that yields more or fewer bytes
  // than it declares fails (its partial file is removed) and the others go on.
  ZipExtract ExtractAll(const std::filesystem::path& folder, const ZipProgress& progress = {},
                        const ZipLimits& limits = {});
  // Extracts the one entry whose name (after the decoding and splitting above, parts joined
  // with '/') equals `name`, an exact match first, else without regard to case; under the
  // same checks for that entry.
  ZipExtract ExtractItem(const std::filesystem::path& folder, std::wstring_view name,
                         const ZipProgress& progress = {}, const ZipLimits& limits = {});

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A new archive, written to `file` when Close succeeds. Entry names use '/'.
class ZipWriter {
 public:
  ZipWriter();
  ~ZipWriter();  // discards what was not closed
  ZipWriter(const ZipWriter&) = delete;
  ZipWriter& operator=(const ZipWriter&) = delete;

  // Starts an archive that will replace `file`; `level` is the deflate level (1 to 9).
  bool Create(const std::filesystem::path& file, int level);
  // Adds a folder entry ("PATHS/").
  bool AddDirectory(const std::string& name);
  // Adds a file entry read from `source` when the archive is written.
  bool AddFile(const std::string& name, const std::filesystem::path& source);
  // Writes the archive; false on failure or when `progress` cancels (the target is then left
  // as libzip found it, which for a new archive is no file). `error` describes a failure.
  bool Close(const ZipProgress& progress = {}, std::string* error = nullptr);
  // Drops the archive without writing.
  void Discard();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qorm::filesystem
