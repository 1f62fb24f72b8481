/*
 * Rewrites robot program lines in place through a chain of filters picked by number. RunFilters
 * walks the chosen identifiers in order, so each filter sees the text its predecessors left, and
 * all of them append to one shared list of changed line indexes. The built-in filters keep the
 * number of lines as it is, which keeps indexes recorded earlier in the chain valid. Plug-in
 * filters run through a callback, and a failure there restores the lines and the list from copies
 * taken before the first filter.
 */
#include "TorvekRobotEditor/core/text_filters.h"

#include <fmt/format.h>
#include <fmt/xchar.h>

#include <algorithm>
#include <cwctype>
#include <utility>

#include "libQorm/string/regex.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {

namespace qs = qorm::string;

namespace {

int IndexOf(std::size_t i) { return static_cast<int>(i); }

bool IsSpace(wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; }

// Gives the index of the first character that is not white space, or text.size() for a blank line,
// so the result must be checked before it is used as an index.
std::size_t SkipSpaces(std::wstring_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsSpace(text[at])) ++at;
  return at;
}

// Every occurrence of the text a case-sensitive search of `pattern` matched first becomes
// `replacement`; true when there was a match.
bool ReplaceMatchedText(std::wstring& line, std::wstring_view pattern,
                        std::wstring_view replacement) {
  // The pattern only finds the text to replace; the replacement itself is literal. With "M\s*29"
  // on "M29 X1 M 29" the match is "M29", so the line becomes "M30 X1 M 29": the differently spaced
  // second one stays.
  const qs::RegexResult match = qs::RegexFind(line, pattern, true);
  if (match.position < 0) return false;
  if (!match.text.empty()) line = qs::ReplaceText(line, match.text, replacement);
  return true;
}

}  // namespace

// Built once, at the first call. The identifiers must agree with the cases in RunFilters: a row
// below kFirstPluginFilterId without a case there would be ignored when run.
const std::vector<FilterEntry>& BuiltInFilters() {
  static const std::vector<FilterEntry> filters = {
      {100, L"サブプログラム呼び出しを gCodeExecute() に変換", L"KUKA SRC", L"",
       L"サブプログラムの呼び出し形式を Sub() から gCodeExecute(\"Sub.nc\") 形式へ変換します。", L""},
      {200, L"X1=#### を U#### に変換", L"KUKA CNC", L"",
       L"外部軸が X1=#### 形式から U#### 形式へ変換します。", L""},
      {201, L"M29 を M30 に変換", L"KUKA CNC", L"", L"M29をM30に変換します。", L""},
      {202, L"M6 以降をコメントアウト", L"KUKA CNC", L"",
       L"M6以降をコメントアウトし、工具交換指令を無効にします。", L""},
      {300, L".TRANSセクション内のカンマを空白に変換", L"Kawasaki PG/AS", L"",
       L".TRANSセクション内のカンマ区切りを空白区切りに変換します。", L""},
      {301, L";TOOL COMMAND を CALL WJ_ へ変換", L"Kawasaki PG/AS", L"",
       L";TOOL COMMAND = 1 を CALL WJ_ON に変換及び ;TOOL COMMAND = 0 を CALL WJ_OFF に変換します。",
       L""},
      {400, L"シーケンスリナンバー", L"FANUC LS", L"", L"/MNセクション内のシーケンス番号付け直し", L""},
  };
  return filters;
}

void ConvertSubprogramCalls(std::vector<std::wstring>& lines, std::vector<int>& changed) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::wstring& line = lines[i];
    if (line.find(L'(') == std::wstring::npos) continue;
    // Only empty parentheses count as a call: "Sub( )" matches, "Sub(1)" does not.
    const qs::RegexResult call = qs::RegexFind(line, L"\\(\\s*\\)");
    if (call.position < 0) continue;
    // The name runs back from the "(" to a blank or the line start.
    std::size_t begin = static_cast<std::size_t>(call.position);
    while (begin > 0 && line[begin - 1] != L' ') --begin;
    const std::wstring name = line.substr(begin, static_cast<std::size_t>(call.position) - begin);
    // The name is a pattern of its own here, as the converted programs have always had it.
    const qs::RegexResult whole = qs::RegexFind(line, name + L"\\(\\s*\\)");
    // Position 0 limits the change to calls that open the line. "Sub()" gives name "Sub" and
    // becomes gCodeExecute("Sub.nc"), while in "CALL Sub()" the match is at 5 and the line stays.
    if (whole.position != 0 || whole.text.empty()) continue;
    line = qs::ReplaceText(line, whole.text, L"gCodeExecute(\"" + name + L".nc\")");
    changed.push_back(IndexOf(i));
  }
}

void ConvertExternalAxisX1(std::vector<std::wstring>& lines, std::vector<int>& changed) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // ReplaceText does not tell whether it found anything, so this test decides which lines are
    // recorded. "G1 X1=100." becomes "G1 U100.".
    if (lines[i].find(L"X1=") == std::wstring::npos) continue;
    lines[i] = qs::ReplaceText(lines[i], L"X1=", L"U");
    changed.push_back(IndexOf(i));
  }
}

void ConvertM29ToM30(std::vector<std::wstring>& lines, std::vector<int>& changed) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A cheap test that spares most lines the regex search; it loses nothing, since the search is
    // case-sensitive and needs an "M".
    if (lines[i].find(L'M') == std::wstring::npos) continue;
    if (ReplaceMatchedText(lines[i], L"M\\s*29", L"M30")) changed.push_back(IndexOf(i));
  }
}

void CommentOutM6(std::vector<std::wstring>& lines, std::vector<int>& changed) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::wstring& line = lines[i];
    if (line.find(L'M') == std::wstring::npos) continue;
    const qs::RegexResult match = qs::RegexFind(line, L"M\\s*0*6", true);
    if (match.position < 0) continue;
    const std::size_t semicolon = line.find(L';');
    const auto at = static_cast<std::size_t>(match.position);
    // A match behind a semicolon is already in a comment. "T5 M06" becomes "T5 ;M06"; on a second
    // run the semicolon is at 3 and the match at 4, so the line is left alone.
    if (semicolon != std::wstring::npos && at >= semicolon) continue;
    line.insert(at, 1, L';');
    changed.push_back(IndexOf(i));
  }
}

void ConvertTransCommas(std::vector<std::wstring>& lines, std::vector<int>& changed) {
  bool inSection = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::wstring& line = lines[i];
    // The section's opening line falls through to the comma step below, while its end line is
    // skipped. Without an end line the section runs to the end of the text.
    if (qs::RegexSearch(line, L"^.TRANS")) {
      inSection = true;
    } else if (qs::RegexSearch(line, L"^.END")) {
      inSection = false;
      continue;
    } else if (!inSection) {
      continue;
    }
    if (line.find(L',') == std::wstring::npos) continue;
    // Commas go first, since a comma followed by a blank leaves two blanks: "10, 20,30" becomes
    // "10  20 30" and then "10 20 30". Lines without a comma never get here and keep their
    // spacing.
    line = qs::RegexReplace(qs::ReplaceText(line, L",", L" "), L"\\s\\s+", L" ");
    changed.push_back(IndexOf(i));
  }
}

void ConvertToolCommand(std::vector<std::wstring>& lines, std::vector<int>& changed) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::wstring& line = lines[i];
    if (line.find(L";TOOL") == std::wstring::npos) continue;
    // Both forms are tried on the same line, so one holding an on and an off command is converted
    // twice and recorded twice.
    if (ReplaceMatchedText(line, L";TOOL\\s+COMMAND\\s*=\\s*1", L"CALL WJ_ON")) {
      changed.push_back(IndexOf(i));
    }
    if (ReplaceMatchedText(line, L";TOOL\\s+COMMAND\\s*=\\s*0", L"CALL WJ_OFF")) {
      changed.push_back(IndexOf(i));
    }
  }
}

void RenumberMainSequence(std::vector<std::wstring>& lines, std::vector<int>& changed) {
  std::wstring section;
  // Runs on through the whole text and is not reset at a header, so a second /MN section would
  // continue the numbering of the first.
  int counter = 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::wstring& line = lines[i];
    const std::size_t indent = SkipSpaces(line);
    if (indent < line.size() && line[indent] == L'/') {
      // "/MN", "/PROG name": the header's word, upper-cased.
      const std::wstring_view rest = std::wstring_view(line).substr(indent + 1);
      section = qs::ToUpper(rest.substr(0, rest.find(L' ')));
      continue;
    }
    if (section != L"MN") continue;
    std::wstring_view text = std::wstring_view(line).substr(indent);
    // A continuation line of a long condition carries no number of its own.
    if (!text.empty() && text.front() == L':') continue;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= L'0' && text[digits] <= L'9') ++digits;
    // Digits are dropped only when a colon follows; otherwise they belong to the statement and
    // stay behind the new number.
    if (digits > 0 && digits < text.size() && text[digits] == L':') text.remove_prefix(digits + 1);
    // `text` is a view into `line`; the new string is complete before it is assigned, so the view
    // is still valid when copied. As third line of the section, "  12:J P[1]" becomes "   3:J
    // P[1]". Empty lines are numbered too.
    line = fmt::format(L"{:4d}:", counter) + std::wstring(text);
    ++counter;
    changed.push_back(IndexOf(i));
  }
}

FilterRunResult RunFilters(const std::vector<int>& ids, std::vector<std::wstring>& lines,
                           std::vector<int>& changed, const PluginFilterRunner& plugins) {
  FilterRunResult result;
  // A plug-in that fails drops the run: the lines as they came in are kept aside.
  std::vector<std::wstring> savedLines;
  std::vector<int> savedChanged;
  // The copies are made only when a plug-in can actually run, as no built-in filter reports a
  // failure.
  if (plugins && std::any_of(ids.begin(), ids.end(),
                             [](int id) { return id >= kFirstPluginFilterId; })) {
    savedLines = lines;
    savedChanged = changed;
  }
  for (const int id : ids) {
    // A `continue` in a case moves on to the next identifier; only values without a case reach the
    // plug-in handling below.
    switch (id) {
      case 100: ConvertSubprogramCalls(lines, changed); continue;
      case 200: ConvertExternalAxisX1(lines, changed); continue;
      case 201: ConvertM29ToM30(lines, changed); continue;
      case 202: CommentOutM6(lines, changed); continue;
      case 300: ConvertTransCommas(lines, changed); continue;
      case 301: ConvertToolCommand(lines, changed); continue;
      case 400: RenumberMainSequence(lines, changed); continue;
      default: break;
    }
    if (id < kFirstPluginFilterId) continue;
    if (!plugins) {
      result.missingPlugins.push_back(id);
      continue;
    }
    const PluginRunResult run = plugins(id, lines, changed);
    // An identifier without a plug-in is noted but does not stop the run; the filters after it
    // still work on the lines.
    if (run.status == PluginRunResult::Status::kNoPlugin) {
      result.missingPlugins.push_back(id);
    } else if (run.status == PluginRunResult::Status::kFailed) {
      // Undoes the built-in filters that ran earlier too, not just the failed plug-in. The copies
      // are moved from here, so the run must end at once. Identifiers already noted as missing
      // stay in the result.
      lines = std::move(savedLines);
      changed = std::move(savedChanged);
      result.failed = true;
      result.failedFile = run.file;
      result.failedMessage = run.message;
      return result;
    }
  }
  return result;
}

// The file name and the message are joined in as they are, so a percent sign or brace in Python's
// text needs no escaping.
std::wstring ScriptRunFailedMessage(const std::wstring& file, const std::wstring& message) {
  return L"スクリプトの実行に失敗しました\n" + file + L"\n\n" + message;
}

}  // namespace robot_editor
