// How the editor shows, chooses, opens and writes a document's encoding code (0-8, the codes
// of qorm::filesystem::TextEncoding).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace robot_editor {

// The status-bar text of a code: "ASCII" for 0, 1, 2 (and any unknown code), "Unicode (UTF-8
// BOM)", "Unicode (UTF-8)", "Unicode (UTF-16 BOM)" for 5 and 7, "Unicode (UTF-16)" for 6 and 8.
const wchar_t* EncodingStatusText(int code);

// The encoding dialog's preselected choice for a code: 1 (UTF-8) for 3 and 4, 2 (UTF-16) for
// 5 to 8, else 0 (ANSI).
int EncodingDialogChoice(int code);

// The code a dialog choice gives: 1 for 0, 4 for 1, 6 for 2; other choices give 1.
int EncodingForDialogChoice(int choice);

// The line end a save writes for every line.
enum class LineEnd { kCrLf, kLf };

// Writes the text by the document's code: 1, 2 in the ANSI code page; 3, 4 as UTF-8 and 5 to
// 8 as UTF-16 little-endian, both without byte-order mark; every line end CR LF (or LF). The
// file is replaced as a whole. Returns 0 on success; 1 when writing failed (the previous file
// stays) and for any other code, which writes nothing.
int WriteTextByEncoding(std::wstring_view text, const std::filesystem::path& path, int code,
                        LineEnd end = LineEnd::kCrLf);

// The line end a save keeps for a file read as `bytes` in `code`: LF when the file holds a
// line feed and no carriage return at all (UTF-16 little-endian units for codes 5 to 8), CR LF
// for every other file, an empty one included.
LineEnd LineEndOfFile(std::string_view bytes, int code);

// Whether a file may be opened, and its code.
enum class OpenCheck {
  kOk,                   // a text in a code the editor reads and writes back (1 to 6)
  kUnsupportedEncoding,  // not text, or UTF-16 big-endian (0, 7, 8): opening it empty and
                         // saving would destroy it
  kUnreadable,           // missing, not a regular file (a folder, a FIFO) or not readable
};
// Reads the file (never blocking on a FIFO) and, for a readable regular file, sets `code` to
// its detected encoding. With `bytes` the file's bytes are handed over, so the caller decodes
// them without reading the file twice.
OpenCheck CheckOpenable(const std::filesystem::path& path, int& code,
                        std::string* bytes = nullptr);

// The 1-based line of the first character the ANSI code page cannot hold, 0 when every
// character can be written (lines are cut at '\n').
int FirstUnencodableAnsiLine(std::wstring_view text);

}  // namespace robot_editor
