// Byte-level text helpers of the scene's file formats: decoded line walking and legacy output.
#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <string_view>

namespace lumivane::scene_text {

// How a reader decides the encoding of a file's bytes.
enum class LineEncoding {
  // The legacy code page; a UTF-8 (EF BB BF) or UTF-16LE (FF FE) byte-order mark decides
  // over it, as the pack's ANSI text readers do.
  kAnsi,
  // The shared encoding probe: legacy code page, UTF-8 or UTF-16LE, with or without mark.
  // Data that is not text or is UTF-16 big-endian gives no line at all.
  kDetect,
};

// Walks the lines of a file's bytes one at a time, decoding each line on its own, so a big
// file is never held as one wide text. Lines end at LF; a CR just before the LF is dropped.
// Text that ends with a line end has a last empty line, and empty text is one empty line.
class LineReader {
 public:
  LineReader(std::string_view bytes, LineEncoding encoding);

  // False when the probe found no readable text (kDetect only): there is no line.
  bool HasText() const { return has_text_; }

  // The next line, decoded, into `line` (not trimmed). False when there is none left.
  bool Next(std::wstring& line);

 private:
  enum class Mode { kAnsi, kUtf8, kUtf16Le };

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool has_text_ = true;
  bool done_ = false;
  Mode mode_ = Mode::kAnsi;
  std::wstring wide_;  // the whole text, decoded up front for UTF-16LE only
};

// Appends `value` as printf's "%f" does (six decimals), with '.' whatever the locale.
void AppendFixed(std::string& out, double value);

// Appends `value` as printf's "%d" does.
void AppendInt(std::string& out, long long value);

// Appends the text in the legacy code page; characters it cannot hold become '?'.
void AppendAnsi(std::string& out, std::wstring_view text);

// Reads a whole file into `bytes`. False (and `bytes` empty) when it cannot be opened or
// read.
bool ReadFileBytes(const std::filesystem::path& file, std::string& bytes);

// Reads the rest of a stream into a byte string; what was read before a failure is kept.
std::string ReadStreamBytes(std::istream& in);

// Replaces the file with `bytes` through a temporary file: 0 on success, 1 on failure (the
// previous file is left as it was).
int ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// Appends `bytes` to the file, creating it when missing: 0 on success, 1 on failure. A write
// that fails part-way is cut back off, so the file keeps its previous contents.
int AppendToFile(const std::filesystem::path& file, std::string_view bytes);

// Writes `bytes` to the stream: 0 on success, 1 when the stream failed.
int WriteToStream(std::ostream& out, std::string_view bytes);

}  // namespace lumivane::scene_text
