/*
 * Keeps an INI text in memory as a map from section name to whole lines, and reads or changes
 * key=value entries in it. Load reads a file and hands its text to Parse, which fills the map; a
 * line is split at '=' when a lookup or SetValue scans its section. Format and Save both walk that
 * map, but Save adds the comments and writes a file. Changing a value does not set the modified
 * flag, so the caller must set both flag and path for the destructor to save.
 */
#include "libQorm/filesystem/ini_file.h"

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::filesystem {
namespace {

using string::Trim;

// Starts with ';', so Parse cuts the whole rule away when a saved file is read back.
constexpr std::wstring_view kRule = L";-------------------------------------------------\n";

// The key of a key=value line: the trimmed text before the first '='; false without '='.
bool KeyOf(std::wstring_view line, std::wstring_view& key) {
  // Without '=' `key` is left as it was; "=5" succeeds with an empty key.
  std::size_t eq = line.find(L'=');
  if (eq == std::wstring_view::npos) return false;
  key = Trim(line.substr(0, eq));
  return true;
}

// Each piece of `text` split at "\n", written as "; " + piece + "\n".
void AppendCommentLines(std::wstring& out, std::wstring_view text) {
  std::vector<std::wstring> pieces;
  string::SplitString(text, L"\n", pieces);
  for (const std::wstring& piece : pieces) {
    out += L"; ";
    out += piece;
    out += L'\n';
  }
}

}  // namespace

// A copied object carries the flag and the path too, so its destructor saves as well.
IniFile::~IniFile() {
  if (modified_ && !file_path_.empty()) Save(file_path_);
}

IniFile& IniFile::Parse(std::wstring_view text) {
  return Parse(text, false);
}

IniFile& IniFile::Parse(std::wstring_view text, bool skipEmptyLines) {
  Clear();
  std::wstring current;
  std::vector<std::wstring> lines;
  string::SplitString(text, L"\n", lines);
  // The line end of the last line is no extra empty line: without this, every parse of a
  // formatted text would add an empty line to the last section.
  if (lines.size() > 1 && text.ends_with(L'\n')) lines.pop_back();
  for (const std::wstring& raw : lines) {
    std::wstring_view line = Trim(raw);
    // Trimming comes before the cut, so "a=1 ; note" is stored as "a=1 " with its blank, which the
    // getters trim later.
    line = line.substr(0, line.find(L';'));
    if (skipEmptyLines && line.empty()) continue;
    if (line.starts_with(L'[')) {
      current = Trim(string::ExtractBetween(L"[", L"]", 0, line));
      // A repeated header finds its entry again, and try_emplace leaves the lines already there.
      if (!current.empty()) sections_.try_emplace(current);
      continue;
    }
    if (!current.empty()) sections_[current].emplace_back(line);
  }
  return *this;
}

std::wstring IniFile::Format() const {
  std::wstring out;
  for (const auto& [name, lines] : sections_) {
    out += L'[';
    out += name;
    out += L"]\n";
    for (const std::wstring& line : lines) {
      out += line;
      out += L'\n';
    }
  }
  return out;
}

int IniFile::Load(const std::filesystem::path& path) {
  std::wstring text;
  if (!ReadTextFileChecked(path, text)) return 1;
  Parse(text, true);
  return 0;
}

const std::wstring* IniFile::FindLine(std::wstring_view section, std::wstring_view key) const {
  auto it = sections_.find(section);
  if (it == sections_.end()) return nullptr;
  for (const std::wstring& stored : it->second) {
    std::wstring_view line(stored);
    // SetValue may store a ';': after setting "1;2" the line is "a=1;2" and the getters give "1".
    line = line.substr(0, line.find(L';'));
    std::wstring_view line_key;
    if (KeyOf(line, line_key) && line_key == key) return &stored;
  }
  return nullptr;
}

std::wstring IniFile::GetValue(std::wstring_view section, std::wstring_view key) const {
  return GetStringValue(section, key, {});
}

std::wstring IniFile::GetStringValue(std::wstring_view section, std::wstring_view key,
                                     std::wstring_view fallback) const {
  const std::wstring* stored = FindLine(section, key);
  if (stored == nullptr) return std::wstring(fallback);
  std::wstring_view line(*stored);
  line = line.substr(0, line.find(L';'));
  // FindLine matched a key before any ';', so the '=' is there. The first one splits: "a=b=c"
  // gives "b=c".
  return std::wstring(Trim(line.substr(line.find(L'=') + 1)));
}

int IniFile::GetIntValue(std::wstring_view section, std::wstring_view key) const {
  return string::TextToInt(std::wstring_view(GetValue(section, key)));
}

IniFile& IniFile::SetValue(std::wstring_view section, std::wstring_view key,
                           std::wstring_view text) {
  std::vector<std::wstring>& lines = sections_[std::wstring(section)];
  std::wstring entry(key);
  entry += L'=';
  entry += text;
  entry = Trim(entry);
  for (std::wstring& line : lines) {
    std::wstring_view line_key;
    // The stored key is trimmed before the comparison, so `key` must come without outer blanks to
    // match.
    if (KeyOf(line, line_key) && line_key == key) {
      line = std::move(entry);
      return *this;
    }
  }
  lines.push_back(std::move(entry));
  return *this;
}

IniFile& IniFile::SetIntValue(std::wstring_view section, std::wstring_view key, int value) {
  return SetValue(section, key, std::to_wstring(value));
}

int IniFile::GetLineCount(std::wstring_view section) const {
  auto it = sections_.find(section);
  return it == sections_.end() ? 0 : static_cast<int>(it->second.size());
}

void IniFile::DeleteSection(std::wstring_view section) {
  auto it = sections_.find(section);
  if (it != sections_.end()) sections_.erase(it);
}

int IniFile::GetSectionNames(std::vector<std::wstring>& names) const {
  names.clear();
  for (const auto& entry : sections_) names.push_back(entry.first);
  return static_cast<int>(names.size());
}

void IniFile::Clear() {
  // Comments, path and flag stay, so a section parsed again under the same name gets its old
  // comment in Save.
  sections_.clear();
}

// Builds the whole text in memory before the file is touched. Standard exceptions become 1, since
// one escaping through the destructor's call would end the program.
int IniFile::Save(const std::filesystem::path& path) const {
  try {
    std::wstring out(kRule);
    AppendCommentLines(out, header_comment_.empty() ? string::Utf8ToWide(path.filename().native())
                                                    : header_comment_);
    out += kRule;
    out += L'\n';
    for (const auto& [name, lines] : sections_) {
      out += L'[';
      out += name;
      out += L"]\n";
      auto comment = section_comments_.find(name);
      if (comment != section_comments_.end()) AppendCommentLines(out, comment->second);
      for (const std::wstring& line : lines) {
        out += line;
        out += L'\n';
      }
    }
    return WriteFileAtomic(path, string::WideToAnsi(string::ToCrLf(out))) ? 0 : 1;
  } catch (const std::exception&) {
    return 1;
  }
}

}  // namespace qorm::filesystem
