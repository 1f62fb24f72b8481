// ZIP archives made for tests with libzip: entries from memory, with a Unix mode, stored or
// deflated, read back as a listing or one entry's bytes. Tests that use it link libzip.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qorm::test {

struct ZipItem {
  std::string name;       // raw bytes of the name (a name ending in '/' is a folder entry)
  std::string bytes;
  std::uint32_t mode = 0;  // a Unix mode for the external attributes; 0 leaves libzip's
  bool deflate = false;    // compressed at the best level instead of stored
};

// Writes the entries (stored, so their bytes stand in the file as given, unless an entry asks
// to be deflated); false on failure.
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
      if (index >= 0) {
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 item.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, item.deflate ? 9 : 0);
      }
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

// Sets the declared (uncompressed) size of every entry named `name` to `size`, in the local
// header and in the central directory: an entry that lies about its size. False when the
// file cannot be read or written.
inline bool DeclareZipEntrySize(const std::filesystem::path& zip, const std::string& name,
                                std::uint32_t size) {
  std::string bytes;
  {
    std::ifstream in(zip, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const auto patch = [&](const char* signature, std::size_t sizeAt, std::size_t nameAt) {
    for (std::size_t at = bytes.find(signature, 0, 4); at != std::string::npos;
         at = bytes.find(signature, at + 4, 4)) {
      if (bytes.compare(at + nameAt, name.size(), name) == 0) {
        std::memcpy(bytes.data() + at + sizeAt, &size, 4);
      }
    }
  };
  patch("PK\x03\x04", 22, 30);
  patch("PK\x01\x02", 24, 46);
  std::ofstream out(zip, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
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

// The stored (compressed) size of entry `name`; 0 when missing.
inline std::uint64_t ZipCompressedSize(const std::filesystem::path& file, const std::string& name) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &error);
  if (archive == nullptr) return 0;
  zip_stat_t st;
  zip_stat_init(&st);
  const bool found = zip_stat(archive, name.c_str(), 0, &st) == 0 && (st.valid & ZIP_STAT_COMP_SIZE);
  zip_discard(archive);
  return found ? st.comp_size : 0;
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
