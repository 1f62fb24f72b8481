// Text files: encoding detection (codes 0-8), readers and writers for ANSI, UTF-8 and UTF-16LE.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorm::filesystem {

// The encoding codes of the probe, shared by every program of the pack (the robot program
// editor shows and converts the same codes).
enum class TextEncoding : int {
  kNotText = 0,     // not text, or undecidable: read as nothing
  kAnsi = 1,        // legacy code page: bytes that are not valid UTF-8, no zero bytes
  kAscii = 2,       // 7-bit text only (valid in every encoding), also an empty file
  kUtf8Bom = 3,     // UTF-8 with byte-order mark EF BB BF
  kUtf8 = 4,        // UTF-8 without byte-order mark (at least one multi-byte sequence)
  kUtf16LeBom = 5,  // UTF-16 little-endian with byte-order mark FF FE
  kUtf16Le = 6,     // UTF-16 little-endian without byte-order mark
  kUtf16BeBom = 7,  // UTF-16 big-endian with byte-order mark FE FF: detected, not read
  kUtf16Be = 8,     // UTF-16 big-endian without byte-order mark: detected, not read
};

// The byte-level probe that decides a text's encoding.
struct TextEncodingProbe {
  bool nulIsBinary = true;   // a zero byte makes the data not text unless UTF-16 was found
  int highZeroPercent = 70;  // UTF-16 by zero bytes: at least this share on one side...
  int lowZeroPercent = 10;   // ...and less than this share on the other

  // The encoding of `bytes`: byte-order marks, then UTF-8, UTF-16 line ends, UTF-16 zero
  // bytes, then not text (a zero byte) or the legacy code page.
  TextEncoding Detect(std::string_view bytes) const;

  // UTF-16 by line ends: over the byte pairs at even offsets, (CR or LF, 00) counts as
  // little-endian and (00, CR or LF) as big-endian. kUtf16Le or kUtf16Be when only one kind
  // occurs, kNotText when none or both do.
  static TextEncoding CheckUtf16LineEnds(std::string_view bytes);

  // UTF-16 by the share of zero bytes at even and odd offsets; kNotText when undecided.
  TextEncoding CheckUtf16ZeroBytes(std::string_view bytes) const;
};

// The UTF-8 check of the probe: kAscii for an empty buffer or one without multi-byte
// sequences, kUtf8 when at least one continuation byte was seen, kNotText when the bytes are
// not UTF-8 (a zero byte counts as not UTF-8 when `nulIsBinary`). A sequence cut off by the
// end of the buffer is no failure.
TextEncoding CheckUtf8(std::string_view bytes, bool nulIsBinary);

// True when a zero byte occurs in the first 1024 bytes of the file; false when there is none
// or the file cannot be opened.
bool IsBinaryFile(const std::filesystem::path& path);

// Reads the whole file and runs the probe with its default settings; kNotText when the file
// cannot be opened.
TextEncoding DetectTextEncoding(const std::filesystem::path& path);

// How a reader decodes bytes.
enum class TextMode { kAnsi, kUtf8, kUtf16Le };

// The reading mode for a probe result: ANSI for 1 and 2, UTF-8 for 3 and 4, UTF-16LE for 5
// and 6; none for 0, 7 and 8, which are read as nothing.
std::optional<TextMode> TextModeForEncoding(TextEncoding encoding);

// Decodes a whole file's bytes as the readers do: a byte-order mark at the start (EF BB BF
// or FF FE) decides the encoding over `mode` and is dropped; CR LF becomes "\n". Bytes that
// do not decode become U+FFFD.
std::wstring DecodeText(std::string_view bytes, TextMode mode);

// The lines of a decoded text, each trimmed of blanks at both ends, held as views into one
// buffer (for big files: no string per line). The text is cut at every "\n", so a text that
// ends with a line end has a last empty line and an empty text has one empty line.
class TextLines {
 public:
  TextLines() = default;
  explicit TextLines(std::wstring text) : TextLines(std::move(text), true, true) {}
  // The same with trimming chosen per end: blanks go from the start of each line only with
  // `trimLeft`, from its end only with `trimRight`.
  TextLines(std::wstring text, bool trimLeft, bool trimRight);

  std::size_t size() const { return spans_.size(); }
  bool empty() const { return spans_.empty(); }
  std::wstring_view operator[](std::size_t i) const {
    return std::wstring_view(text_).substr(spans_[i].begin, spans_[i].length);
  }
  // Copies of the lines.
  std::vector<std::wstring> ToVector() const;

 private:
  struct Span {
    std::size_t begin;
    std::size_t length;
  };
  std::wstring text_;
  std::vector<Span> spans_;
};

// Whole-text readers: the file's text with CR LF as "\n" (a line end at the very end stays
// as a final "\n"), read in the legacy code page, UTF-8 or UTF-16LE; a byte-order mark
// decides over the mode (see DecodeText). An unopenable file gives an empty text.
std::wstring ReadTextFile(const std::filesystem::path& path);
std::wstring ReadTextFileUtf8(const std::filesystem::path& path);
std::wstring ReadTextFileUtf16(const std::filesystem::path& path);

// By DetectTextEncoding: the ANSI, UTF-8 or UTF-16LE reader; empty for codes 0, 7 and 8.
std::wstring ReadTextFileAuto(const std::filesystem::path& path);

// Line readers in the same modes: empty `lines`, then fill it with the file's lines trimmed
// of blanks (see TextLines); return the count. An unopenable file gives 0 lines.
int ReadTextLines(const std::filesystem::path& path, std::vector<std::wstring>& lines);
int ReadTextLinesUtf8(const std::filesystem::path& path, std::vector<std::wstring>& lines);
int ReadTextLinesUtf16(const std::filesystem::path& path, std::vector<std::wstring>& lines);
int ReadTextLines(const std::filesystem::path& path, TextLines& lines);
int ReadTextLinesUtf8(const std::filesystem::path& path, TextLines& lines);
int ReadTextLinesUtf16(const std::filesystem::path& path, TextLines& lines);

// By DetectTextEncoding, the matching line reader. For codes 0, 7 and 8 (not text, UTF-16
// big-endian, or an unopenable file) returns 0 and leaves `lines` as it was.
int ReadTextLinesAuto(const std::filesystem::path& path, std::vector<std::wstring>& lines);
int ReadTextLinesAuto(const std::filesystem::path& path, TextLines& lines);

// The legacy code-page line reader with trimming chosen per end (the two-argument form
// trims both): empties `lines`, then fills it with the file's lines, blanks removed from
// their starts with `trimLeft` and from their ends with `trimRight`; returns the count. A
// file that ends with a line end gives a last empty line. An unopenable file gives 0 lines.
int ReadTextLines(const std::filesystem::path& path, std::vector<std::wstring>& lines,
                  bool trimLeft, bool trimRight);

// The whole-text reader of ReadTextFile (legacy code page, a byte-order mark decides) that
// tells an unopenable file from an empty one: false, with `text` emptied, when the file
// cannot be read.
bool ReadTextFileChecked(const std::filesystem::path& path, std::wstring& text);

// Writes the UTF-8 byte-order mark and the text with every "\r" removed and every "\n"
// written as CR LF. The file is replaced as a whole (a temporary file renamed over it), so
// on failure the previous file stays intact. Returns 0 on success, 1 on failure.
int WriteTextFileUtf8(std::wstring_view text, const std::filesystem::path& path);

// The writers of the robot program editor, one per encoding it saves in: the legacy code
// page, UTF-8 and UTF-16 little-endian. Each removes every "\r" and writes every "\n" as
// CR LF in the file's encoding. The whole-text writers write the text as it is (no line end
// is added); the line writers write each line followed by a line end, the last one included.
// The UTF-8 and UTF-16 writers write no byte-order mark, except that a file that would get
// no text at all holds the lone mark (EF BB BF, or FF FE). The legacy code-page writers write
// '?' for a character the code page cannot hold (see string::FindUnencodableAnsi to ask
// first); an empty text gives an empty file.
//
// The file is replaced as a whole (a temporary file renamed over it), so on failure the
// previous file stays intact. Returns 0 on success, 1 when the file could not be written
// (e.g. its folder does not exist).
//
// With `keepMark` the UTF-8 writer is the two-argument form above: mark, then text.
int WriteTextFileUtf8(std::wstring_view text, const std::filesystem::path& path, bool keepMark);
int WriteTextFileAnsi(std::wstring_view text, const std::filesystem::path& path);
int WriteTextFileUtf16(std::wstring_view text, const std::filesystem::path& path);
int WriteTextLinesAnsi(const std::vector<std::wstring>& lines, const std::filesystem::path& path);
int WriteTextLinesUtf8(const std::vector<std::wstring>& lines, const std::filesystem::path& path);
int WriteTextLinesUtf16(const std::vector<std::wstring>& lines, const std::filesystem::path& path);

}  // namespace qorm::filesystem
