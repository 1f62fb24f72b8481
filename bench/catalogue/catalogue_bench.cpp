// Timed driver of the component catalogue's core:
//
//   catalogue_bench download URL FILE   one HTTP download (no window): seconds, MB/s, peak memory
//   catalogue_bench db FOLDER           5,000 inserts of one transaction each into a new
//                                       _catalog.db, then "select * from component" (ms)
//   catalogue_bench image FOLDER        a generated 1,000 x 750 PNG: load, centre-square crop,
//                                       scale to 350 x 350, BMP write (ms, best of 5)
//   catalogue_bench thumbnail IN OUT    the thumbnail of a picture: centre square, 350 x 350,
//                                       transparent pixels white; OUT by its extension
//
// The network check is switched off (loopback serves the download figure).

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "TorvekVestrel/core/catalog_db.h"
#include "bench/catalogue/peak_memory.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/net/internet_session.h"
#include "libQorm/os/network.h"
#include "libQorm/string/code_page.h"
#include "libQorm/util/bitmap.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using qorm::util::CxBitmap;

namespace {

// Milliseconds since `since`, with fractions. The steady clock keeps a change of the system time
// out of the figures.
double Ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The result code of the transfer is printed and also becomes the program's exit code.
int Download(const char* url, const char* file) {
  qorm::os::SetNetworkAvailableCheck([] { return true; });
  qorm::net::CxInternetSession session;
  session.show_window = 0;
  const auto start = Clock::now();
  const int code = session.Inet_download(qorm::string::Utf8ToWide(url),
                                         qorm::filesystem::PathToWide(fs::path(file)), 1);
  const double ms = Ms(start);
  // Decimal megabytes: 50,000,000 bytes in 500 ms print as 50.0 MB and 100 MB/s.
  const double mb = static_cast<double>(fs::file_size(file)) / 1e6;
  std::printf("download: code %d, %.1f MB in %.0f ms, %.0f MB/s, peak %ld KB\n", code, mb, ms,
              mb / (ms / 1000), vestrel::bench::PeakKb());
  return code;
}

int Database(const fs::path& folder) {
  // An existing database is deleted first, so the inserts start from an empty catalogue. A missing
  // file is no error.
  fs::remove(folder / "_catalog.db");
  vestrel::CCatalogDB db;
  if (vestrel::CatalogDB_open(db, qorm::filesystem::PathToWide(folder)) != 0) return 1;
  vestrel::ComponentRecord record;
  // Fills all columns with short non-ASCII text. The loops below then change only the id and file
  // name, which keeps the 5,000 records distinct.
  for (int i = 0; i < vestrel::kCatalogColumnCount; ++i) record[i] = L"値 " + std::to_wstring(i);
  auto start = Clock::now();
  // The table is new, so the delete half of these replaces has no earlier row to remove.
  for (int n = 0; n < 5000; ++n) {
    record[vestrel::kColID] = L"ID-" + std::to_wstring(n);
    record[vestrel::kColFilename] = L"PKG_" + std::to_wstring(n);
    if (vestrel::CatalogDB_replacePackage(db, record[vestrel::kColFilename], record) != 0) return 1;
  }
  const double insert_ms = Ms(start);
  // The same replaces again inside one outer transaction (each its own savepoint), to see
  // what the per-commit flush costs.
  start = Clock::now();
  // The ids repeat those of the first loop, so the deletes now find rows and the table stays at
  // 5,000. RELEASE inside an open transaction does not commit by itself; the work becomes durable
  // at COMMIT, which is why COMMIT lies inside the timed span.
  db.Connection().Execute(L"BEGIN");
  for (int n = 0; n < 5000; ++n) {
    record[vestrel::kColID] = L"ID-" + std::to_wstring(n);
    record[vestrel::kColFilename] = L"PKG_" + std::to_wstring(n);
    db.Connection().Execute(L"SAVEPOINT package");
    vestrel::CatalogDB_execute(db, vestrel::DeleteComponentsOfFile(record[vestrel::kColFilename]));
    vestrel::CatalogDB_execute(db, vestrel::InsertComponent(record));
    db.Connection().Execute(L"RELEASE package");
  }
  db.Connection().Execute(L"COMMIT");
  const double batched_ms = Ms(start);
  std::vector<vestrel::ComponentRecord> records;
  // Starts above any plausible time, so the first run always replaces it. Taking the minimum keeps
  // a slow first read or other load on the machine out of the result.
  double select_ms = 1e9;
  for (int run = 0; run < 3; ++run) {
    start = Clock::now();
    if (vestrel::CatalogDB_select(db, vestrel::SelectAllComponents(), records) != 0) return 1;
    select_ms = std::min(select_ms, Ms(start));
  }
  std::printf(
      "db: 5000 replaces (delete + insert), one transaction each: %.0f ms (%.2f ms "
      "each); in one transaction: %.0f ms; select * of %zu rows x 74 columns: %.1f ms "
      "(best of 3)\n",
      insert_ms, insert_ms / 5000, batched_ms, records.size(), select_ms);
  return 0;
}

// The catalogue's thumbnail steps on a loaded picture.
int Thumbnail(CxBitmap& picture, CxBitmap& thumb) {
  // The largest centred square: 1,000 x 750 gives side 750, left 125, top 0, and so the rectangle
  // {125, 0, 875, 750}. When the surplus is odd, the division drops the half pixel and the square
  // sits one pixel nearer the left or top.
  const int side = std::min(picture.GetWidth(), picture.GetHeight());
  const int left = (picture.GetWidth() - side) / 2;
  const int top = (picture.GetHeight() - side) / 2;
  if (qorm::util::CopyBitmapRect(picture, thumb, {left, top, left + side, top + side}) != 0) {
    return 1;
  }
  return thumb.Scale({350, 350});
}

// Builds and saves its own PNG before any timing starts, then measures the four steps separately.
// The files stay in `folder`, which must exist.
int Image(const fs::path& folder) {
  CxBitmap source(1000, 750, true);
  for (int y = 0; y < 750; ++y) {
    for (int x = 0; x < 1000; ++x) {
      // A fixed formula, so runs on different days load the same picture. The values 0 to 63
      // roughen the gradients, since smooth areas would compress unusually well. At (4, 3) the
      // noise is 345863 % 64 = 7, so the pixel is 0xFF080807.
      const std::uint32_t noise = static_cast<std::uint32_t>((x * 7919 + y * 104729) % 64);
      source.SetPixel(x, y,
                      0xFF000000u | ((x / 4 + noise) & 0xFF) << 16 | ((y / 3 + noise) & 0xFF) << 8 |
                          ((x ^ y) & 0xFF));
    }
  }
  const fs::path png = folder / "preview_1000x750.png";
  if (source.SaveImageFile(png) != 0) return 1;
  double load = 1e9, crop = 1e9, scale = 1e9, write = 1e9;
  for (int run = 0; run < 5; ++run) {
    // New bitmaps in each run, so no run profits from memory the one before it had allocated.
    CxBitmap picture, square;
    auto t = Clock::now();
    if (picture.LoadImageFile(png) != 0) return 1;
    load = std::min(load, Ms(t));
    t = Clock::now();
    // The rectangle Thumbnail would compute for this size, written out so that only the copy is
    // timed.
    qorm::util::CopyBitmapRect(picture, square, {125, 0, 875, 750});
    crop = std::min(crop, Ms(t));
    t = Clock::now();
    square.Scale({350, 350});
    scale = std::min(scale, Ms(t));
    t = Clock::now();
    // Overwrites the same file in each run. The time covers encoding and the write call, not a
    // forced flush to disk.
    if (square.SaveImageFile(folder / "thumb.bmp") != 0) return 1;
    write = std::min(write, Ms(t));
  }
  std::printf(
      "image 1000x750 PNG: load %.1f ms, crop %.2f ms, scale to 350x350 %.1f ms, "
      "BMP write %.1f ms (best of 5)\n",
      load, crop, scale, write);
  return 0;
}

}  // namespace

// The argument count must match the mode exactly; anything else prints the usage and ends with 2.
// Within a mode, 0 means success.
int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "download") == 0) return Download(argv[2], argv[3]);
  if (argc == 3 && std::strcmp(argv[1], "db") == 0) return Database(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "image") == 0) return Image(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "thumbnail") == 0) {
    CxBitmap picture, thumb;
    if (picture.LoadImageFile(argv[2]) != 0) return 1;
    if (Thumbnail(picture, thumb) != 0) return 1;
    // Done after scaling and before saving, so that transparent areas come out white even in a
    // format without transparency.
    thumb.FillTransparent(0xFFFFFF);
    return thumb.SaveImageFile(argv[3]);
  }
  std::fprintf(stderr,
               "usage: catalogue_bench download URL FILE | db FOLDER | image FOLDER | "
               "thumbnail IN OUT\n");
  return 2;
}
