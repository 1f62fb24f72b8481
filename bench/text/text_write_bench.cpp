// Timed driver: the program editor's text writers by encoding and its line readers, on a
// generated CP932 robot program of 100 MB in 1,000,000 lines, beside the reader into one
// buffer with line views (TextLines).
//
//   text_write_bench [folder]
//
// Each operation runs in a fresh process (this program started again with "--one"), so its
// peak memory is its own: the input the operation needs is prepared first, then the peak is
// reset and the operation timed (best of 3). Peak is the process's resident high-water mark
// during the operation, "over input" what it added to what was resident before. MB/s counts
// the 100 MB of the CP932 file. The files go to `folder` (kept) or a temporary folder.

#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"
#include "bench/support/peak_memory.h"
#include "libQorm/string/format.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace qorm;

namespace {

using qorm::bench::ProcStatusKb;
using qorm::bench::ResetPeak;

constexpr int kLines = 1000000;
constexpr std::size_t kLineBytes = 100;  // CP932 bytes per line with its CR LF

// A fixed-seed generator, so every run writes the same file.
struct Lcg {
  std::uint64_t state = 4711;
  unsigned Next(unsigned n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<unsigned>((state >> 33) % n);
  }
};

// 1,000,000 KRL-like lines with Japanese comments, each padded to 100 CP932 bytes.
std::string MakeCp932File() {
  const wchar_t* comments[] = {L"\u6EB6\u63A5\u958B\u59CB", L"\u30C8\u30FC\u30C1\u6E05\u639B",
                               L"\u30A2\u30D7\u30ED\u30FC\u30C1\u70B9", L"\u5F85\u6A5F\u4F4D\u7F6E",
                               L"\uFF81\uFF6E\uFF78\uFF7E\uFF9D"};
  Lcg rng;
  std::string bytes;
  bytes.reserve(kLines * kLineBytes);
  for (int n = 1; n <= kLines; ++n) {
    auto coord = [&] { return (static_cast<int>(rng.Next(4000000)) - 2000000) / 1000.0; };
    std::wstring line =
        string::FormatText(L"  LIN {X %.3f,Y %.3f,Z %.3f,A %.1f} C_DIS ; %s ", coord(), coord(),
                           coord(), coord() / 20, comments[rng.Next(5)]);
    std::string encoded = string::WideToAnsi(line);
    encoded.resize(kLineBytes - 2, '0' + static_cast<char>(n % 10));
    bytes += encoded;
    bytes += "\r\n";
  }
  return bytes;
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

// One operation on `file`, in this process; prints its line of the table.
int RunOne(const std::string& op, const fs::path& file) {
  const double mb = static_cast<double>(fs::file_size(file)) / 1e6;
  const fs::path out = file.parent_path() / ("out_" + op + ".txt");
  std::wstring text;
  std::vector<std::wstring> lines;
  const bool writes_text = op.starts_with("write_text");
  const bool writes_lines = op.starts_with("write_lines");
  if (writes_text) text = filesystem::ReadTextFile(file);
  if (writes_lines) filesystem::ReadTextLines(file, lines, false, false);
  const long before = ProcStatusKb("VmRSS:");
  ResetPeak();
  int result = 0;
  std::size_t count = 0;
  double seconds = BestSeconds([&] {
    if (op == "read_textlines_views") {
      filesystem::TextLines read;
      count = static_cast<std::size_t>(filesystem::ReadTextLines(file, read));
    } else if (op == "read_lines_two_args") {
      std::vector<std::wstring> read;
      count = static_cast<std::size_t>(filesystem::ReadTextLines(file, read));
    } else if (op == "read_lines_trim_flags") {
      std::vector<std::wstring> read;
      count = static_cast<std::size_t>(filesystem::ReadTextLines(file, read, true, true));
    } else if (op == "read_lines_no_trim") {
      std::vector<std::wstring> read;
      count = static_cast<std::size_t>(filesystem::ReadTextLines(file, read, false, false));
    } else if (op == "write_text_ansi") {
      result |= filesystem::WriteTextFileAnsi(text, out);
    } else if (op == "write_text_utf8") {
      result |= filesystem::WriteTextFileUtf8(text, out, false);
    } else if (op == "write_text_utf16") {
      result |= filesystem::WriteTextFileUtf16(text, out);
    } else if (op == "write_lines_ansi") {
      result |= filesystem::WriteTextLinesAnsi(lines, out);
    } else if (op == "write_lines_utf8") {
      result |= filesystem::WriteTextLinesUtf8(lines, out);
    } else if (op == "write_lines_utf16") {
      result |= filesystem::WriteTextLinesUtf16(lines, out);
    } else {
      result = 2;
    }
  });
  const long peak = ProcStatusKb("VmHWM:");
  if (result != 0) {
    std::fprintf(stderr, "%s failed\n", op.c_str());
    return 1;
  }
  std::string what = count > 0 ? "lines " + std::to_string(count)
                               : "output " + std::to_string(fs::file_size(out) / 1000000) + " MB";
  std::printf("%-22s %6.3f s %7.1f MB/s  peak %6ld MB  over input %6ld MB  %s\n", op.c_str(),
              seconds, mb / seconds, peak / 1024, (peak - before) / 1024, what.c_str());
  std::fflush(stdout);
  fs::remove(out);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--one") == 0) return RunOne(argv[2], argv[3]);

  fs::path folder;
  const bool temporary = argc < 2;
  if (temporary) {
    std::string templ = (fs::temp_directory_path() / "qorm-bench-XXXXXX").string();
    if (!mkdtemp(templ.data())) return 1;
    folder = templ;
  } else {
    folder = argv[1];
    fs::create_directories(folder);
  }
  const fs::path file = folder / "robot_1m_lines_cp932.txt";
  {
    const std::string bytes = MakeCp932File();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return 1;
    }
  }
  std::printf("%s: %.1f MB, %d lines, CP932\n", file.filename().c_str(),
              static_cast<double>(fs::file_size(file)) / 1e6, kLines);
  std::fflush(stdout);
  const char* ops[] = {"read_textlines_views", "read_lines_two_args", "read_lines_trim_flags",
                       "read_lines_no_trim",   "write_text_ansi",     "write_text_utf8",
                       "write_text_utf16",     "write_lines_ansi",    "write_lines_utf8",
                       "write_lines_utf16"};
  int failures = 0;
  for (const char* op : ops) {
    std::string self = "/proc/self/exe";
    std::string one = "--one";
    std::string name = op;
    std::string path = file.string();
    char* args[] = {self.data(), one.data(), name.data(), path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args, environ) != 0) return 1;
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failures;
  }
  if (temporary) fs::remove_all(folder);
  return failures == 0 ? 0 : 1;
}
