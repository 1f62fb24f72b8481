// Timed driver: generates robot-program-like Japanese texts in CP932 and UTF-8 and measures
// reading them (one read, probe, decode, CR LF, split into trimmed lines) in MB/s.
//
//   text_lines_bench [folder [megabytes]]
//
// The files are written to `folder` (kept, so other tools can be timed on the same files),
// or to a temporary folder that is removed afterwards. Default size 100 MB each.

#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"

namespace fs = std::filesystem;
using namespace qorm;

namespace {

// A fixed-seed generator, so every run reads the same files.
struct Lcg {
  std::uint64_t state = 12345;
  unsigned Next(unsigned n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>((state >> 33) % n);
  }
};

std::wstring MakeText(std::size_t megabytes) {
  const wchar_t* comments[] = {L"\u6EB6\u63A5\u958B\u59CB",              // welding start
                               L"\u30C8\u30FC\u30C1\u6E05\u639B",        // torch cleaning
                               L"\u30A2\u30D7\u30ED\u30FC\u30C1\u70B9",  // approach point
                               L"\u5F85\u6A5F\u4F4D\u7F6E"};             // home position
  Lcg rng;
  std::wstring text;
  const std::size_t target = megabytes * 1000 * 1000;  // in characters, about bytes
  int n = 0;
  while (text.size() < target) {
    ++n;
    auto coord = [&] { return (static_cast<int>(rng.Next(4000000)) - 2000000) / 1000.0; };
    if (n % 5 == 0) {
      text += string::FormatText(
          L"PTP P%d Vel=%d %% PDAT%d Tool[1]:\u30C8\u30FC\u30C1 Base[0] ; %s\r\n", n,
          10 + static_cast<int>(rng.Next(90)), n, comments[rng.Next(4)]);
    } else {
      text += string::FormatText(
          L"  LIN {X %.3f,Y %.3f,Z %.3f,A %.1f,B %.1f,C %.1f} C_DIS ; %s %d\r\n", coord(), coord(),
          coord(), coord() / 20, coord() / 20, coord() / 20, comments[rng.Next(4)], n);
    }
  }
  return text;
}

bool WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

template <class F>
double BestSeconds(F f) {
  double best = 1e300;
  for (int i = 0; i < 3; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    best = std::min(best, d.count());
  }
  return best;
}

void Measure(const fs::path& file) {
  const double mb = static_cast<double>(fs::file_size(file)) / 1e6;
  std::size_t count = 0;
  double view = BestSeconds([&] {
    filesystem::TextLines lines;
    count = static_cast<std::size_t>(filesystem::ReadTextLinesAuto(file, lines));
  });
  std::size_t vector_count = 0;
  double vector = BestSeconds([&] {
    std::vector<std::wstring> lines;
    vector_count = static_cast<std::size_t>(filesystem::ReadTextLinesAuto(file, lines));
  });
  std::printf("%-10s %7.1f MB  encoding %d  lines %zu\n", file.filename().c_str(), mb,
              static_cast<int>(filesystem::DetectTextEncoding(file)), count);
  std::printf("  TextLines (one buffer, line views)  %6.3f s  %7.1f MB/s\n", view, mb / view);
  std::printf("  vector<wstring> (string per line)   %6.3f s  %7.1f MB/s  (lines %zu)\n", vector,
              mb / vector, vector_count);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path folder;
  bool temporary = argc < 2;
  if (temporary) {
    std::string templ = (fs::temp_directory_path() / "qorm-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) return 1;
    folder = templ;
  } else {
    folder = argv[1];
    fs::create_directories(folder);
  }
  const std::size_t megabytes = argc > 2 ? std::stoul(argv[2]) : 100;

  const std::wstring text = MakeText(megabytes);
  const fs::path cp932 = folder / "robot_cp932.txt";
  const fs::path utf8 = folder / "robot_utf8.txt";
  if (!WriteBytes(cp932, string::WideToAnsi(text)) || !WriteBytes(utf8, string::WideToUtf8(text))) {
    std::fprintf(stderr, "cannot write the files in %s\n", folder.c_str());
    return 1;
  }
  Measure(cp932);
  Measure(utf8);
  if (temporary) fs::remove_all(folder);
  return 0;
}
