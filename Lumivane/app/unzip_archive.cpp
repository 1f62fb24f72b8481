/*
 * Wraps the zip reader for callers that expect integer codes: opening and both extraction calls
 * turn the reader's results into such codes.
 */
#include "Lumivane/app/unzip_archive.h"

namespace lumivane {

using qorm::filesystem::ZipExtract;

// Success gives 0, a cancelled run keeps its own code so callers can tell it from a failure, and
// the remaining results collapse to 1.
int UnzipArchive::Code(ZipExtract result) {
  switch (result) {
    case ZipExtract::kOk: return 0;
    case ZipExtract::kCancelled: return kCancelled;
    default: return 1;
  }
}

int UnzipArchive::Open(const std::filesystem::path& file) { return reader_.Open(file) ? 0 : 1; }

int UnzipArchive::ExtractAll(const std::filesystem::path& folder,
                             const qorm::filesystem::ZipProgress& progress) {
  return Code(reader_.ExtractAll(folder, progress));
}

int UnzipArchive::ExtractItem(const std::filesystem::path& folder, std::wstring_view name,
                              const qorm::filesystem::ZipProgress& progress) {
  return Code(reader_.ExtractItem(folder, name, progress));
}

}  // namespace lumivane
