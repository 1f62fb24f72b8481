#include "TorvekRobotEditor/core/action_list_engine.h"

#include <algorithm>
#include <array>
#include <cwchar>
#include <memory>

#include "TorvekRobotEditor/core/action_list_gap_text.h"
#include "libQorm/string/format.h"
#include "libQorm/string/line_search.h"
#include "libQorm/string/regex.h"
#include "libQorm/string/string_helpers.h"

namespace robot_editor {
namespace {

constexpr std::uint8_t kColourBits = 0x03;
// Text (with its line break) that kind 3, 5 or 7 of the running row inserted after the
// match: a match starting there is passed over, so a row whose inserted text holds its own
// find text (or a pattern matching the empty new line) cannot grow the text without end.
constexpr std::uint8_t kInsertedByRow = 0x80;

constexpr std::uint8_t Bits(RunStyle style) { return static_cast<std::uint8_t>(style); }

constexpr wchar_t kJapanesePattern[] = L"[ぁ-んァ-ヶｦ-ﾟ一-龠]+";

// Lower case of every character below U+10000 as the text foundation maps it, made once.
const wchar_t* FoldTable() {
  static const std::unique_ptr<wchar_t[]> table = [] {
    std::wstring all(0x10000, L'\0');
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<wchar_t>(i);
    const std::wstring lower = qorm::string::ToLower(all);
    auto out = std::make_unique<wchar_t[]>(0x10000);
    for (std::size_t i = 0; i < 0x10000; ++i) {
      out[i] = lower.size() == all.size() ? lower[i] : static_cast<wchar_t>(i);
    }
    return out;
  }();
  return table.get();
}

// Lower case of one character, with the table for the characters it holds.
inline wchar_t Fold(const wchar_t* table, wchar_t c) {
  if (c >= 0 && c < 0x10000) return table[static_cast<std::size_t>(c)];
  const std::wstring one = qorm::string::ToLower(std::wstring_view(&c, 1));
  return one.size() == 1 ? one[0] : c;
}

// A word character of the editor control: letters, digits, '_' and everything from U+0080.
bool IsWordChar(wchar_t c) {
  return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
         c == L'_' || c >= 0x80;
}

// A match found in a block of text: its offset in the block and its length.
struct Found {
  long offset = -1;
  long length = 0;
  bool ok() const { return offset >= 0; }
};

// The lines of a block that starts at a line start, handed to the line search one by one
// (the search asks for them in rising order).
class BlockLines : public qorm::string::LineSource {
 public:
  BlockLines(const wchar_t* data, long size, int lines) : data_(data), size_(size), lines_(lines) {}
  int LineCount() const override { return lines_; }
  std::wstring LineText(int line) const override {
    if (line < line_) {
      line_ = 0;
      offset_ = 0;
    }
    while (line_ < line) {
      offset_ = End(offset_) + 1;
      ++line_;
    }
    const long start = std::min(offset_, size_);
    return std::wstring(data_ + start, static_cast<std::size_t>(End(start) - start));
  }
  // The offset of the line fetched last.
  long LineOffset() const { return offset_; }

 private:
  long End(long from) const {
    if (from >= size_) return size_;
    const wchar_t* nl =
        std::wmemchr(data_ + from, L'\n', static_cast<std::size_t>(size_ - from));
    return nl ? static_cast<long>(nl - data_) : size_;
  }

  const wchar_t* data_;
  long size_;
  int lines_;
  mutable int line_ = 0;
  mutable long offset_ = 0;
};

// The text a pattern matches when it holds nothing but plain characters and escaped
// punctuation (no class, group, anchor, repeat or other escape): with case matched it finds
// exactly that text. Empty for any other pattern, and for one holding a line break (the
// search, line by line, never finds it).
std::wstring PlainTextOf(std::wstring_view pattern) {
  constexpr std::wstring_view kSpecial = L"^$\\.*+?()[]{}|";
  std::wstring text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    wchar_t c = pattern[i];
    if (c == L'\\') {
      if (i + 1 == pattern.size() || kSpecial.find(pattern[i + 1]) == std::wstring_view::npos) {
        return {};
      }
      c = pattern[++i];
    } else if (kSpecial.find(c) != std::wstring_view::npos || c == L'\n') {
      return {};
    }
    text += c;
  }
  return text;
}

// Whether the pattern, run over a text it matched, matches that whole text once: plain text as
// PlainTextOf() reads it, with or without "\\b" before and after it where its character there
// is an ASCII letter, digit or '_' (the start and the end of a text are word boundaries next
// to such a character).
bool MatchesItsMatchWhole(std::wstring_view pattern) {
  constexpr std::wstring_view kBoundary = L"\\b";
  const auto isWord = [](wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') ||
           c == L'_';
  };
  const bool before = pattern.starts_with(kBoundary);
  if (before) pattern.remove_prefix(kBoundary.size());
  // A final "\\b" is a boundary unless its backslash is itself escaped.
  std::size_t slashes = 0;
  while (pattern.size() >= kBoundary.size() + slashes &&
         pattern[pattern.size() - kBoundary.size() - slashes] == L'\\') {
    ++slashes;
  }
  const bool after = pattern.ends_with(kBoundary) && slashes % 2 == 1;
  if (after) pattern.remove_suffix(kBoundary.size());
  const std::wstring text = PlainTextOf(pattern);
  return !text.empty() && (!before || isWord(text.front())) && (!after || isWord(text.back()));
}

// A replace format that gives its own text whatever the match ("$" and "\\" are the only
// characters the format reads).
bool IsPlainFormat(const std::wstring& format) {
  return format.find_first_of(L"$\\") == std::wstring::npos;
}

// The search of one row: plain text (case and whole word as the row says, never across a
// line break) or a regular expression line by line. A case-matched pattern of plain
// characters is searched as the text it stands for, without the regular-expression engine.
class RowSearch {
 public:
  explicit RowSearch(const ActionRow& row) : row_(row) {
    if (row.regex && row.matchCase && !row.requiredText.empty()) literal_ = row.requiredText;
    if (row.regex && row.matchCase) {
      plain_ = PlainTextOf(row.findText);
      wholeMatch_ = MatchesItsMatchWhole(row.findText);
      // A pattern the expression engine refuses finds nothing, plain-looking or not.
      std::wstring unused;
      if ((!plain_.empty() || wholeMatch_) &&
          !qorm::string::RegexReplace(L"", row.findText, L"", true, unused)) {
        plain_.clear();
        wholeMatch_ = false;
      }
    }
    if (!row.regex) {
      needle_ = row.matchCase ? row.findText : qorm::string::ToLower(row.findText);
      if (!row.matchCase) fold_ = FoldTable();
    }
  }

  bool IsRegex() const { return row_.regex != 0; }
  // The text every match holds (empty: none known); searched as plain text first.
  const std::wstring& Literal() const { return literal_; }
  // The one text every match is (empty: the pattern is no plain text).
  const std::wstring& Plain() const { return plain_; }
  // The pattern over any of its matches alone matches all of it, once.
  bool WholeMatch() const { return wholeMatch_; }
  bool CanFind() const {
    return !row_.findText.empty() && (row_.regex || row_.findText.find(L'\n') == std::wstring::npos);
  }

  // Plain search in [data, data + size); `before` is the character before data[0] (0 when
  // none).
  Found FindPlain(const wchar_t* data, long size, wchar_t before) const {
    const long n = static_cast<long>(needle_.size());
    const wchar_t* fold = fold_;
    const auto folded = [fold](wchar_t c) { return fold ? Fold(fold, c) : c; };
    const wchar_t first = needle_[0];
    for (long i = 0; i + n <= size; ++i) {
      if (folded(data[i]) != first) continue;
      long k = 1;
      while (k < n && folded(data[i + k]) == needle_[static_cast<std::size_t>(k)]) ++k;
      if (k < n) continue;
      if (row_.wholeWord) {
        const wchar_t prev = i > 0 ? data[i - 1] : before;
        const wchar_t next = i + n < size ? data[i + n] : L'\0';
        const bool startOk = prev == 0 || !IsWordChar(prev) || !IsWordChar(data[i]);
        const bool endOk = next == 0 || !IsWordChar(next) || !IsWordChar(data[i + n - 1]);
        if (!startOk || !endOk) continue;
      }
      return {i, n};
    }
    return {};
  }

  // Regular-expression search in a block that starts at a line start and holds `lines`
  // lines, from offset `from` of the block.
  Found FindRegex(const wchar_t* data, long size, int lines, long from) const {
    BlockLines source(data, size, lines);
    qorm::string::LineSearchRange range;
    range.startLine = 0;
    range.startCol = static_cast<int>(from);
    const qorm::string::LineMatch m =
        qorm::string::RegexFindInLines(source, row_.findText, range, row_.matchCase != 0);
    if (!m.found()) return {};
    source.LineText(m.line);
    return {source.LineOffset() + m.column, m.length};
  }

 private:
  const ActionRow& row_;
  std::wstring needle_;
  const wchar_t* fold_ = nullptr;  // the lower-case table when case is ignored
  std::wstring literal_;
  std::wstring plain_;
  bool wholeMatch_ = false;
};

// The text before: never changed, searched with its '\n' positions known (found on the
// first search that needs them: a row with a literal never does).
class BeforeText {
 public:
  explicit BeforeText(std::wstring_view text) : text_(text) {}
  long Size() const { return static_cast<long>(text_.size()); }

  Found Find(const RowSearch& search, long from) const {
    if (from > Size()) return {};
    if (!search.IsRegex()) {
      const Found f = search.FindPlain(text_.data() + from, Size() - from,
                                       from > 0 ? text_[static_cast<std::size_t>(from - 1)] : 0);
      return f.ok() ? Found{f.offset + from, f.length} : f;
    }
    if (!search.Plain().empty()) {
      const std::size_t at = text_.find(search.Plain(), static_cast<std::size_t>(from));
      if (at == std::wstring_view::npos) return {};
      return {static_cast<long>(at), static_cast<long>(search.Plain().size())};
    }
    if (!search.Literal().empty()) {
      // A match holds the literal and never spans a line break: the pattern runs over the
      // lines that hold the literal only, one at a time.
      for (;;) {
        const std::size_t at = text_.find(search.Literal(), static_cast<std::size_t>(from));
        if (at == std::wstring_view::npos) return {};
        const std::size_t nl = text_.rfind(L'\n', at);
        const long lineStart = nl == std::wstring_view::npos ? 0 : static_cast<long>(nl) + 1;
        const std::size_t next = text_.find(L'\n', at);
        const long lineEnd = next == std::wstring_view::npos ? Size() : static_cast<long>(next);
        const Found f = search.FindRegex(text_.data() + lineStart, lineEnd - lineStart, 1,
                                         std::max(from, lineStart) - lineStart);
        if (f.ok()) return {f.offset + lineStart, f.length};
        if (lineEnd == Size()) return {};
        from = lineEnd + 1;
      }
    }
    if (!indexed_) {
      for (std::size_t i = 0; i < text_.size(); ++i) {
        if (text_[i] == L'\n') newlines_.push_back(static_cast<long>(i));
      }
      indexed_ = true;
    }
    // The line of `from`: after the last '\n' before it.
    const auto before = std::lower_bound(newlines_.begin(), newlines_.end(), from);
    const long lineStart = before == newlines_.begin() ? 0 : *(before - 1) + 1;
    const int lines = static_cast<int>(newlines_.end() - before) + 1;
    const Found f = search.FindRegex(text_.data() + lineStart, Size() - lineStart, lines,
                                     from - lineStart);
    return f.ok() ? Found{f.offset + lineStart, f.length} : f;
  }

 private:
  std::wstring_view text_;
  mutable std::vector<long> newlines_;
  mutable bool indexed_ = false;
};

// The index of the needle's rarest character in the text, or -1 when one of its characters
// is not in the text at all (nor, then, the needle).
long RarestIn(const GapText& text, std::wstring_view needle) {
  long best = 0;
  for (std::size_t i = 0; i < needle.size(); ++i) {
    const std::uint32_t count = text.CountLike(needle[i]);
    if (count == 0) return -1;
    if (count < text.CountLike(needle[static_cast<std::size_t>(best)])) best = static_cast<long>(i);
  }
  return best;
}

Found FindIn(GapText& text, const RowSearch& search, long from) {
  if (from > text.Size()) return {};
  if (!search.IsRegex()) {
    const wchar_t before = from > 0 ? text.At(from - 1) : L'\0';
    const wchar_t* data = text.Tail(from);
    const Found f = search.FindPlain(data, text.Size() - from, before);
    return f.ok() ? Found{f.offset + from, f.length} : f;
  }
  if (!search.Plain().empty()) {
    const long anchor = RarestIn(text, search.Plain());
    if (anchor < 0) return {};
    const long at = text.Find(search.Plain(), from, static_cast<std::size_t>(anchor));
    if (at < 0) return {};
    return {at, static_cast<long>(search.Plain().size())};
  }
  if (!search.Literal().empty()) {
    // As in the text before: only the lines that hold the literal are searched, and the gap
    // moves for none of them unless a line spans it.
    const long anchor = RarestIn(text, search.Literal());
    if (anchor < 0) return {};
    for (;;) {
      const long literal = text.Find(search.Literal(), from, static_cast<std::size_t>(anchor));
      if (literal < 0) return {};
      const long lineStart = text.LineStart(literal);
      const long lineEnd = text.LineEnd(literal);
      const wchar_t* data = text.Span(lineStart, lineEnd - lineStart);
      const Found f =
          search.FindRegex(data, lineEnd - lineStart, 1, std::max(from, lineStart) - lineStart);
      if (f.ok()) return {f.offset + lineStart, f.length};
      if (lineEnd == text.Size()) return {};
      from = lineEnd + 1;
    }
  }
  const long lineStart = text.LineStart(from);
  const wchar_t* data = text.Tail(lineStart);
  const Found f = search.FindRegex(data, text.Size() - lineStart,
                                   static_cast<int>(text.TailNewlines()) + 1, from - lineStart);
  return f.ok() ? Found{f.offset + lineStart, f.length} : f;
}

bool Accepts(int condition, int number, int count) {
  switch (condition) {
    case kConditionAll: return true;
    case kConditionFirst: return number == 1;
    case kConditionLast: return number == count;
    case kConditionAllButFirst: return number != 1;
    case kConditionAllButLast: return number != count;
    default: return false;
  }
}

bool MarksMatches(const ActionRow& row) {
  return std::any_of(row.actions.begin(), row.actions.end(), [](const ReplaceAction& a) {
    return a.kind == kActionReplace || a.kind == kActionInsertLineStart ||
           a.kind == kActionInsertLineEnd;
  });
}

// One accepted match in the text after, while the row's actions run on it.
struct MatchState {
  long start;      // the match
  long end;
  long lineStart;  // of the match's line
  long next;       // where the next search starts
};

// Inserts `text` as a line of its own at `pos` (a line start): the text, then '\n'. The
// break carries only the row's mark bit of `style`, no colour.
void InsertLineAt(GapText& a, long pos, const std::wstring& text, std::uint8_t style) {
  a.Insert(pos, L"\n", style & kInsertedByRow);
  a.Insert(pos, text, style);
}

// Appends `text` as a new last line: '\n', then the text.
void AppendLine(GapText& a, const std::wstring& text, std::uint8_t style) {
  const long end = a.Size();
  a.Insert(end, text, style);
  a.Insert(end, L"\n", style & kInsertedByRow);
}

class RowRunner {
 public:
  // `wholeMatch`: the row's pattern over any of its matches alone matches all of it, once.
  RowRunner(GapText& after, ActionListResult& result, const ActionRow& row, bool wholeMatch)
      : a_(after), result_(result), row_(row), wholeMatch_(wholeMatch) {}

  // Runs the actions on one match; false when the row's remaining actions are cut short
  // by a deletion (they are, in any case, not run).
  void Run(MatchState& m) {
    for (const ReplaceAction& action : row_.actions) {
      if (!RunOne(action, m)) return;
    }
  }

  bool insertedByRow() const { return inserted_; }

 private:
  // Runs one action; false after a deletion that ends the match's actions.
  bool RunOne(const ReplaceAction& action, MatchState& m) {
    const long len = static_cast<long>(action.text.size());
    const std::uint8_t red = Bits(RunStyle::kRed);
    const std::uint8_t blue = Bits(RunStyle::kBlue);
    switch (action.kind) {
      case kActionReplace: {
        // The format over the match alone, which a plain format gives as it is when the
        // pattern matches all of the match.
        std::wstring formatted;
        std::wstring_view replacement = action.text;
        if (row_.regex && !(wholeMatch_ && IsPlainFormat(action.text))) {
          const std::wstring matched = a_.Substr(m.start, m.end - m.start);
          if (!qorm::string::RegexReplace(matched, row_.findText, action.text, row_.matchCase != 0,
                                          formatted)) {
            return true;  // left unchanged, not counted
          }
          replacement = formatted;
        }
        a_.Erase(m.start, m.end - m.start);
        a_.Insert(m.start, replacement, red);
        m.end = m.start + static_cast<long>(replacement.size());
        m.next = m.end;
        ++result_.changes;
        return true;
      }
      case kActionInsertLineStart:
        a_.Insert(m.lineStart, action.text, red);
        m.start += len;
        m.end += len;
        m.next += len;
        break;
      case kActionInsertLineEnd: {
        const long lineEnd = a_.LineEnd(m.start);
        a_.Insert(lineEnd, action.text, red | kInsertedByRow);
        inserted_ = inserted_ || len > 0;
        m.next = lineEnd + len + 1;
        break;
      }
      case kActionInsertLineAbove:
        InsertLineAt(a_, m.lineStart, action.text, blue);
        m.start += len + 1;
        m.end += len + 1;
        m.lineStart += len + 1;
        m.next += len + 1;
        break;
      case kActionInsertLineBelow: {
        const long lineEnd = a_.LineEnd(m.start);
        if (lineEnd == a_.Size()) {
          AppendLine(a_, action.text, blue | kInsertedByRow);
        } else {
          InsertLineAt(a_, lineEnd + 1, action.text, blue | kInsertedByRow);
        }
        inserted_ = true;
        // The start of the line after the new one, so a match at its column 0 is found.
        m.next = lineEnd + 1 + len + 1;
        break;
      }
      case kActionInsertLineAbove2: {
        if (m.lineStart == 0) return true;  // skipped: no line before
        const long above = a_.LineStart(m.lineStart - 1);
        InsertLineAt(a_, above, action.text, blue);
        m.start += len + 1;
        m.end += len + 1;
        m.lineStart += len + 1;
        m.next += len + 1;
        break;
      }
      case kActionInsertLineBelow2: {
        const long lineEnd = a_.LineEnd(m.start);
        if (lineEnd == a_.Size()) return true;  // skipped: the last line
        const long belowEnd = a_.LineEnd(lineEnd + 1);
        if (belowEnd == a_.Size()) {
          // The last line but one: the new line goes after the last line.
          AppendLine(a_, action.text, blue | kInsertedByRow);
        } else {
          InsertLineAt(a_, belowEnd + 1, action.text, blue | kInsertedByRow);
        }
        inserted_ = true;
        break;
      }
      case kActionDeleteLine: {
        const long lineEnd = a_.LineEnd(m.start);
        if (lineEnd < a_.Size()) {
          a_.Erase(m.lineStart, lineEnd + 1 - m.lineStart);
          m.next = std::max(m.lineStart - 1, 0L);
        } else if (m.lineStart > 0) {
          a_.Erase(m.lineStart - 1, lineEnd - m.lineStart + 1);
        } else {
          a_.Erase(0, lineEnd);
        }
        ++result_.otherChanges;
        return false;
      }
      case kActionDeletePrevLine: {
        if (m.lineStart == 0) return true;  // skipped: no line before
        const long above = a_.LineStart(m.lineStart - 1);
        const long removed = m.lineStart - above;
        a_.Erase(above, removed);
        // The next start keeps its place in the text that stays.
        m.start -= removed;
        m.end -= removed;
        m.lineStart -= removed;
        m.next -= removed;
        ++result_.otherChanges;
        return false;
      }
      case kActionDeleteNextLine: {
        const long lineEnd = a_.LineEnd(m.start);
        if (lineEnd == a_.Size()) return true;  // skipped: the last line
        const long belowEnd = a_.LineEnd(lineEnd + 1);
        if (belowEnd == a_.Size()) {
          a_.Erase(lineEnd, belowEnd - lineEnd);
        } else {
          a_.Erase(lineEnd + 1, belowEnd + 1 - (lineEnd + 1));
        }
        ++result_.otherChanges;
        return false;
      }
      default:
        return true;  // an unknown kind does nothing
    }
    ++result_.otherChanges;
    return true;
  }

  GapText& a_;
  ActionListResult& result_;
  const ActionRow& row_;
  bool wholeMatch_;
  bool inserted_ = false;
};

std::vector<StyleRun> RunsOf(const std::vector<std::uint8_t>& styles) {
  std::vector<StyleRun> runs;
  const long size = static_cast<long>(styles.size());
  for (long i = 0; i < size;) {
    const std::uint8_t colour = styles[static_cast<std::size_t>(i)] & kColourBits;
    long j = i + 1;
    while (j < size && (styles[static_cast<std::size_t>(j)] & kColourBits) == colour) ++j;
    if (colour != 0) runs.push_back({i, j - i, static_cast<RunStyle>(colour)});
    i = j;
  }
  return runs;
}

// Runs one row; `beforeStyles` empty: the matches of the text before are not marked.
void RunRow(const ActionRow& row, const BeforeText& before, std::vector<std::uint8_t>& beforeStyles,
            GapText& after, ActionListResult& result) {
  if (row.findText.empty() || row.condition < 0 || row.condition >= kConditionCount) return;
  const RowSearch search(row);
  if (!search.CanFind()) return;

  // 1. The matches of the text before, for the conditions that look at the last one.
  int count = 0;
  if (row.condition == kConditionLast || row.condition == kConditionAllButLast) {
    for (long from = 0;;) {
      const Found f = before.Find(search, from);
      if (!f.ok()) break;
      ++count;
      from = f.offset + f.length + 1;
    }
  }

  // 2. The accepted matches marked in the text before.
  const bool mark = MarksMatches(row) && !beforeStyles.empty();
  int number = 0;
  for (long from = 0; mark;) {
    const Found f = before.Find(search, from);
    if (!f.ok()) break;
    ++number;
    if (Accepts(row.condition, number, count)) {
      std::fill_n(beforeStyles.begin() + f.offset, f.length, Bits(RunStyle::kRed));
    }
    if (row.condition == kConditionFirst) break;  // no later match is acted on
    from = f.offset + f.length + 1;
  }

  // 3. The actions in the text after.
  RowRunner runner(after, result, row, search.WholeMatch());
  number = 0;
  long lastEnd = -1;  // where the previous match (or what replaced it) ended
  for (long next = 0;;) {
    const long searchStart = next;
    const Found f = FindIn(after, search, next);
    if (!f.ok()) break;
    const long end = f.offset + f.length;
    // Passed over, not numbered: a match inside text this row inserted, and an empty match
    // right where the previous one ended (after "x*" replaced by "y" the search would
    // otherwise insert before the same character for ever).
    if ((f.offset < after.Size() && (after.StyleAt(f.offset) & kInsertedByRow) != 0) ||
        (f.length == 0 && f.offset == lastEnd)) {
      next = end + 1;
      continue;
    }
    ++number;
    if (row.condition == kConditionFirst && number > 1) break;  // no later match is acted on
    if (!Accepts(row.condition, number, count)) {
      next = end + 1;
      lastEnd = end;
      continue;
    }
    MatchState m{f.offset, end, after.LineStart(f.offset), end + 1};
    const long sizeBefore = after.Size();
    runner.Run(m);
    next = m.next;
    // Text this row inserted right after the match belongs to the same place: an empty match
    // behind it would act on that place again (and again, without end).
    lastEnd = m.end;
    while (lastEnd < after.Size() && (after.StyleAt(lastEnd) & kInsertedByRow) != 0) ++lastEnd;
    // No progress: the search would find the same place again. A match whose actions made
    // the text shorter is progress (a run of deleted lines ends as the text runs out).
    if (next <= searchStart && after.Size() >= sizeBefore) {
      result.regexError = true;
      result.errorFindText = row.findText;
      break;
    }
  }
  if (runner.insertedByRow()) after.ClearStyleBits(kInsertedByRow);
}

void MarkJapanese(GapText& after, ActionListResult& result) {
  ActionRow japanese;
  japanese.findText = kJapanesePattern;
  japanese.regex = 1;
  japanese.matchCase = 1;
  const RowSearch search(japanese);
  for (long next = 0;;) {
    const Found f = FindIn(after, search, next);
    if (!f.ok() || f.length == 0) break;
    after.SetStyle(f.offset, f.length, Bits(RunStyle::kGreen), kColourBits);
    result.japanese = true;
    next = f.offset + f.length;
  }
}

// Whether a row marks the text it inserts after a match (kinds 3, 5 and 7), which needs the
// style bytes even when no one sees the colours.
bool MarksInsertedText(const std::vector<ActionRow>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const ActionRow& row) {
    return std::any_of(row.actions.begin(), row.actions.end(), [](const ReplaceAction& a) {
      return a.kind == kActionInsertLineEnd || a.kind == kActionInsertLineBelow ||
             a.kind == kActionInsertLineBelow2;
    });
  });
}

// Runs the rows over `text` in `after` (its storage reused); the result's text is left empty.
void RunRows(std::wstring_view text, const std::vector<ActionRow>& rows, bool checkJapanese,
             bool runs, GapText& after, ActionListResult& result) {
  const BeforeText before(text);
  std::vector<std::uint8_t> beforeStyles(runs ? text.size() : 0, 0);
  after.Assign(text, runs || MarksInsertedText(rows));
  for (const ActionRow& row : rows) RunRow(row, before, beforeStyles, after, result);
  if (checkJapanese) MarkJapanese(after, result);
  if (runs) {
    result.beforeRuns = RunsOf(beforeStyles);
    result.afterRuns = RunsOf(after.Styles());
  }
}

}  // namespace

std::uint32_t RunStyleColor(RunStyle style) {
  switch (style) {
    case RunStyle::kRed: return 0x0000FF;
    case RunStyle::kBlue: return 0xFF0000;
    case RunStyle::kGreen: return 0x00E400;
  }
  return 0;
}

ActionListResult ApplyActionList(std::wstring_view text, const std::vector<ActionRow>& rows,
                                 bool checkJapanese, bool runs) {
  ActionListResult result;
  GapText after;
  RunRows(text, rows, checkJapanese, runs, after, result);
  result.text = after.View();
  return result;
}

ActionListResult ActionListRunner::Run(std::wstring_view text, const std::vector<ActionRow>& rows,
                                       bool checkJapanese) {
  ActionListResult result;
  RunRows(text, rows, checkJapanese, false, after_, result);
  text_ = after_.View();
  return result;
}

std::wstring ChangesLabel(const ActionListResult& result) {
  if (result.changes > 0) return qorm::string::FormatText(L"%d箇所の変更があります", result.changes);
  return result.otherChanges > 0 ? std::wstring() : std::wstring(L"変更はありません");
}

std::wstring OtherChangesLabel(const ActionListResult& result) {
  if (result.otherChanges == 0) return {};
  return qorm::string::FormatText(L"%d箇所のその他の変更があります", result.otherChanges);
}

std::wstring RegexErrorMessage(const std::wstring& findText) {
  return qorm::string::FormatText(
      L"正規表現の指定に問題があります。\n実行後の結果は意図したものとは違う可能性がありますのでご注意下さい。\n\n%s",
      findText);
}

std::wstring JapaneseLeftMessage() {
  return L"実行後の結果には日本語文字が残っています。\nご注意下さい。";
}

}  // namespace robot_editor
