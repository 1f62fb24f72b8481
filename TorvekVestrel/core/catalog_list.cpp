/*
 * Converts the package list between text lines and entries, and reads the catalogue version. The
 * two list parsers differ just in the container they walk: both hand each line to
 * ParseCatalogLine, which cuts it at fixed positions and lets IsPackageName decide whether the
 * entry is kept. FormatCatalogList writes the same columns, so a change of layout must be made on
 * both sides.
 */
#include "TorvekVestrel/core/catalog_list.h"

#include <cstdio>

#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace vestrel {

bool IsPackageName(std::wstring_view name) {
  if (name.empty() || name.find_first_of(L"\\/:") != std::wstring_view::npos ||
      name.find(L"..") != std::wstring_view::npos) {
    return false;
  }
  for (wchar_t c : name) {
    // Refuses the control ranges below 0x20, 0x7F and 0x80-0x9F; 0x20 and 0xA0 themselves pass.
    if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return false;
  }
  return qorm::string::ToLower(name) != L"_catalog";
}

namespace {

// One line of the list; false for a line that gives no entry.
bool ParseCatalogLine(std::wstring_view raw, CatalogEntry& entry) {
  // The positions below count from the first character left after trimming.
  const std::wstring_view line = qorm::string::Trim(raw);
  if (line.empty()) return false;
  entry.revision = qorm::string::TextToInt(line.substr(0, 10));
  // The callers reuse one entry for all lines. Without this, a line of 11 characters or fewer
  // would keep the previous line's name and be accepted.
  entry.name.clear();
  if (line.size() > 11) entry.name = qorm::string::Trim(line.substr(11));
  return IsPackageName(entry.name);
}

}  // namespace

std::vector<CatalogEntry> ParseCatalogList(const std::vector<std::wstring>& lines) {
  std::vector<CatalogEntry> entries;
  CatalogEntry entry;
  for (const std::wstring& line : lines) {
    if (ParseCatalogLine(line, entry)) entries.push_back(entry);
  }
  return entries;
}

std::vector<CatalogEntry> ParseCatalogTextLines(const qorm::filesystem::TextLines& lines) {
  std::vector<CatalogEntry> entries;
  CatalogEntry entry;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (ParseCatalogLine(lines[i], entry)) entries.push_back(entry);
  }
  return entries;
}

std::wstring FormatCatalogList(const std::vector<CatalogEntry>& entries) {
  std::wstring text;
  for (const CatalogEntry& e : entries) {
    wchar_t number[16];
    std::swprintf(number, 16, L"%010d", e.revision);
    text += number;
    text += L' ';
    text += e.name;
    text += L"\r\n";
  }
  return text;
}

qorm::util::Version ParseCatalogVersion(std::wstring_view text) {
  qorm::util::Version version;
  const size_t eq = text.find(L'=');
  if (eq == std::wstring_view::npos) return version;
  std::wstring_view part = text.substr(eq + 1);
  part = part.substr(0, part.find(L'='));
  version.Parse(std::wstring(qorm::string::Trim(part)));
  return version;
}

}  // namespace vestrel
