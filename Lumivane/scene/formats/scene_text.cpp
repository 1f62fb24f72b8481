#include "Lumivane/scene/formats/scene_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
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

using qorm::filesystem::TextMode;

namespace {

// How much of a stream is read at a time.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;
// How much NextLines hands out at a time, about.
constexpr std::size_t kRunSize = std::size_t{8} << 20;

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

// Widens ASCII bytes directly; anything else goes through the decoder.
template <class Decode>
void DecodeLine(std::string_view bytes, std::wstring& line, Decode decode) {
  if (qorm::string::IsAsciiBytes(bytes)) {
    line.assign(bytes.begin(), bytes.end());
  } else {
    line = decode(bytes);
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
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

bool LineReader::UseProbe(qorm::filesystem::TextEncoding encoding) {
  const std::optional<TextMode> mode = qorm::filesystem::TextModeForEncoding(encoding);
  if (!mode) {
    NoText();
    return false;
  }
  mode_ = *mode;
  return true;
}

LineReader::LineReader(std::string_view bytes, LineEncoding encoding) : bytes_(bytes) {
  StartBytes(encoding);
}

LineReader::LineReader(std::istream& in, LineEncoding encoding) {
  if (encoding == LineEncoding::kDetect) {
    // The probe looks at all of the data, so the stream is read whole.
    block_ = ReadStreamBytes(in);
    bytes_ = block_;
    StartBytes(encoding);
    return;
  }
  // The size of what is left, when the stream can tell it.
  const std::streampos here = in.tellg();
  if (here != std::streampos(-1) && in.seekg(0, std::ios::end)) {
    const std::streampos end = in.tellg();
    if (end != std::streampos(-1) && end >= here) {
      stream_size_ = static_cast<std::uint64_t>(end - here);
    }
    in.seekg(here);
  }
  in.clear();
  in_ = &in;
  StartStream();
}

LineReader::LineReader(const std::filesystem::path& file, LineEncoding encoding)
    : file_(qorm::filesystem::OpenRegularFile(file)) {
  if (!file_.IsOpen()) {
    NoText();
    return;
  }
  if (encoding == LineEncoding::kDetect) {
    // The probe reads the file once; the lines are then read block by block.
    if (!UseProbe(qorm::filesystem::DetectTextEncoding(file))) return;
  }
  stream_size_ = file_.Size();
  StartStream();
}

void LineReader::NoText() {
  has_text_ = false;
  done_ = true;
}

void LineReader::StartBytes(LineEncoding encoding) {
  if (encoding == LineEncoding::kDetect) {
    if (!UseProbe(qorm::filesystem::TextEncodingProbe().Detect(bytes_))) return;
  }
  ApplyByteOrderMark();
  if (mode_ == TextMode::kUtf16Le) DecodeRest();
}

LineReader::~LineReader() = default;

void LineReader::StartStream() {
  // Enough of the start to see a byte-order mark.
  while (block_.size() < 3 && ReadBlock()) {
  }
  bytes_ = block_;
  ApplyByteOrderMark();
  if (mode_ == TextMode::kUtf16Le) DecodeRest();
}

void LineReader::ApplyByteOrderMark() {
  // A byte-order mark decides over the mode and is not part of the text.
  const std::string_view rest = bytes_.substr(pos_);
  if (rest.starts_with(kUtf8Bom)) {
    pos_ += kUtf8Bom.size();
    mode_ = TextMode::kUtf8;
  } else if (rest.starts_with(kUtf16LeBom)) {
    pos_ += kUtf16LeBom.size();
    mode_ = TextMode::kUtf16Le;
  }
}

bool LineReader::ReadBlock() {
  if (!in_ && !file_.IsOpen()) return false;
  // Drop what has been walked, keep the start of the current line, append a block.
  consumed_ += pos_;
  block_.erase(0, pos_);
  pos_ = 0;
  const std::size_t have = block_.size();
  block_.resize(have + kBlockSize);
  std::size_t got = 0;
  if (in_) {
    in_->read(block_.data() + have, static_cast<std::streamsize>(kBlockSize));
    got = static_cast<std::size_t>(in_->gcount());
  } else {
    // A read error ends the text where it stands, as a failing stream does.
    const std::ptrdiff_t n = file_.Read(block_.data() + have, kBlockSize);
    got = n > 0 ? static_cast<std::size_t>(n) : 0;
  }
  block_.resize(have + got);
  bytes_ = block_;
  if (got == 0) {
    in_ = nullptr;
    file_.Close();
  }
  return got > 0;
}

void LineReader::DecodeRest() {
  while (ReadBlock()) {
  }
  wide_ = qorm::string::Utf16LeToWide(bytes_.substr(pos_));
  pos_ = 0;
  bytes_ = {};
  block_ = std::string();
}

std::uint64_t LineReader::BytesLeft() const {
  if (mode_ == TextMode::kUtf16Le) return wide_.size() - std::min(pos_, wide_.size());
  if (!in_ && !file_.IsOpen()) return bytes_.size() - std::min(pos_, bytes_.size());
  const std::uint64_t walked = consumed_ + pos_;
  return stream_size_ > walked ? stream_size_ - walked : 0;
}

bool LineReader::Next(std::wstring& line) {
  if (done_) return false;
  if (mode_ == TextMode::kUtf16Le) {
    const std::size_t end = wide_.find(L'\n', pos_);
    std::size_t stop = end == std::wstring::npos ? wide_.size() : end;
    if (end != std::wstring::npos && stop > pos_ && wide_[stop - 1] == L'\r') --stop;
    if (stop - pos_ > max_line_) {
      RefuseLongLine();
      return false;
    }
    line.assign(wide_, pos_, stop - pos_);
    if (end == std::wstring::npos) done_ = true;
    pos_ = end + 1;
    return true;
  }
  const std::optional<std::string_view> raw = NextRaw();
  if (!raw) return false;
  DecodeRaw(*raw, line);
  return true;
}

void LineReader::RefuseLongLine() {
  too_long_ = true;
  done_ = true;
}

bool LineReader::NextAsciiOrDecoded(std::string_view& ascii, std::wstring& line, bool& isAscii) {
  if (done_) return false;
  if (mode_ == TextMode::kUtf16Le) {
    isAscii = false;
    return Next(line);
  }
  const std::optional<std::string_view> next = NextRaw();
  if (!next) return false;
  const std::string_view raw = *next;
  isAscii = qorm::string::IsAsciiBytes(raw);
  if (isAscii) {
    ascii = raw;
  } else {
    DecodeRaw(raw, line);
  }
  return true;
}

bool LineReader::NextLines(std::string_view& lines) {
  if (done_ || mode_ == TextMode::kUtf16Le) return false;
  // Room for a run and the blocks that complete it, so the block never moves as it grows.
  if (in_ != nullptr || file_.IsOpen()) block_.reserve(kRunSize + 2 * kBlockSize);
  for (;;) {
    const std::string_view rest = bytes_.substr(pos_);
    if (!in_ && !file_.IsOpen()) {
      lines = rest;
      done_ = true;
      pos_ = bytes_.size();
      break;
    }
    if (rest.size() >= kRunSize) {
      const std::size_t lf = rest.rfind('\n');
      if (lf == std::string_view::npos) {
        // No line end in more than a line may hold.
        RefuseLongLine();
        return false;
      }
      lines = rest.substr(0, lf + 1);
      pos_ += lf + 1;
      break;
    }
    // At the end of the text this closes the reader: the next round hands out the rest.
    ReadBlock();
  }
  if (max_line_ == std::string_view::npos) return true;
  // Every line within the limit.
  std::size_t start = 0;
  while (start < lines.size()) {
    const void* hit = std::memchr(lines.data() + start, '\n', lines.size() - start);
    const bool last = hit == nullptr;
    const std::size_t end =
        last ? lines.size()
             : static_cast<std::size_t>(static_cast<const char*>(hit) - lines.data());
    std::size_t stop = end;
    if (!last && stop > start && lines[stop - 1] == '\r') --stop;
    if (stop - start > max_line_) {
      RefuseLongLine();
      return false;
    }
    start = end + 1;
  }
  return true;
}

void LineReader::DecodeRaw(std::string_view raw, std::wstring& line) const {
  if (mode_ == TextMode::kUtf8) {
    DecodeLine(raw, line, [](std::string_view b) { return qorm::string::Utf8ToWide(b); });
  } else {
    DecodeLine(raw, line, [](std::string_view b) { return qorm::string::AnsiToWide(b); });
  }
}

std::optional<std::string_view> LineReader::NextRaw() {
  // Find the line end, reading more of the stream while the line is incomplete. A line that
  // has passed the limit (its CR aside) is not read on.
  const std::size_t room = max_line_ == std::string_view::npos ? max_line_ : max_line_ + 1;
  std::size_t searched = pos_;
  std::size_t end = std::string_view::npos;
  for (;;) {
    const void* hit = std::memchr(bytes_.data() + searched, '\n', bytes_.size() - searched);
    if (hit) {
      end = static_cast<std::size_t>(static_cast<const char*>(hit) - bytes_.data());
      break;
    }
    if (bytes_.size() - pos_ > room) break;
    const std::size_t offset = searched - pos_;
    if (!ReadBlock()) break;
    searched = pos_ + offset;
  }
  const bool last = end == std::string_view::npos;
  std::size_t stop = last ? bytes_.size() : end;
  if (!last && stop > pos_ && bytes_[stop - 1] == '\r') --stop;
  if (stop - pos_ > max_line_) {
    RefuseLongLine();
    return std::nullopt;
  }
  const std::string_view raw = bytes_.substr(pos_, stop - pos_);
  if (last) {
    done_ = true;
    pos_ = bytes_.size();
  } else {
    pos_ = end + 1;
  }
  return raw;
}

void AppendFixed(std::string& out, double value) {
  // Fast path: six decimals from the value scaled by 10^6 and rounded to an integer. The
  // product is within 0.002 of the exact scaled value below 10^13, so whenever its fraction
  // is not near one half it rounds the way printf rounds the exact binary value; values near
  // a tie, large values and non-finite ones take the exact conversion.
  const double scaled = value * 1e6;
  if (std::abs(scaled) < 1e13) {
    const double whole = std::floor(std::abs(scaled));
    const double fraction = std::abs(scaled) - whole;
    if (std::abs(fraction - 0.5) > 0.01) {
      auto units = static_cast<long long>(whole) + (fraction > 0.5 ? 1 : 0);
      char buffer[32];
      char* end = buffer + sizeof(buffer);
      char* p = end;
      for (int i = 0; i < 6; ++i) {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
      }
      *--p = '.';
      do {
        *--p = static_cast<char>('0' + units % 10);
        units /= 10;
      } while (units > 0);
      if (std::signbit(value)) *--p = '-';
      out.append(p, end);
      return;
    }
  }
  char buffer[400];  // room for the widest double in fixed notation
  const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 6);
  if (ec == std::errc()) out.append(buffer, end);
}

void AppendInt(std::string& out, long long value) {
  char buffer[24];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  if (ec == std::errc()) out.append(buffer, end);
}

void AppendAnsi(std::string& out, std::wstring_view text) {
  for (wchar_t c : text) {
    if (c < 0 || c >= 0x80) {
      out += qorm::string::WideToAnsi(text);
      return;
    }
  }
  for (wchar_t c : text) out.push_back(static_cast<char>(c));
}

std::string ReadStreamBytes(std::istream& in) {
  std::ostringstream collected;
  collected << in.rdbuf();
  return std::move(collected).str();
}

int ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
  return qorm::filesystem::WriteFileAtomic(file, bytes) ? 0 : 1;
}

int AppendToFile(const std::filesystem::path& file, std::string_view bytes) {
  const bool existed = ::access(file.c_str(), F_OK) == 0;
  const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return 1;
  struct stat before {};
  const bool sized = ::fstat(fd, &before) == 0;
  bool ok = WriteAll(fd, bytes);
  if (::close(fd) != 0) ok = false;
  if (ok) return 0;
  // Take the partial write back: a file made here goes, an existing one is cut back to the
  // length it had, so its previous contents stay as they were.
  if (!existed) {
    ::unlink(file.c_str());
  } else if (sized) {
    [[maybe_unused]] const int cut = ::truncate(file.c_str(), before.st_size);
  }
  return 1;
}

int WriteToStream(std::ostream& out, std::string_view bytes) {
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return out ? 0 : 1;
}

}  // namespace lumivane::scene_text
