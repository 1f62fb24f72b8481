/*
 * Reads the metadata and preview entries of a package straight into memory with libzip, and
 * separately unpacks whole archives through the foundation's ZipReader. For the in-memory path
 * each entry name is compared, links are passed over, and ReadEntry copies the data under a size
 * limit. Library handles sit in unique_ptrs, so early returns release them.
 */
#include "TorvekVestrel/core/package_reader.h"

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <memory>

#include "libQorm/filesystem/zip_archive.h"
#include "libQorm/string/code_page.h"

namespace vestrel {

namespace {

// zip_discard drops the handle without writing anything back, which suits an archive opened
// read-only.
struct ZipClose {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileClose {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

std::unique_ptr<zip_t, ZipClose> OpenArchive(const qorm::filesystem::Path& path) {
  int error = 0;
  const std::string name = path.ToFsPath().string();
  return std::unique_ptr<zip_t, ZipClose>(zip_open(name.c_str(), ZIP_RDONLY, &error));
}

// Reads entry `index` whole when its stated size is within `limit`; never more than the
// limit, whatever the header says.
bool ReadEntry(zip_t* archive, zip_uint64_t index, std::uint64_t limit, std::string& bytes) {
  zip_stat_t st;
  zip_stat_init(&st);
  // The size must be known and within the limit before it is used to allocate the buffer below.
  if (zip_stat_index(archive, index, 0, &st) != 0 || (st.valid & ZIP_STAT_SIZE) == 0 ||
      st.size > limit) {
    return false;
  }
  std::unique_ptr<zip_file_t, ZipFileClose> file(zip_fopen_index(archive, index, 0));
  if (!file) return false;
  bytes.assign(static_cast<size_t>(st.size), '\0');
  zip_uint64_t done = 0;
  // zip_fread may deliver less than asked, so it is repeated; 0 before the stated size means the
  // data ended early, and a negative value is an error.
  while (done < st.size) {
    const zip_int64_t n = zip_fread(file.get(), bytes.data() + done, st.size - done);
    if (n <= 0) return false;
    done += static_cast<zip_uint64_t>(n);
  }
  char extra;
  return zip_fread(file.get(), &extra, 1) == 0;  // longer than stated: refused
}

bool IsLink(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
    return false;
  }
  // Unix archives keep the file mode in the upper 16 bits: 0xA1FF0000 shifted gives 0xA1FF, octal
  // 120777, a symbolic link.
  return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

}  // namespace

int ReadPackageEntries(const qorm::filesystem::Path& package, PackageEntries& entries) {
  entries = PackageEntries();
  auto archive = OpenArchive(package);
  if (!archive) return 1;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
    if (raw == nullptr) continue;
    std::string name(raw);
    // Folds ASCII letters only, independent of the locale. The full entry name is compared, so
    // "sub/metadata.xml" does not match.
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const auto index = static_cast<zip_uint64_t>(i);
    // The first entry that reads whole wins; after a failed read a later entry of the same name is
    // tried.
    if (name == "metadata.xml" && !entries.has_metadata && !IsLink(archive.get(), index)) {
      entries.has_metadata = ReadEntry(archive.get(), index, kMaxMetadataBytes, entries.metadata);
      // A failed read may leave a partly filled buffer, so it is emptied.
      if (!entries.has_metadata) entries.metadata.clear();
    } else if (name == "preview.png" && !entries.has_preview && !IsLink(archive.get(), index)) {
      entries.has_preview = ReadEntry(archive.get(), index, kMaxPreviewBytes, entries.preview);
      if (!entries.has_preview) entries.preview.clear();
    }
  }
  // Success means only that the archive opened; callers must check has_metadata and has_preview.
  return 0;
}

int ExtractZipToFolder(const qorm::filesystem::Path& zipPath,
                       const qorm::filesystem::Path& folder) {
  qorm::filesystem::ZipReader reader;
  if (!reader.Open(zipPath.ToFsPath())) return 1;
  return reader.ExtractAll(folder.ToFsPath()) == qorm::filesystem::ZipExtract::kOk ? 0 : 1;
}

}  // namespace vestrel
