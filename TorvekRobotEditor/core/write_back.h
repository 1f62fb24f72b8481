// Writing a changed text back into the file it was read from, touching only the lines that
// changed: a batch run must not rewrite the line ends, the byte-order mark or the bytes of
// lines nobody changed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace robot_editor {

// One line of a file as read: its decoded text, where its bytes are, and its own end.
struct RawLine {
  std::wstring text;        // decoded, without the end
  std::size_t offset = 0;   // of the line's first byte in the file's bytes
  std::size_t length = 0;   // bytes of the line without its end
  std::string_view end;     // "\r\n", "\n" (or their UTF-16LE forms), empty after the last
};

// A file's bytes split into lines. The byte-order mark (EF BB BF or FF FE) decides the
// encoding over the document's code and stays in `mark`; otherwise codes 1 and 2 are the ANSI
// code page, 3 and 4 UTF-8, 5 and 6 UTF-16LE. A file that ends with a line end has a last
// empty line, so the lines are the text split at "\n" as the editor shows it.
struct RawText {
  enum class Kind { kAnsi, kUtf8, kUtf16Le };
  Kind kind = Kind::kAnsi;
  std::string_view mark;
  std::vector<RawLine> lines;
};
// False for a code the editor does not write back (0, 7, 8).
bool SplitRawLines(std::string_view bytes, int code, RawText& raw);

enum class WriteBackResult {
  kWritten,    // the file holds the new text
  kUnchanged,  // the text is the one read: the file was not touched
  kRefused,    // a changed line holds a character the file's encoding cannot hold; untouched
  kFailed,     // not written (unknown code, or the file could not be replaced); untouched
};

// The bytes of `text` (lines cut at "\n") written over the lines of `original`, the bytes the
// file held when it was read. Lines pair one to one when their count is unchanged, otherwise
// by the longest equal runs at the start and the end. A kept line keeps its bytes and its end;
// every other line is encoded in the file's encoding with the end of the line it replaces, or
// CR LF for an added line (and after a kept last line that gains a successor); the last line
// never gets one. The byte-order mark stays. `result` is kUnchanged, kRefused or kWritten (the
// bytes in `out`).
WriteBackResult ComposeWriteBack(std::string_view original, int code, std::wstring_view text,
                                 std::string& out);
// The same over `raw`, the lines SplitRawLines made of `original` (so they are not decoded
// again).
WriteBackResult ComposeWriteBack(const RawText& raw, std::string_view original,
                                 std::wstring_view text, std::string& out);

// ComposeWriteBack, then the file replaced atomically (its mode kept) when the text changed.
// A failed replacement (kFailed) leaves its cause in errno (see WriteFileAtomic).
WriteBackResult WriteBack(const std::filesystem::path& path, std::string_view original, int code,
                          std::wstring_view text, std::string* error = nullptr);

// Why a file could not be processed, as one short line of the batch report.
inline constexpr wchar_t kUnencodableReason[] = L"ファイルの文字コードで表せない文字があります。";
inline constexpr wchar_t kUnreadableReason[] = L"ファイルを読み込めないか、テキストではありません。";
// Why writing `target` failed, from the cause the atomic writer left in errno (`code`, 0 when
// none is known): a read-only file, a folder the user may not write, a read-only drive, a
// full disk, or the system's own words for any other cause.
std::wstring WriteFailureReason(const std::filesystem::path& target, int code);

}  // namespace robot_editor
