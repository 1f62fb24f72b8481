// The package reader's view of a ZIP archive: open, extract everything or one entry, close.
#pragma once

#include <filesystem>
#include <string_view>

#include "libQorm/filesystem/zip_archive.h"

namespace lumivane {

// Holds one archive opened for reading, or none. Extraction is the foundation's safe one:
// a refused name, entry kind or size extracts nothing. Beyond its limits, a package whose
// entries declare more than 4 GiB in all, or more than 1000 times their compressed bytes,
// is refused.
class UnzipArchive {
 public:
  // The result of an extraction that the progress callback cancelled.
  static constexpr int kCancelled = 2;

  // Opens the archive (no password): 0 on success, 1 when it is no readable ZIP archive.
  int Open(const std::filesystem::path& file);
  // Extracts every entry below `folder`: 0 when every entry was written, 1 when the archive
  // or an entry was refused (nothing written) or some entries failed (the others written),
  // kCancelled when `progress` cancelled.
  int ExtractAll(const std::filesystem::path& folder,
                 const qorm::filesystem::ZipProgress& progress = {});
  // Extracts the entry `name` (found in any case) into `folder`: 0 on success, 1 when no
  // archive is open, the entry is missing or refused, or cannot be written; kCancelled.
  int ExtractItem(const std::filesystem::path& folder, std::wstring_view name,
                  const qorm::filesystem::ZipProgress& progress = {});
  // Closes the archive when one is open (also on destruction).
  void Close() { reader_.Close(); }

 private:
  static int Code(qorm::filesystem::ZipExtract result);
  qorm::filesystem::ZipReader reader_;
};

}  // namespace lumivane
