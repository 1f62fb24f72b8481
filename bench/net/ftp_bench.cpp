// Uploads or downloads files over one FTP connection of qorm::net::CFtpClient and prints the
// time taken and the rate.
//
//   ftp_bench put ADDRESS USER PASSWORD FOLDER FILE...        (into the remote FOLDER)
//   ftp_bench get ADDRESS USER PASSWORD FOLDER LOCALDIR NAME...
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "libQorm/net/ftp_client.h"
#include "libQorm/string/code_page.h"

// Opens one client connection, enters the remote folder, then moves the named files one after
// another in binary mode. The first failed transfer ends the run with exit code 1, while bad usage
// gives 2. The clock starts before Connect, so the printed rate includes logging in and changing
// folder.
int main(int argc, char** argv) {
  // Names start at index 6 for put and at 7 for get, which has the local folder in between. These
  // limits therefore ensure at least one name for the loop.
  const bool put = argc > 6 && std::strcmp(argv[1], "put") == 0;
  const bool get = argc > 7 && std::strcmp(argv[1], "get") == 0;
  if (!put && !get) {
    std::fprintf(stderr, "usage: ftp_bench put|get ADDRESS USER PASSWORD FOLDER [LOCALDIR] FILE...\n");
    return 2;
  }
  using qorm::string::Utf8ToWide;
  qorm::net::CFtpClient client;
  const auto start = std::chrono::steady_clock::now();
  if (client.Connect(Utf8ToWide(argv[2]), Utf8ToWide(argv[3]), Utf8ToWide(argv[4])) != 0 ||
      client.SetCurrentDirectory(argv[5]) != 0) {
    std::fprintf(stderr, "cannot connect (error %d)\n", client.last_error);
    return 1;
  }
  std::uintmax_t bytes = 0;
  int files = 0;
  for (int i = put ? 6 : 7; i < argc; ++i, ++files) {
    int result = 0;
    if (put) {
      result = client.PutFile(qorm::filesystem::Path(std::filesystem::path(argv[i])),
                              qorm::net::kFtpTransferBinary);
      bytes += std::filesystem::file_size(argv[i]);
    } else {
      const std::filesystem::path target = std::filesystem::path(argv[6]) / argv[i];
      result = client.GetFile(argv[i], qorm::filesystem::Path(target), qorm::net::kFtpTransferBinary);
      // The size comes from the local copy, so it is read only once the download has succeeded.
      if (result == 0) bytes += std::filesystem::file_size(target);
    }
    if (result != 0) {
      std::fprintf(stderr, "%s failed (error %d)\n", argv[i], client.last_error);
      return 1;
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Megabytes are decimal here: 5,000,000 bytes print as 5.0 MB.
  std::printf("%s %d files, %.1f MB in %.2f s: %.1f MB/s\n", argv[1], files, bytes / 1e6, seconds,
              bytes / 1e6 / seconds);
  return 0;
}
