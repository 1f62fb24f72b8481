// Byte-level text helpers of the scene's file formats: decoded line walking and legacy output.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "libQorm/filesystem/regular_file.h"
#include "libQorm/filesystem/text_file.h"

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

// The longest line the path readers take (APT, path files), in bytes: real lines are a few
// hundred bytes at most; a longer one is refused with the reader's error, which keeps the
// wide copy of a line and its fields to a few MiB (4 bytes per character, 16 per field).
inline constexpr std::size_t kMaxPathLineLength = std::size_t{1} << 20;

// Walks the lines of a text one at a time, decoding each line on its own, so a big file is
// never held as one wide text. A file or stream is read block by block, so it is not held
// whole either (except UTF-16LE text, which is decoded as a whole). Lines end at LF; a CR
// just before the LF is dropped. Text that ends with a line end has a last empty line, and
// empty text is one empty line.
class LineReader {
 public:
  // Over bytes that the caller keeps alive.
  LineReader(std::string_view bytes, LineEncoding encoding);
  // Over the rest of a stream. kDetect reads the whole stream first, for the probe.
  LineReader(std::istream& in, LineEncoding encoding);
  // Over a file. kDetect runs the probe over the file first, then reads it again block by
  // block. HasText is false when the file cannot be opened or is no regular file (a FIFO
  // or device is refused without waiting on it).
  LineReader(const std::filesystem::path& file, LineEncoding encoding);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // False when there is no line at all: the file could not be opened, or (kDetect) the
  // probe found no readable text.
  bool HasText() const { return has_text_; }

  // The next line, decoded, into `line` (not trimmed). False when there is none left.
  bool Next(std::wstring& line);

  // The next line, as bytes when it can be worked as bytes: the text is not UTF-16 and the
  // line holds no byte of 0x80 or more (in a double-byte code page the second byte of a
  // character can look like a letter or a backslash). Such a line comes back in `ascii`
  // (valid until the next call; its characters are its bytes) with `isAscii` set; any other
  // line is decoded into `line` with `isAscii` clear. False when there is none left.
  bool NextAsciiOrDecoded(std::string_view& ascii, std::wstring& line, bool& isAscii);

  // True when the lines can be taken as bytes (NextLines): the text is not UTF-16.
  bool ByteLines() const { return mode_ != qorm::filesystem::TextMode::kUtf16Le; }
  // The lines from here on as bytes, for a reader that splits them itself (the text is not
  // UTF-16): several MiB of whole lines each ending with its LF, or, once the text has no more,
  // the rest: the last line without a LF (empty when the text ends with a line end, or is
  // empty). Valid until the next call. The lines are held to the limit of LimitLineLength as
  // Next does (a CR before a LF aside): a longer one ends the walk at once. False when there
  // is none left.
  bool NextLines(std::string_view& lines);
  // A line's bytes (without its line end) decoded as Next decodes them.
  void Decode(std::string_view raw, std::wstring& line) const { DecodeRaw(raw, line); }
  // Ends the walk at the first line longer than `maxLength` bytes (UTF-16 units for UTF-16
  // text): Next and NextAsciiOrDecoded return false for it and LineTooLong is set. The line is
  // never read whole, so a one-line file costs no more than `maxLength` plus a block.
  void LimitLineLength(std::size_t maxLength) { max_line_ = maxLength; }
  // True once a line longer than the limit ended the walk.
  bool LineTooLong() const { return too_long_; }

  // About how many bytes (or UTF-16 units) are still to come; 0 when not known. Readers use
  // it to reserve room for what follows.
  std::uint64_t BytesLeft() const;

 private:
  // Takes the reading mode of a probe result; false for data that is not read.
  bool UseProbe(qorm::filesystem::TextEncoding encoding);
  void StartBytes(LineEncoding encoding);
  void StartStream();
  void NoText();
  void ApplyByteOrderMark();
  bool ReadBlock();
  void DecodeRest();
  // The raw bytes of the next line in a byte mode, without its line end; nullopt (and the
  // walk ended) for a line over the limit.
  std::optional<std::string_view> NextRaw();
  void RefuseLongLine();
  void DecodeRaw(std::string_view raw, std::wstring& line) const;

  qorm::filesystem::RegularFile file_;  // the file still to read, when the reader opened it
  std::istream* in_ = nullptr;          // the stream still to read; null when all is here
  std::uint64_t stream_size_ = 0;        // size of the stream's data, when known
  std::uint64_t consumed_ = 0;           // bytes dropped from the front of `block_`
  std::string block_;                    // bytes read from the stream, not yet consumed
  std::string_view bytes_;               // the bytes being walked
  std::size_t pos_ = 0;
  bool has_text_ = true;
  bool done_ = false;
  std::size_t max_line_ = std::string_view::npos;
  bool too_long_ = false;
  qorm::filesystem::TextMode mode_ = qorm::filesystem::TextMode::kAnsi;
  std::wstring wide_;  // the whole text, decoded up front for UTF-16LE only
};

// Appends `value` as printf's "%f" does (six decimals), with '.' whatever the locale.
void AppendFixed(std::string& out, double value);

// Appends `value` as printf's "%d" does.
void AppendInt(std::string& out, long long value);

// Appends the text in the legacy code page; characters it cannot hold become '?'.
void AppendAnsi(std::string& out, std::wstring_view text);

// Reads the rest of a stream into a byte string; what was read before a failure is kept.
std::string ReadStreamBytes(std::istream& in);

// Replaces the file with `bytes` through a temporary file: 0 on success, 1 on failure (the
// previous file is left as it was).
int ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// Appends `bytes` to the file, creating it when missing: 0 on success, 1 on failure. A write
// that fails part-way is taken back, so the file keeps its previous contents (and a file
// created for it is removed).
int AppendToFile(const std::filesystem::path& file, std::string_view bytes);

// Writes `bytes` to the stream: 0 on success, 1 when the stream failed.
int WriteToStream(std::ostream& out, std::string_view bytes);

}  // namespace lumivane::scene_text
