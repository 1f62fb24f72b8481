// The text writers by encoding: legacy code page, UTF-8 and UTF-16 little-endian.
#include <new>
#include <string>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"

namespace qorm::filesystem {
namespace {

enum class Coding { kAnsi, kUtf8, kUtf16Le };

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// Builds the file's bytes piece by piece, so a big text never exists a second time as wide
// characters: CR dropped, LF written as CR LF, each piece encoded as it fills.
class Encoder {
 public:
  explicit Encoder(Coding coding) : coding_(coding) { piece_.reserve(kPiece + 2); }

  void Add(std::wstring_view text) {
    for (wchar_t c : text) {
      if (c == L'\r') continue;
      if (c == L'\n') piece_.push_back(L'\r');
      piece_.push_back(c);
      if (piece_.size() >= kPiece) Flush();
    }
  }

  // The bytes of everything added.
  std::string& Finish() {
    Flush();
    return bytes_;
  }

 private:
  static constexpr std::size_t kPiece = 1 << 16;

  void Flush() {
    if (piece_.empty()) return;
    switch (coding_) {
      case Coding::kAnsi:
        bytes_ += string::WideToAnsi(piece_);
        break;
      case Coding::kUtf8:
        bytes_ += string::WideToUtf8(piece_);
        break;
      case Coding::kUtf16Le:
        bytes_ += string::WideToUtf16Le(piece_);
        break;
    }
    piece_.clear();
  }

  Coding coding_;
  std::wstring piece_;
  std::string bytes_;
};

// Writes the bytes; a file without text gets the encoding's lone byte-order mark.
int WriteBytes(std::string& bytes, Coding coding, const std::filesystem::path& path) {
  if (bytes.empty()) {
    if (coding == Coding::kUtf8) bytes = kUtf8Mark;
    if (coding == Coding::kUtf16Le) bytes = kUtf16LeMark;
  }
  return WriteFileAtomic(path, bytes) ? 0 : 1;
}

int WriteText(std::wstring_view text, Coding coding, const std::filesystem::path& path) {
  try {
    Encoder encoder(coding);
    encoder.Add(text);
    return WriteBytes(encoder.Finish(), coding, path);
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

int WriteLines(const std::vector<std::wstring>& lines, Coding coding,
               const std::filesystem::path& path) {
  try {
    Encoder encoder(coding);
    for (const std::wstring& line : lines) {
      encoder.Add(line);
      encoder.Add(L"\n");
    }
    return WriteBytes(encoder.Finish(), coding, path);
  } catch (const std::bad_alloc&) {
    return 1;
  }
}

}  // namespace

int WriteTextFileUtf8(std::wstring_view text, const std::filesystem::path& path, bool keepMark) {
  if (keepMark) return WriteTextFileUtf8(text, path);
  return WriteText(text, Coding::kUtf8, path);
}

int WriteTextFileAnsi(std::wstring_view text, const std::filesystem::path& path) {
  return WriteText(text, Coding::kAnsi, path);
}

int WriteTextFileUtf16(std::wstring_view text, const std::filesystem::path& path) {
  return WriteText(text, Coding::kUtf16Le, path);
}

int WriteTextLinesAnsi(const std::vector<std::wstring>& lines, const std::filesystem::path& path) {
  return WriteLines(lines, Coding::kAnsi, path);
}

int WriteTextLinesUtf8(const std::vector<std::wstring>& lines, const std::filesystem::path& path) {
  return WriteLines(lines, Coding::kUtf8, path);
}

int WriteTextLinesUtf16(const std::vector<std::wstring>& lines, const std::filesystem::path& path) {
  return WriteLines(lines, Coding::kUtf16Le, path);
}

}  // namespace qorm::filesystem
