// A small INI text model: sections of raw lines, key=value access, text and file output.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qorm::filesystem {

// Sections of lines parsed from an INI text. A line is kept as it came from the text after
// trimming and comment removal; key=value lines are not split when stored. Section names and
// keys compare case-sensitively. Sections are output in the order of their names.
class IniFile {
 public:
  IniFile() = default;
  IniFile(const IniFile&) = default;
  IniFile& operator=(const IniFile&) = default;
  // Saves to the stored path first when the modified flag is set and the path is not empty
  // (a failure there is ignored: call Save to learn about it).
  virtual ~IniFile();

  // Replaces all sections with those of the text. Never fails: lines before the first
  // section header, under an empty name and after ';' are dropped.
  IniFile& Parse(std::wstring_view text);
  // The same; with `skipEmptyLines` a line that is empty after trimming and comment removal
  // is not stored.
  IniFile& Parse(std::wstring_view text, bool skipEmptyLines);

  // Replaces all sections with those of the file, read in the legacy code page (a byte-order
  // mark decides) and parsed as Parse does with empty lines skipped: a repeated section
  // continues the first, a "[name" without "]" drops the lines after it up to the next
  // section header. The stored path is not changed. Returns 0, or 1 when the file cannot be
  // read; the sections are then kept as they were.
  int Load(const std::filesystem::path& path);

  // The sections as text: "[name]\n", then each line and "\n".
  std::wstring Format() const;

  // The trimmed value after the first '=' of the first line whose trimmed key equals `key`
  // (comments after ';' ignored); empty when there is no such section, key or '='.
  std::wstring GetValue(std::wstring_view section, std::wstring_view key) const;

  // GetValue under the name the tool library's EXTPARAM text uses.
  std::wstring GetTextValue(std::wstring_view section, std::wstring_view key) const {
    return GetValue(section, key);
  }

  // GetValue, but `fallback` when the section or the key is missing (a key with an empty
  // value gives the empty text).
  std::wstring GetStringValue(std::wstring_view section, std::wstring_view key,
                              std::wstring_view fallback) const;

  // GetValue read as an integer like atoi; 0 when empty or missing.
  int GetIntValue(std::wstring_view section, std::wstring_view key) const;

  // Creates the section when missing; replaces the first line with that key by "key=text"
  // (blanks trimmed from both ends), or appends one. Later lines with the key stay.
  IniFile& SetValue(std::wstring_view section, std::wstring_view key, std::wstring_view text);
  IniFile& SetIntValue(std::wstring_view section, std::wstring_view key, int value);
  // SetValue under the name the tool library's EXTPARAM text uses.
  IniFile& SetTextValue(std::wstring_view section, std::wstring_view key,
                        std::wstring_view text) {
    return SetValue(section, key, text);
  }
  // SetValue under the name the editor's preset files use.
  IniFile& SetStringValue(std::wstring_view section, std::wstring_view key,
                          std::wstring_view text) {
    return SetValue(section, key, text);
  }

  // The number of lines stored in the section; 0 when there is no such section.
  int GetLineCount(std::wstring_view section) const;

  // Removes the section with its lines; nothing happens when there is none.
  void DeleteSection(std::wstring_view section);

  // Empties `names`, then appends every section name in name order; returns the count.
  int GetSectionNames(std::vector<std::wstring>& names) const;

  // Removes every section.
  void Clear();

  // Writes the file in the legacy code page with CR LF line ends: a comment header (the
  // header comment, or the file name when it is empty), then each section with its comment
  // and lines. The file is replaced as a whole, so on failure the previous file stays.
  // Returns 0 on success, 1 when the file cannot be written; the object is unchanged.
  int Save(const std::filesystem::path& path) const;

  // The header comment of Save; "\n" separates its lines.
  void SetHeaderComment(std::wstring_view comment) { header_comment_ = comment; }
  // The comment Save writes under a section's header; "\n" separates its lines.
  void SetSectionComment(std::wstring_view section, std::wstring_view comment) {
    section_comments_[std::wstring(section)] = comment;
  }
  // Where the destructor saves a modified object.
  void SetFilePath(const std::filesystem::path& path) { file_path_ = path; }
  void SetModified(bool modified) { modified_ = modified; }
  bool IsModified() const { return modified_; }

 private:
  // The first stored line of the section whose key is `key`; null when either is missing.
  const std::wstring* FindLine(std::wstring_view section, std::wstring_view key) const;

  bool modified_ = false;
  std::filesystem::path file_path_;
  std::map<std::wstring, std::vector<std::wstring>, std::less<>> sections_;
  std::wstring header_comment_;
  std::map<std::wstring, std::wstring, std::less<>> section_comments_;
};

}  // namespace qorm::filesystem
