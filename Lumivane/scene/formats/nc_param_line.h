// Splitting of one ISO G-code line into address words and their values (CNCParamLine).
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace lumivane {

namespace nc_words {

inline bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
inline bool IsValueChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '-' || IsBlank(c);
}

// `text` without blanks at either end.
inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// True when the value text holds a digit, i.e. states a number.
inline bool HasDigit(std::string_view value) {
  for (char c : value) {
    if (c >= '0' && c <= '9') return true;
  }
  return false;
}

}  // namespace nc_words

// Walks the address words of one line in line order and calls
// `visit(address, value, position)` for each, without allocating. A run of letters is one
// address (so CYCLE81 is the address CYCLE with the value 81, and MSG is not M). Its value is
// the run of digits, '.', '-', blanks and one leading '+' right after it, trimmed; an address
// followed by anything else (or by nothing) has an empty value. Text inside parentheses and
// everything from a ';' outside them on is comment and yields no word. `position` is the
// index of the address's first letter. Returns the number of words. Never fails.
template <typename Visit>
int ForEachNcWord(std::string_view line, Visit&& visit) {
  using namespace nc_words;
  int count = 0;
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == '(') {
      const std::size_t close = line.find(')', i + 1);
      if (close == std::string_view::npos) break;
      i = close + 1;
      continue;
    }
    if (c == ';') break;
    if (!IsLetter(c)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < n && IsLetter(line[i])) ++i;
    const std::string_view address = line.substr(start, i - start);
    std::size_t v = i;
    while (v < n && IsBlank(line[v])) ++v;
    if (v < n && line[v] == '+') ++v;
    while (v < n && IsValueChar(line[v])) ++v;
    visit(address, Trim(line.substr(i, v - i)), static_cast<int>(start));
    ++count;
    i = v;
  }
  return count;
}

// One address word of a line: the address, its value text and the index of its first letter.
struct NamedValue {
  std::wstring address;
  std::wstring value;
  int position = 0;
};

// One occurrence of an address: its value text and its number (see CNCParamLine::Parse).
struct NCValue {
  std::wstring text;
  double number = 0.0;
};

// The words of one G-code line, in line order and by address.
class CNCParamLine {
 public:
  std::vector<NamedValue> words;
  // Address (with case) → its occurrences on the line, in line order.
  std::map<std::wstring, std::vector<NCValue>> values;

  CNCParamLine() = default;
  CNCParamLine(const CNCParamLine&) = default;
  CNCParamLine& operator=(const CNCParamLine&) = default;
  virtual ~CNCParamLine() = default;

  // Empties `words` and `values`.
  void Clear();

  // Splits `line` as ForEachNcWord does (characters beyond ASCII count as neither letters nor
  // value characters). Each value's number is qorm::string::ParseNcNumber (value, decimals):
  // a value without '.' counts in thousandths; an empty value gives 0. Returns the number of
  // words; never fails.
  int Parse(std::wstring_view line, int decimals);

  // The number of the first or last occurrence of `address`; null when the line has none
  // with a number in its value (an empty value states no number).
  const NCValue* First(std::wstring_view address) const;
  const NCValue* Last(std::wstring_view address) const;
};

class PathObject;

// Starts `path` afresh as the path of tool `tool` read from `file`: Reset, then the file,
// `name`, `opId`, a new GUID text and the tool number.
void StartToolPath(PathObject& path, const std::filesystem::path& file, const std::wstring& name,
                   const std::wstring& opId, int tool);

// The name of a program's path after a tool change: "<file name> (T<tool>)".
std::wstring ToolPathName(const std::wstring& fileName, int tool);

}  // namespace lumivane
