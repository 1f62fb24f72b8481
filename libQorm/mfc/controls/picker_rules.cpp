/*
 * Works on plain strings and rectangles, so the pickers' rules run without a window. The longest
 * path turns a filter into wildcard text: the filter is split into label and pattern pairs, each
 * pattern gains its case-blind variant, and the pairs are joined again without repeats. The other
 * functions each stand alone and keep no state between calls. Paths are split at '/' only.
 */
#include "libQorm/mfc/controls/picker_rules.h"

#include <algorithm>
#include <vector>

#include "libQorm/string/string_helpers.h"

namespace qorm::mfc {
namespace {

bool IsAsciiLetter(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// Splits at every `separator`; an empty text gives one empty part.
std::vector<std::wstring_view> SplitAt(std::wstring_view text, wchar_t separator) {
  std::vector<std::wstring_view> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    // The last part takes npos as its length, which means the rest of the text; a separator at the
    // end therefore yields a final empty part.
    parts.push_back(text.substr(start, end == std::wstring_view::npos ? end : end - start));
    if (end == std::wstring_view::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::wstring DefaultFileFilter(bool japanese) {
  return japanese ? L"すべてのファイル (*.*)|*.*||" : L"All Files (*.*)|*.*||";
}

std::wstring LinuxFilePattern(std::wstring_view pattern) {
  if (pattern == L"*.*") return L"*";
  std::wstring any_case;
  bool has_letters = false;
  for (const wchar_t c : pattern) {
    if (!IsAsciiLetter(c)) {
      any_case += c;
      continue;
    }
    has_letters = true;
    const wchar_t lower = (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    const wchar_t upper = static_cast<wchar_t>(lower - L'a' + L'A');
    any_case += L'[';
    any_case += lower;
    any_case += upper;
    any_case += L']';
  }
  std::wstring result(pattern);
  if (has_letters) result += L";" + any_case;
  return result;
}

std::wstring FileFilterToWildcard(std::wstring_view filter, bool japanese) {
  // Must outlive the loop below: `filter` may become a view of this string, and `parts` holds
  // views into it.
  std::wstring fallback;
  if (string::Trim(filter).empty()) {
    fallback = DefaultFileFilter(japanese);
    filter = fallback;
  }
  const std::vector<std::wstring_view> parts = SplitAt(filter, L'|');
  std::wstring wildcard;
  // Labels and patterns alternate, and a last label with no part after it is left out. "All Files
  // (*.*)|*.*||" splits into four parts, the last two empty, so the second pass stops at the empty
  // label.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].empty()) break;
    std::vector<std::wstring> patterns;
    for (const std::wstring_view written : SplitAt(parts[i + 1], L';')) {
      const std::wstring_view trimmed = string::Trim(written);
      if (trimmed.empty()) continue;
      const std::wstring linux_patterns = LinuxFilePattern(trimmed);
      // One written pattern can come back as two joined by ';', so they are split again to compare
      // singly: "*.stl;*.STL" gives "*.stl", "*.[sS][tT][lL]" and "*.STL", the second variant
      // being a repeat.
      for (const std::wstring_view one : SplitAt(linux_patterns, L';')) {
        if (std::find(patterns.begin(), patterns.end(), one) == patterns.end()) {
          patterns.emplace_back(one);
        }
      }
    }
    if (patterns.empty()) continue;
    if (!wildcard.empty()) wildcard += L'|';
    wildcard += parts[i];
    wildcard += L'|';
    for (size_t p = 0; p < patterns.size(); ++p) {
      if (p > 0) wildcard += L';';
      wildcard += patterns[p];
    }
  }
  return wildcard;
}

std::wstring WithDefaultExtension(std::wstring_view path, std::wstring_view extension) {
  if (!extension.empty() && extension.front() == L'.') extension.remove_prefix(1);
  const size_t slash = path.rfind(L'/');
  const std::wstring_view name = slash == std::wstring_view::npos ? path : path.substr(slash + 1);
  std::wstring result(path);
  // Only the name is searched, so a point in a folder name does not count; a path ending in '/'
  // has no name and stays unchanged.
  if (extension.empty() || name.empty() || name.find(L'.') != std::wstring_view::npos) {
    return result;
  }
  result += L'.';
  result += extension;
  return result;
}

std::wstring DefaultFolderTitle(bool japanese) {
  return japanese ? L"フォルダを選択して下さい" : L"Select Folder";
}

FolderEditLayout LayoutFolderEdit(const WindowRect& edit, int button_width) {
  FolderEditLayout layout;
  layout.button = {edit.right - button_width, edit.top - 1, edit.right, edit.bottom + 1};
  layout.edit = edit;
  // A button wider than the edit leaves the edit at zero width, while the button itself reaches
  // past the edit's left side.
  layout.edit.right = std::max(edit.left, edit.right - button_width);
  return layout;
}

FileEditStart FileEditDialogStart(std::wstring_view text, std::wstring_view default_folder) {
  FileEditStart start;
  const std::size_t slash = text.rfind(L'/');
  if (slash != std::wstring_view::npos) {
    // For "/part.stl" the slash itself is kept as the folder; an empty folder would be replaced by
    // the default below.
    start.folder = std::wstring(text.substr(0, slash == 0 ? 1 : slash));
    start.file_name = std::wstring(text.substr(slash + 1));
  } else {
    start.file_name = std::wstring(text);
  }
  if (start.folder.empty()) start.folder = std::wstring(default_folder);
  return start;
}

int HistoryDropCount(int length, int max_length, int drop_count) {
  // With the default limits, 2047 characters drop none and 2048 drop 511. The minimum keeps the
  // count within the text when `max_length` is smaller than `drop_count`.
  return length >= max_length ? std::min(length, drop_count - 1) : 0;
}

}  // namespace qorm::mfc
