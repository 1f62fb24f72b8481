// ZIP archives made for tests with libzip: entries from memory, with a Unix mode, stored or
// deflated, read back as a listing or one entry's bytes. Tests that use it link libzip.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qorm::test {

struct ZipItem {
  std::string name;       // raw bytes of the name (a name ending in '/' is a folder entry)
  std::string bytes;
  std::uint32_t mode = 0;  // a Unix mode for the external attributes; 0 leaves libzip's
};

// Writes the entries (stored, so their bytes stand in the file as given); false on failure.
inline bool WriteZipItems(const std::filesystem::path& file, const std::vector<ZipItem>& items) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return false;
  for (const ZipItem& item : items) {
    zip_int64_t index = -1;
    if (!item.name.empty() && item.name.back() == '/') {
      index = zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_GUESS);
    } else {
      zip_source_t* source = zip_source_buffer(archive, item.bytes.data(), item.bytes.size(), 0);
      index = zip_file_add(archive, item.name.c_str(), source, ZIP_FL_ENC_GUESS);
      if (index < 0) zip_source_free(source);
      if (index >= 0) zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (index < 0) {
      zip_discard(archive);
      return false;
    }
    if (item.mode != 0) {
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                       ZIP_OPSYS_UNIX, item.mode << 16);
    }
  }
  return zip_close(archive) == 0;
}

// The entry names of an archive in its order; empty when it does not open.
inline std::vector<std::string> ZipNames(const std::filesystem::path& file) {
  std::vector<std::string> names;
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return names;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW));
  }
  zip_discard(archive);
  return names;
}

// The bytes of entry `name`; empty when missing.
inline std::string ZipEntryBytes(const std::filesystem::path& file, const std::string& name) {
  std::string bytes;
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return bytes;
  if (zip_file_t* entry = zip_fopen(archive, name.c_str(), 0)) {
    char buffer[65536];
    zip_int64_t n = 0;
    while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    zip_fclose(entry);
  }
  zip_discard(archive);
  return bytes;
}

}  // namespace qorm::test
