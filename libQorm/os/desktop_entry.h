// The desktop entries (".desktop" files) that name the program opening associated files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorm::os {

// `arg` as one quoted argument of an Exec key before the string escapes: in double quotes,
// with '"', '`', '$' and '\' each preceded by a backslash.
std::string QuoteExecArgument(std::string_view arg);

// `value` written as a desktop-entry string: '\' doubled, line feed, carriage return and tab
// as \n, \r, \t, and a leading blank as \s.
std::string EscapeDesktopString(std::string_view value);

// A hidden application entry (NoDisplay) named after the program's file name that opens
// the files of `types` with `program`: Exec is the quoted program followed by " %F". The
// program must be absolute, valid UTF-8 and free of '%' and control characters (checked by
// the caller).
std::string FormatAssocDesktopEntry(std::string_view program, const std::vector<std::string>& types);

// The program (first argument of Exec in the group "[Desktop Entry]") of an entry, with the
// string escapes and the quoting undone. Empty when there is none or the quoting is broken.
std::string ReadDesktopEntryProgram(std::string_view entry);

// True when the bytes are well-formed UTF-8 (no overlong forms, surrogates or values beyond
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace qorm::os
