// The text writers by encoding: legacy code page, UTF-8 and UTF-16 little-endian.
#include <string>
#include <vector>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"

namespace qorm::filesystem {
namespace {

enum class Coding { kAnsi, kUtf8, kUtf16Le };

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// Encodes the text piece by piece straight into the file, so neither a second wide copy
// nor the whole encoded output is ever held: CR dropped, LF written as CR LF, each piece
// encoded and handed on as it fills.
class Encoder {
 public:
  Encoder(Coding coding, const ByteSink& sink) : coding_(coding), sink_(sink) {
    piece_.reserve(kPiece + 2);
  }

  // False once writing has failed.
  bool Add(std::wstring_view text) {
    for (wchar_t c : text) {
      if (c == L'\r') continue;
      if (c == L'\n') piece_.push_back(L'\r');
      piece_.push_back(c);
      if (piece_.size() >= kPiece && !Flush()) return false;
    }
    return true;
  }

  // Writes what is left; a file that got no bytes at all gets the encoding's lone
  // byte-order mark. False when writing failed.
  bool Finish() {
    if (!Flush()) return false;
    if (written_ > 0) return true;
    if (coding_ == Coding::kUtf8) return sink_(kUtf8Mark);
    if (coding_ == Coding::kUtf16Le) return sink_(kUtf16LeMark);
    return true;
  }

 private:
  static constexpr std::size_t kPiece = 1 << 16;

  bool Flush() {
    if (piece_.empty()) return true;
    switch (coding_) {
      case Coding::kAnsi:
        bytes_ = string::WideToAnsi(piece_);
        break;
      case Coding::kUtf8:
        bytes_ = string::WideToUtf8(piece_);
        break;
      case Coding::kUtf16Le:
        bytes_ = string::WideToUtf16Le(piece_);
        break;
    }
    piece_.clear();
    written_ += bytes_.size();
    return sink_(bytes_);
  }

  Coding coding_;
  const ByteSink& sink_;
  std::wstring piece_;
  std::string bytes_;
  std::size_t written_ = 0;
};

int WriteText(std::wstring_view text, Coding coding, const std::filesystem::path& path) {
  return WriteFileAtomic(path,
                         [&](const ByteSink& sink) {
                           Encoder encoder(coding, sink);
                           return encoder.Add(text) && encoder.Finish();
                         })
             ? 0
             : 1;
}

int WriteLines(const std::vector<std::wstring>& lines, Coding coding,
               const std::filesystem::path& path) {
  return WriteFileAtomic(path,
                         [&](const ByteSink& sink) {
                           Encoder encoder(coding, sink);
                           for (const std::wstring& line : lines) {
                             if (!encoder.Add(line) || !encoder.Add(L"\n")) return false;
                           }
                           return encoder.Finish();
                         })
             ? 0
             : 1;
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
