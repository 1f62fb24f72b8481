/*
 * Writes the text of a desktop entry for a program and reads the program back out of such text.
 * The Exec value carries two layers: argument quoting inside, string escaping outside.
 * FormatAssocDesktopEntry applies them in that order, and ReadDesktopEntryProgram finds the value
 * with EntryValue and undoes them in reverse. The UTF-8 check stands apart and is meant for
 * callers to run on a path beforehand. The functions share no state and touch no files.
 */
#include "libQorm/os/desktop_entry.h"

namespace qorm::os {

std::string QuoteExecArgument(std::string_view arg) {
  std::string quoted = "\"";
  for (char c : arg) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string EscapeDesktopString(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      // Blanks after "=" are skipped on reading, as EntryValue does, so a leading one has to be
      // escaped to survive.
      out += "\\t";
    } else if (c == ' ' && i == 0) {
      out += "\\s";
    } else {
      out += c;
    }
  }
  return out;
}

std::string FormatAssocDesktopEntry(std::string_view program,
                                    const std::vector<std::string>& types) {
  const size_t slash = program.rfind('/');
  const std::string_view name =
      slash == std::string_view::npos ? program : program.substr(slash + 1);
  std::string entry = "[Desktop Entry]\nType=Application\n";
  entry += "Name=" + EscapeDesktopString(name) + "\n";
  entry += "NoDisplay=true\n";
  entry += "MimeType=";
  for (const std::string& type : types) entry += type + ";";
  entry += "\n";
  // Quoting must come before escaping. For /a$b the quoted form is "/a\$b", and escaping doubles
  // the backslash to give "/a\\$b". The %F stays outside the quotes, so it remains a field code of
  // its own.
  entry += "Exec=" + EscapeDesktopString(QuoteExecArgument(program)) + " %F\n";
  return entry;
}

namespace {

// The string escapes of a value undone (\s \n \t \r \\; another escape keeps its backslash).
std::string UnescapeDesktopString(std::string_view value) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has nothing to escape and is kept as it is.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's': out += ' '; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '\\': out += '\\'; break;
      default:
        out += '\\';
        out += value[i];
    }
  }
  return out;
}

// The value of `key` in the group "[Desktop Entry]"; false when it is not there.
bool EntryValue(std::string_view entry, std::string_view key, std::string_view& value) {
  bool in_group = false;
  size_t pos = 0;
  while (pos < entry.size()) {
    size_t end = entry.find('\n', pos);
    // The last line may lack a line feed; pos then lands past the end and the loop stops.
    if (end == std::string_view::npos) end = entry.size();
    std::string_view line = entry.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && line.front() == '[') {
      in_group = line == "[Desktop Entry]";
      continue;
    }
    if (!in_group || line.substr(0, key.size()) != key) continue;
    std::string_view rest = line.substr(key.size());
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    // The key was matched as a prefix, so for "Exec" a line "ExecX=1" leaves "X=1" and is rejected
    // here.
    if (rest.empty() || rest.front() != '=') continue;
    rest.remove_prefix(1);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    value = rest;
    return true;
  }
  return false;
}

}  // namespace

std::string ReadDesktopEntryProgram(std::string_view entry) {
  std::string_view raw;
  if (!EntryValue(entry, "Exec", raw)) return {};
  const std::string exec = UnescapeDesktopString(raw);
  if (exec.empty()) return {};
  if (exec.front() != '"') {
    const size_t blank = exec.find(' ');
    // Without a blank, find gives npos and substr returns the whole string.
    return exec.substr(0, blank);
  }
  std::string program;
  for (size_t i = 1; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == '"') return program;
    if (c == '\\' && i + 1 < exec.size()) {
      const char next = exec[i + 1];
      // A backslash before any other character is literal and is added below.
      if (next == '"' || next == '`' || next == '$' || next == '\\') {
        program += next;
        ++i;
        continue;
      }
    }
    program += c;
  }
  return {};  // no closing quote
}

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t code = 0;
    // The smallest code point that needs this length. C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    char32_t min = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, code = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, code = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, code = c & 0x07, min = 0x10000;
    } else {
      return false;
    }
    // i + extra is the index of the sequence's last byte, so a sequence cut off by the end is
    // refused before it is read.
    if (i + static_cast<size_t>(extra) >= bytes.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

}  // namespace qorm::os
