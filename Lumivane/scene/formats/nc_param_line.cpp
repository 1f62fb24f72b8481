/*
 * Splits a G-code line into words held twice, in line order and grouped by address. Parse fills
 * both in one walk; First and Last search only the grouped form. Two free functions prepare and
 * name a tool's path.
 */
#include "Lumivane/scene/formats/nc_param_line.h"

#include <string>

#include "Lumivane/scene/path_object.h"
#include "libQorm/platform/guid_text.h"
#include "libQorm/string/number_text.h"

namespace lumivane {
namespace {

std::wstring Widen(std::string_view text) { return std::wstring(text.begin(), text.end()); }

// Skips occurrences without a digit: for "X10 X" the search from the back passes the empty value
// and returns 10. The pointer refers into `list`, so the next Clear or Parse invalidates it.
const NCValue* FirstWithNumber(const std::vector<NCValue>& list, bool fromBack) {
  const std::size_t n = list.size();
  for (std::size_t k = 0; k < n; ++k) {
    const NCValue& v = list[fromBack ? n - 1 - k : k];
    for (wchar_t c : v.text) {
      if (c >= L'0' && c <= L'9') return &v;
    }
  }
  return nullptr;
}

}  // namespace

void CNCParamLine::Clear() {
  words.clear();
  values.clear();
}

int CNCParamLine::Parse(std::wstring_view line, int decimals) {
  Clear();
  // Addresses and numbers are ASCII; anything else only has to stay out of them.
  std::string narrow(line.size(), '?');
  // One '?' per wide character keeps both texts equally long, so word positions also index `line`.
  // The '?' ends a value: "X1é2" gives X the value 1.
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] < 0x80) narrow[i] = static_cast<char>(line[i]);
  }
  return ForEachNcWord(narrow, [&](std::string_view address, std::string_view value, int at) {
    words.push_back({Widen(address), Widen(value), at});
    values[Widen(address)].push_back({Widen(value), qorm::string::ParseNcNumber(value, decimals)});
  });
}

const NCValue* CNCParamLine::First(std::wstring_view address) const {
  const auto it = values.find(std::wstring(address));
  return it == values.end() ? nullptr : FirstWithNumber(it->second, false);
}

const NCValue* CNCParamLine::Last(std::wstring_view address) const {
  const auto it = values.find(std::wstring(address));
  return it == values.end() ? nullptr : FirstWithNumber(it->second, true);
}

void StartToolPath(PathObject& path, const std::filesystem::path& file, const std::wstring& name,
                   const std::wstring& opId, int tool) {
  path.Reset();
  path.filePath = file;
  path.name = name;
  path.op_id = opId;
  path.uuID = qorm::mfc::NewGuidText();
  path.ToolNumber = tool;
}

// File name "a.nc" with tool 3 gives "a.nc (T3)".
std::wstring ToolPathName(const std::wstring& fileName, int tool) {
  return fileName + L" (T" + std::to_wstring(tool) + L")";
}

}  // namespace lumivane
