/*
 * Turns the bytes of a file into decoded lines, and builds and writes byte strings for output.
 * LineReader settles the encoding once in its constructor, and Next then walks the text from pos_
 * until done_ is set. It only views the bytes it is given, so they must outlive it. The Append
 * functions extend a string in memory, which ReplaceFile, AppendToFile or WriteToStream can then
 * write out in one go.
 */
#include "Lumivane/scene/scene_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"

namespace lumivane::scene_text {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

bool IsAscii(std::string_view bytes) {
  for (char c : bytes) {
    // Where char is signed, bytes from 0x80 up are negative and would pass a plain comparison,
    // hence the cast.
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Widens ASCII bytes directly; anything else goes through the decoder.
template <class Decode>
void DecodeLine(std::string_view bytes, std::wstring& line, Decode decode) {
  if (IsAscii(bytes)) {
    line.assign(bytes.begin(), bytes.end());
  } else {
    line = decode(bytes);
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than offered: if it takes 4 of 10, the loop goes on with the
    // other 6. A call interrupted by a signal before it wrote anything is repeated.
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

LineReader::LineReader(std::string_view bytes, LineEncoding encoding) : bytes_(bytes) {
  if (encoding == LineEncoding::kDetect) {
    using qorm::filesystem::TextMode;
    const std::optional<TextMode> mode = qorm::filesystem::TextModeForEncoding(
        qorm::filesystem::TextEncodingProbe().Detect(bytes));
    if (!mode) {
      has_text_ = false;
      // Makes the first Next return false; otherwise the unread text would still come out as
      // lines.
      done_ = true;
      return;
    }
    mode_ = *mode == TextMode::kUtf8      ? Mode::kUtf8
            : *mode == TextMode::kUtf16Le ? Mode::kUtf16Le
                                          : Mode::kAnsi;
  }
  // A byte-order mark decides over the mode and is not part of the text.
  if (bytes_.starts_with(kUtf8Bom)) {
    bytes_.remove_prefix(kUtf8Bom.size());
    mode_ = Mode::kUtf8;
  } else if (bytes_.starts_with(kUtf16LeBom)) {
    bytes_.remove_prefix(kUtf16LeBom.size());
    mode_ = Mode::kUtf16Le;
  }
  // UTF-16 cannot be split at the byte 0x0A, since that byte may be half of another character:
  // U+010A is stored as 0A 01. The text is therefore decoded first and searched as wide
  // characters.
  if (mode_ == Mode::kUtf16Le) wide_ = qorm::string::Utf16LeToWide(bytes_);
}

// Each call returns the text from pos_ up to the next LF, and the call that finds no LF returns
// the remainder and sets done_. For the bytes "a\r\nb" the first call finds the LF at 2, drops the
// CR, returns "a" and moves pos_ to 3; the second returns "b" and is the last.
bool LineReader::Next(std::wstring& line) {
  if (done_) return false;
  if (mode_ == Mode::kUtf16Le) {
    const std::size_t end = wide_.find(L'\n', pos_);
    std::size_t stop = end == std::wstring::npos ? wide_.size() : end;
    // A CR goes only when an LF follows it, so one at the very end of the text is kept. The test
    // against pos_ keeps an empty line from looking back into the line before.
    if (end != std::wstring::npos && stop > pos_ && wide_[stop - 1] == L'\r') --stop;
    line.assign(wide_, pos_, stop - pos_);
    if (end == std::wstring::npos) done_ = true;
    // Without an LF, end is npos and the sum wraps to 0; done_ is set by then, so pos_ is not used
    // again.
    pos_ = end + 1;
    return true;
  }
  const char* data = bytes_.data();
  const void* hit = std::memchr(data + pos_, '\n', bytes_.size() - pos_);
  const std::size_t end = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data)
                              : bytes_.size();
  std::size_t stop = end;
  if (hit && stop > pos_ && data[stop - 1] == '\r') --stop;
  const std::string_view raw = bytes_.substr(pos_, stop - pos_);
  if (mode_ == Mode::kUtf8) {
    DecodeLine(raw, line, [](std::string_view b) { return qorm::string::Utf8ToWide(b); });
  } else {
    DecodeLine(raw, line, [](std::string_view b) { return qorm::string::AnsiToWide(b); });
  }
  if (!hit) done_ = true;
  // After an LF in the last byte, pos_ equals the size, which substr still accepts and which
  // yields the final empty line. After the last line it lies one past the size, where only done_
  // keeps Next from using it.
  pos_ = end + 1;
  return true;
}

void AppendFixed(std::string& out, double value) {
  char buffer[400];  // room for the widest double in fixed notation
  // The largest finite double has 309 digits before the point, so sign, point and six decimals
  // bring it to 317 characters.
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
  if (ec == std::errc()) out.append(buffer, end);
}

void AppendInt(std::string& out, long long value) {
  // The longest value has 19 digits and a sign, 20 characters in all.
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  if (ec == std::errc()) out.append(buffer, end);
}

void AppendAnsi(std::string& out, std::wstring_view text) {
  for (wchar_t c : text) {
    if (c < 0 || c >= 0x80) {
      // The converter gets the whole text, not just the rest; nothing has been appended yet, so no
      // character comes out twice.
      out += qorm::string::WideToAnsi(text);
      return;
    }
  }
  for (wchar_t c : text) out.push_back(static_cast<char>(c));
}

bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes) {
  bytes.clear();
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  // Directories are refused here because a stream may open one on some platforms and fail only
  // when reading.
  if (ec || std::filesystem::is_directory(status)) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  if (std::filesystem::is_regular_file(status)) {
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec) {
      try {
        // A reported size too large to allocate ends as a failed read instead of an exception.
        bytes.resize(static_cast<std::size_t>(size));
      } catch (const std::exception&) {
        bytes.clear();
        return false;
      }
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      // Cuts the string to what arrived, in case the file shrank after its size was taken. Such a
      // short read also sets the stream's fail bit, so the final read below is skipped.
      bytes.resize(static_cast<std::size_t>(in.gcount()));
    }
  }
  if (in.bad()) {
    bytes.clear();
    return false;
  }
  // Whatever is left (a file that grew, or one of unknown size) is read to its end.
  if (in) bytes += ReadStreamBytes(in);
  return true;
}

std::string ReadStreamBytes(std::istream& in) {
  std::ostringstream collected;
  // With nothing left to read, this sets the fail bit of collected, not of in, and the result is
  // an empty string.
  collected << in.rdbuf();
  return std::move(collected).str();
}

int ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
  return qorm::filesystem::WriteFileAtomic(file, bytes) ? 0 : 1;
}

int AppendToFile(const std::filesystem::path& file, std::string_view bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return 1;
  struct stat before {};
  // The size before the write is the length to return to: if 40 of 60 bytes reach a file of 100
  // before an error, it is cut from 140 back to 100.
  const bool sized = ::fstat(fd, &before) == 0;
  bool ok = WriteAll(fd, bytes);
  // close can report a write error that was delayed until then, so its failure counts as a failed
  // append.
  if (::close(fd) != 0) ok = false;
  if (!ok && sized) {
    // Cut the partial write back off; the previous contents stay as they were.
    if (::truncate(file.c_str(), before.st_size) != 0) return 1;
  }
  return ok ? 0 : 1;
}

int WriteToStream(std::ostream& out, std::string_view bytes) {
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing before the test brings errors of buffered output into the stream state.
  out.flush();
  return out ? 0 : 1;
}

}  // namespace lumivane::scene_text
