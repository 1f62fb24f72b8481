#include "libQorm/string/string_helpers.h"

namespace qorm::string {

std::wstring_view Trim(std::wstring_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::wstring& TrimTrailingPeriods(std::wstring& text) {
  while (!text.empty() && text.back() == L'.') text.pop_back();
  return text;
}

}  // namespace qorm::string
