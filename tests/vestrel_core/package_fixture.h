// Component packages made for the tests: ZIP archives written with libzip, previews with stb.
#pragma once

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "libQorm/util/bitmap.h"
#include "tests/support/temp_dir.h"

namespace vestrel::test {

struct ZipEntry {
  std::string name;
  std::string bytes;
  bool symlink = false;
};

// Writes the entries to a new archive; false on failure.
inline bool WriteZip(const std::filesystem::path& file, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (archive == nullptr) return false;
  for (const ZipEntry& e : entries) {
    zip_source_t* source = zip_source_buffer(archive, e.bytes.data(), e.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, e.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
    if (e.symlink) {
      zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                       (S_IFLNK | 0777u) << 16);
    }
  }
  return zip_close(archive) == 0;
}

// A PNG of `w` x `h` whose pixel (x, y) is `color(x, y)` (0xAARRGGBB).
template <typename Color>
std::string MakePng(int w, int h, Color color) {
  qorm::util::CxBitmap picture(w, h, true);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) picture.SetPixel(x, y, color(x, y));
  }
  qorm::test::TempDir temp;
  picture.SaveImageFile(temp / "p.png");
  return qorm::test::ReadBytes(temp / "p.png");
}

inline std::string Metadata(const std::string& id, const std::string& brand,
                            const std::string& type, const std::string& revision = "1") {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<metadata><id>" + id +
         "</id><libraryName>Lib " + id + "</libraryName><brand>" + brand + "</brand><type>" + type +
         "</type><positionerType>unknown</positionerType><reach>1200</reach><revision>" + revision +
         "</revision></metadata>\n";
}

}  // namespace vestrel::test
