/*
 * Provides range lookup for category codes, text splitting, and reading and writing of integer
 * keys in INI text, where both INI functions walk the lines SplitFields cuts and track the current
 * section.
 */
#include "libQorm/cnc/record_support.h"

// Stand-ins until the INI and field layers are available.
namespace qorm::cnc {

int CategoryOf(int code, std::span<const int> bases) {
  for (int base : bases) {
    if (code >= base && code <= base + 99) return base;
  }
  return 0;
}

// A separator at the end yields a last empty field: "a,,b," cut at "," gives "a", "", "b" and "".
// The separator must not be empty, or start would stop advancing and the loop would not end.
std::vector<std::wstring> SplitFields(const std::wstring& text, const std::wstring& separator) {
  std::vector<std::wstring> fields;
  if (text.empty()) return fields;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::wstring::npos) {
      fields.push_back(text.substr(start));
      return fields;
    }
    fields.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
}

int GetIniInt(const std::wstring& ini, const std::wstring& section, const std::wstring& key) {
  std::wstring current;
  for (const std::wstring& line : SplitFields(ini, L"\n")) {
    if (!line.empty() && line[0] == L'[') {
      current = line.substr(1, line.find(L']') - 1);
    } else if (current == section && line.rfind(key + L"=", 0) == 0) {
      // The leading 0 gives std::stoi a digit to read, so an empty value or "abc" yields 0 where
      // it would otherwise throw; "12" becomes "012" and is still read as decimal 12.
      return std::stoi(L"0" + line.substr(key.size() + 1));
    }
  }
  return 0;
}

std::wstring SetIniInt(const std::wstring& ini, const std::wstring& section,
                       const std::wstring& key, int value) {
  std::wstring out, current;
  bool done = false;
  const std::wstring entry = key + L"=" + std::to_wstring(value) + L"\n";
  for (const std::wstring& line : SplitFields(ini, L"\n")) {
    if (!line.empty() && line[0] == L'[') {
      // The section is ending without the key, so the entry goes in before the next header.
      if (current == section && !done) out += entry, done = true;
      current = line.substr(1, line.find(L']') - 1);
      out += line + L"\n";
    } else if (current == section && line.rfind(key + L"=", 0) == 0 && !done) {
      out += entry;
      done = true;
    } else if (!current.empty() && !line.empty()) {
      out += line + L"\n";
    }
  }
  if (!done) {
    // Reaching this with another section current means the wanted one never occurred, since
    // leaving it would have set done.
    if (current != section) out += L"[" + section + L"]\n";
    out += entry;
  }
  return out;
}

}  // namespace qorm::cnc
