// Timed driver of the catalogue update over loopback:
//
//   update_bench SERVER_SCRIPT [FOLDER] [PACKAGES]
//
// Generates PACKAGES (2,000) component packages (a 640 x 480 preview, a 100 KiB further entry,
// metadata and property text), serves them with SERVER_SCRIPT (tests/support/
// http_test_server.py) on 127.0.0.1, runs a full update into an empty download folder, then
// publishes v2 (10 % of the packages with a higher revision, 5 % removed) and updates again.
// For each run: time, HTTP requests and connections the server saw, peak memory so far, and
// the time per package split into fetch, unzip, database and thumbnail.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TorvekVestrel/core/catalog_update.h"
#include "bench/catalogue/peak_memory.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/os/network.h"
#include "libQorm/string/code_page.h"
#include "libQorm/util/bitmap.h"

// Declared here because POSIX asks the program to do so. It hands this process's environment on to
// the server.
extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The stream is a temporary, so the file is flushed and closed when the statement ends. Binary
// mode keeps the \r\n endings as given.
void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A missing file counts as 0 lines, which is the right figure when a run left no log.
int CountLines(const fs::path& file) {
  std::ifstream in(file);
  int n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

// Packs the three entries into a new archive, replacing an existing one. False means that no
// complete package was written.
bool WritePackage(const fs::path& file, const std::string& metadata, const std::string& png,
                  const std::string& extra) {
  int error = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (z == nullptr) return false;
  const std::pair<const char*, const std::string*> entries[] = {
      {"metadata.xml", &metadata}, {"Preview.png", &png}, {"model/data.bin", &extra}};
  for (const auto& [name, bytes] : entries) {
    // The last argument 0 leaves the bytes with the caller. libzip reads them only in zip_close,
    // so the strings must live until then; they are the caller's arguments and do.
    zip_source_t* s = zip_source_buffer(z, bytes->data(), bytes->size(), 0);
    if (zip_file_add(z, name, s, ZIP_FL_ENC_UTF_8) < 0) {
      // After a successful add the archive owns the source, but after a failed one it is still
      // ours to free. zip_discard then drops the archive without writing it.
      zip_source_free(s);
      zip_discard(z);
      return false;
    }
  }
  return zip_close(z) == 0;
}

// The server content for `version`: packages 0..count-1 with `revision(i)`, minus `removed`.
bool Publish(const fs::path& www, int count, int version, const std::string& png,
             const std::string& extra, int (*revision)(int), bool (*removed)(int)) {
  std::string list;
  for (int i = 0; i < count; ++i) {
    // Removal only leaves the package out of the list. Its files from an earlier version stay in
    // `www`.
    if (removed(i)) continue;
    char name[32];
    std::snprintf(name, sizeof name, "PKG_%05d", i);
    char line[64];
    // The revision is padded to ten digits: package 10 at revision 2 gives "0000000002 PKG_00010".
    // The metadata below must carry the same revision.
    std::snprintf(line, sizeof line, "%010d %s\r\n", revision(i), name);
    list += line;
    const std::string metadata = std::string("<metadata><id>ID-") + name +
                                 "</id><libraryName>Component " + name +
                                 "</libraryName><brand>fanuc</brand><type>robot</type>"
                                 "<reach>1200</reach><revision>" +
                                 std::to_string(revision(i)) + "</revision></metadata>";
    const fs::path qwk = www / (std::string(name) + ".qwk");
    // The first version reuses an archive that already exists; later versions rewrite the archives
    // of all listed packages, changed or not.
    if (!fs::exists(qwk) || version > 1) {
      if (!WritePackage(qwk, metadata, png, extra)) return false;
    }
    WriteFile(www / (std::string(name) + ".txt"),
              "[common]\n掲載日=20240105\n概要=Bench component\n[robot]\n可搬重量=10kg\n");
  }
  WriteFile(www / "_catalog.txt", list);
  // The last part of the version number is what tells the second publication from the first.
  WriteFile(www / "_cataloginfo.txt", "Version=1.0.0." + std::to_string(version) + "\r\n");
  return true;
}

void Run(const char* title, vestrel::CCatalogDB& db, const fs::path& dl, const std::wstring& base,
         const fs::path& www) {
  // Old logs are removed so that the lines counted after the update belong to this run alone.
  fs::remove(www / ".requests");
  fs::remove(www / ".connections");
  vestrel::CatalogTimings timings;
  const auto start = Clock::now();
  const int result =
      vestrel::CatalogDB_updateFromServer(db, qorm::filesystem::PathToWide(dl), base, {}, &timings);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  // Takes off two requests for the run itself and counts two for each package: 4,002 requests give
  // 2,000 packages, 402 give 200.
  const int fetched = (timings.requests - 2) / 2;
  // With nothing fetched the factor is 0, so the averages print as 0 instead of dividing by zero.
  const double per = fetched > 0 ? 1.0 / fetched : 0;
  std::printf("%s: result %d in %.0f ms; %d requests, %d connections; peak %ld KB\n", title, result,
              ms, CountLines(www / ".requests"), CountLines(www / ".connections"),
              vestrel::bench::PeakKb());
  std::printf(
      "  per package (%d fetched): fetch %.2f ms, unzip %.2f ms, database %.2f ms, "
      "thumbnail %.2f ms\n",
      fetched, timings.fetch_ms * per, timings.unzip_ms * per, timings.database_ms * per,
      timings.thumbnail_ms * per);
}

}  // namespace

int main(int argc, char** argv) {
  // Line buffering makes each result appear when its run ends, even when the output goes to a pipe
  // or file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc < 2) {
    std::fprintf(stderr, "usage: update_bench SERVER_SCRIPT [FOLDER] [PACKAGES]\n");
    return 2;
  }
  const fs::path root = argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path() / "update_bench";
  const int count = argc > 3 ? std::atoi(argv[3]) : 2000;
  // Deletes the whole folder with its contents, including one named on the command line. This is
  // what makes the first update start from nothing.
  fs::remove_all(root);
  const fs::path www = root / "www";
  const fs::path dl = root / "dl";
  fs::create_directories(www);

  qorm::util::CxBitmap picture(640, 480, true);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      picture.SetPixel(x, y, 0xFF000000u | (x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x * y) & 0xFF));
    }
  }
  if (picture.SaveImageFile(root / "preview.png") != 0) return 1;
  const std::string png = ReadFile(root / "preview.png");
  std::string extra(100 * 1024, '\0');
  // A fixed, varied byte pattern, because the zeros the string starts with would shrink to almost
  // nothing in the archive.
  for (size_t i = 0; i < extra.size(); ++i) extra[i] = static_cast<char>((i * 2654435761u) >> 13);
  const auto gen = Clock::now();
  if (!Publish(
          www, count, 1, png, extra, [](int) { return 1; }, [](int) { return false; })) {
    return 1;
  }
  std::printf("generated %d packages in %.0f ms\n", count,
              std::chrono::duration<double, std::milli>(Clock::now() - gen).count());

  // The server reports its port through this pipe, so no port number has to be agreed beforehand.
  int fds[2];
  if (pipe(fds) != 0) return 1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  const std::string root_text = www.string();
  // root_text is a named variable because the array keeps a pointer into it, which must hold until
  // the spawn.
  char* args[] = {const_cast<char*>("/usr/bin/python3"), argv[1],
                  const_cast<char*>(root_text.c_str()), const_cast<char*>("3600"), nullptr};
  pid_t server = -1;
  if (posix_spawn(&server, args[0], &actions, nullptr, args, environ) != 0) return 1;
  // With our copy of the write end closed, a server that dies early gives end of file below
  // instead of an endless wait.
  close(fds[1]);
  FILE* out = fdopen(fds[0], "r");
  int port = 0;
  // Blocks until the server has printed its port, and so also serves as the wait for its start.
  if (out == nullptr || std::fscanf(out, "%d", &port) != 1) return 1;
  const std::wstring base =
      qorm::string::Utf8ToWide("http://127.0.0.1:" + std::to_string(port) + "/files/");
  qorm::os::SetNetworkAvailableCheck([] { return true; });

  vestrel::CCatalogDB db;
  if (vestrel::CatalogDB_open(db, qorm::filesystem::PathToWide(dl)) != 0) return 1;
  Run("full update", db, dl, base, www);
  // v2: every tenth package has a higher revision, every twentieth (offset 5) is removed.
  if (!Publish(
          www, count, 2, png, extra, [](int i) { return i % 10 == 0 ? 2 : 1; },
          [](int i) { return i % 20 == 5; })) {
    return 1;
  }
  Run("v2 update (10 % changed, 5 % removed)", db, dl, base, www);

  // The server is killed before waitpid, which would otherwise block for as long as it runs. The
  // wait also keeps the ended child from lingering as a zombie.
  kill(server, SIGKILL);
  waitpid(server, nullptr, 0);
  fclose(out);
  return 0;
}
