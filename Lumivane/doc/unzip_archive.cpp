#include "Lumivane/doc/unzip_archive.h"

namespace lumivane {

using qorm::filesystem::ZipExtract;

namespace {

// A package holds the paths, models and tools of one cell, far below these. An archive whose
// entries declare more than 4 GiB in all, or an entry above 1 MiB that declares more than
// 1000 times its compressed bytes (deflate's ceiling is about 1032:1, reached only by
// bytes repeated without end), is refused before anything is written.
qorm::filesystem::ZipLimits PackageLimits() {
  qorm::filesystem::ZipLimits limits;
  limits.maxTotalBytes = std::uint64_t{4} << 30;
  limits.maxRatio = 1000;
  return limits;
}

}  // namespace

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
  return Code(reader_.ExtractAll(folder, progress, PackageLimits()));
}

int UnzipArchive::ExtractItem(const std::filesystem::path& folder, std::wstring_view name,
                              const qorm::filesystem::ZipProgress& progress) {
  return Code(reader_.ExtractItem(folder, name, progress, PackageLimits()));
}

}  // namespace lumivane
