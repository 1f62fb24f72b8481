// The robot program document's rules without a window: the title mark, saving by encoding
// with the ANSI question, the texts of its warnings, and the text handed to the control.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "TorvekRobotEditor/core/encoding_rules.h"
#include "libQorm/filesystem/text_file.h"

namespace robot_editor {

// The title with a leading "*" while modified and without it otherwise; never "**".
std::wstring TitleWithModifiedMark(std::wstring_view title, bool modified);

enum class SaveOutcome {
  kSaved,     // the file holds the text
  kDeclined,  // the user kept the file as it was (characters the ANSI code page lacks)
  kFailed,    // not written: no writer for the code, or the file could not be written
};

// Saves the text by the document's code (WriteTextByEncoding). For codes 1 and 2, when a
// character cannot be written in the ANSI code page, first asks `confirmLoss` with the
// 1-based line of the first one; false leaves the file untouched. Without `confirmLoss`
// (a batch run) nothing is asked. `end` is the line end written for every line.
SaveOutcome SaveByEncoding(std::wstring_view text, const std::filesystem::path& path, int code,
                           const std::function<bool(int line)>& confirmLoss,
                           LineEnd end = LineEnd::kCrLf);

// The warnings and the question of the document, with the file's name or the line.
std::wstring UnsupportedEncodingMessage(const std::wstring& name);
std::wstring UnreadableMessage(const std::wstring& name);
std::wstring SaveFailedMessage(const std::wstring& name);
std::wstring AnsiLossQuestion(int line);

// A file's bytes decoded as ReadTextFileAuto decodes them (a byte-order mark decides and is
// dropped, CR LF becomes "\n", bytes that do not decode become U+FFFD), given as UTF-8 for
// the text control. Works through the text in pieces of whole lines, so a big file never
// exists as one wide text. `pieceBytes` sets the size of a piece (tests use small ones).
std::string DecodeTextToUtf8(std::string_view bytes, qorm::filesystem::TextMode mode,
                             std::size_t pieceBytes = std::size_t{1} << 20);

}  // namespace robot_editor
