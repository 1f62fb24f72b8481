/*
 * Trims, maps, splits, joins and replaces wide text without touching the process locale. Case
 * mapping uses one cached locale, and width mapping uses a kana table together with JoinMark.
 * Larger helpers build on smaller ones: thousands separators on Trim, bracket removal on
 * ExtractBetween, integer lists on SplitString. Functions taking a non-const text reference edit
 * it in place and return that same object. Trim returns a view, which is valid only as long as the
 * caller's characters are.
 */
#include "libQorm/string/string_helpers.h"

#include <locale.h>
#include <wctype.h>

#include "libQorm/string/number.h"

namespace qorm::string {
namespace {

// Case mapping over the whole of Unicode, independent of the process locale.
locale_t UnicodeCType() {
  // Created once, on first use, and kept until the process ends. The plain "C" locale steps in
  // when "C.UTF-8" is not installed; the handle is null only if both attempts fail, which MapCase
  // checks for.
  static const locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return loc;
}

// `ascii` maps the ASCII characters (the same as the locale's tables give for them, without
// their look-up: names and keywords are nearly always ASCII); `map` maps the others.
template <class Map>
std::wstring MapCase(std::wstring_view text, wchar_t (*ascii)(wchar_t), Map map) {
  std::wstring out(text);
  locale_t loc = UnicodeCType();
  // Without a locale the copy is returned unmapped, ASCII letters included.
  if (!loc) return out;
  for (wchar_t& c : out) {
    c = c < 0x80 ? ascii(c) : static_cast<wchar_t>(map(static_cast<wint_t>(c), loc));
  }
  return out;
}

wchar_t AsciiUpper(wchar_t c) {
  return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

wchar_t AsciiLower(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

// Full-width katakana for the half-width forms U+FF61-U+FF9F, in order.
constexpr char16_t kFullWidthKana[] =
    u"\u3002\u300C\u300D\u3001\u30FB\u30F2\u30A1\u30A3\u30A5\u30A7\u30A9\u30E3\u30E5\u30E7"
    u"\u30C3\u30FC\u30A2\u30A4\u30A6\u30A8\u30AA\u30AB\u30AD\u30AF\u30B1\u30B3\u30B5\u30B7"
    u"\u30B9\u30BB\u30BD\u30BF\u30C1\u30C4\u30C6\u30C8\u30CA\u30CB\u30CC\u30CD\u30CE\u30CF"
    u"\u30D2\u30D5\u30D8\u30DB\u30DE\u30DF\u30E0\u30E1\u30E2\u30E4\u30E6\u30E8\u30E9\u30EA"
    u"\u30EB\u30EC\u30ED\u30EF\u30F3\u309B\u309C";
// The range holds 63 characters and the literal adds a terminating null, which makes 64. A kana
// too many or too few would shift the look-ups after it, so the build stops instead.
static_assert(sizeof(kFullWidthKana) / sizeof(char16_t) == 0xFF9F - 0xFF61 + 2);

constexpr wchar_t kHalfVoicedMark = 0xFF9E;
constexpr wchar_t kHalfSemiVoicedMark = 0xFF9F;

// The kana joined with a following voiced (dakuten) or semi-voiced (handakuten) mark, or 0.
wchar_t JoinMark(wchar_t kana, wchar_t mark) {
  if (mark == kHalfVoicedMark) {
    if (kana == 0x30A6) return 0x30F4;                                     // u -> vu
    if (kana == 0x30EF) return 0x30F7;                                     // wa -> va
    if (kana == 0x30F2) return 0x30FA;                                     // wo -> vo
    // A voiced kana sits one code after its plain form. Plain forms are odd up to chi (30C1); the
    // small tsu at 30C3 breaks the rhythm, so from 30C4 they are even. From 30CF on they come in
    // threes: ha 30CF, ba 30D0, pa 30D1.
    if ((kana >= 0x30AB && kana <= 0x30C2 && kana % 2 == 1) ||             // ka..chi
        (kana >= 0x30C4 && kana <= 0x30C8 && kana % 2 == 0) ||             // tsu, te, to
        (kana >= 0x30CF && kana <= 0x30DD && (kana - 0x30CF) % 3 == 0)) {  // ha..ho
      return static_cast<wchar_t>(kana + 1);
    }
  } else if (mark == kHalfSemiVoicedMark) {
    if (kana >= 0x30CF && kana <= 0x30DD && (kana - 0x30CF) % 3 == 0) {
      return static_cast<wchar_t>(kana + 2);
    }
  }
  return 0;
}

}  // namespace

std::wstring_view Trim(std::wstring_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  // For a text of blanks only, `first` has reached `last`, so the view is empty.
  return text.substr(first, last - first);
}

std::wstring ToUpper(std::wstring_view text) {
  return MapCase(text, AsciiUpper, towupper_l);
}

std::wstring ToLower(std::wstring_view text) {
  return MapCase(text, AsciiLower, towlower_l);
}

std::wstring ToFullWidth(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (c == L' ') {
      out.push_back(0x3000);
    } else if (c >= 0x21 && c <= 0x7E) {
      // Both ranges run in the same order, so a fixed offset is enough: 'A' (0x41) becomes 0xFF21.
      out.push_back(static_cast<wchar_t>(c - 0x21 + 0xFF01));
    } else if (c >= 0xFF61 && c <= 0xFF9F) {
      wchar_t kana = static_cast<wchar_t>(kFullWidthKana[c - 0xFF61]);
      // Half-width ka (FF76) gives 30AB from the table and, with FF9E after it, joins to 30AC; the
      // mark is then skipped. A mark that cannot join is converted by itself in the next round.
      wchar_t joined = i + 1 < text.size() ? JoinMark(kana, text[i + 1]) : 0;
      if (joined) {
        out.push_back(joined);
        ++i;
      } else {
        out.push_back(kana);
      }
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::wstring RemoveCR(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (wchar_t c : text) {
    if (c != L'\r') out.push_back(c);
  }
  return out;
}

std::wstring ToCrLf(std::wstring_view text) {
  std::wstring out;
  // Leaves room for about one line break per 16 characters; a text with more of them merely
  // reallocates.
  out.reserve(text.size() + text.size() / 16 + 1);
  for (wchar_t c : text) {
    if (c == L'\n') out.push_back(L'\r');
    out.push_back(c);
  }
  return out;
}

std::wstring& TrimTrailingPeriods(std::wstring& text) {
  while (!text.empty() && text.back() == L'.') text.pop_back();
  return text;
}

std::wstring& InsertThousandsSeparators(std::wstring& text) {
  text = std::wstring(Trim(text));
  std::size_t first = !text.empty() && (text[0] == L'+' || text[0] == L'-') ? 1 : 0;
  std::size_t digits = text.size() - first;
  if (digits <= 3) return text;
  std::wstring out = text.substr(0, first);
  for (std::size_t i = 0; i < digits; ++i) {
    // A comma goes where the number of characters still to come is a multiple of three. "-1234567"
    // has seven digits, so commas fall before i = 1 and i = 4, giving "-1,234,567". The test i > 0
    // keeps "123456" from starting with a comma.
    if (i > 0 && (digits - i) % 3 == 0) out.push_back(L',');
    out.push_back(text[first + i]);
  }
  text = std::move(out);
  return text;
}

bool IsNumericCharAt(std::wstring_view text, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= text.size()) return false;
  wchar_t c = text[static_cast<std::size_t>(index)];
  return (c >= L'0' && c <= L'9') || c == L'.';
}

int SplitString(std::wstring_view text, std::wstring_view separator,
                std::vector<std::wstring>& pieces) {
  pieces.clear();
  if (text.empty()) return 0;
  // An empty separator would be found at `pos` again and again without moving it, and the loop
  // below would not end.
  if (separator.empty()) {
    pieces.emplace_back(text);
    return 1;
  }
  std::wstring all(text);
  // The added separator closes the last piece, so the loop needs no extra step for the tail: "a,b"
  // is cut as "a,b,".
  all += separator;
  std::size_t pos = 0;
  for (;;) {
    std::size_t hit = all.find(separator, pos);
    if (hit == std::wstring::npos) break;
    pieces.push_back(all.substr(pos, hit - pos));
    pos = hit + separator.size();
  }
  return static_cast<int>(pieces.size());
}

std::wstring GetDelimitedField(std::wstring_view separator, int index, std::wstring_view text) {
  if (index < 0) return {};
  std::size_t pos = 0;
  for (int i = 0; i < index; ++i) {
    // An empty separator counts as not found, so the whole text is field 0 and higher indexes are
    // empty.
    std::size_t hit = separator.empty() ? std::wstring_view::npos : text.find(separator, pos);
    if (hit == std::wstring_view::npos) return {};
    pos = hit + separator.size();
  }
  std::size_t end = separator.empty() ? std::wstring_view::npos : text.find(separator, pos);
  // `pos` may equal the text's size, as for field 1 of "a,"; substr accepts that and gives an
  // empty field.
  return std::wstring(text.substr(pos, end == std::wstring_view::npos ? text.npos : end - pos));
}

std::wstring ExtractBetween(std::wstring_view open, std::wstring_view close, int n,
                            std::wstring_view text) {
  std::size_t start = text.find(open);
  for (int i = 0; i < n && start != std::wstring_view::npos; ++i) {
    // With "(" and ")" and n = 1, "(a)(b)" is searched again from 1, the next "(" is at 3, and the
    // result is "b".
    start = text.find(open, start + close.size());
  }
  if (start == std::wstring_view::npos) return {};
  std::size_t inner = start + open.size();
  std::size_t end = text.find(close, inner);
  if (end == std::wstring_view::npos) return {};
  return std::wstring(text.substr(inner, end - inner));
}

std::wstring& RemoveParenthesized(std::wstring& text) {
  std::wstring inner = ExtractBetween(L"(", L")", 0, text);
  if (inner.empty()) return text;
  // Only the first bracketed text and exact repeats of it go: "a(x)b(y)c(x)" becomes "ab(y)c".
  const std::wstring whole = L"(" + inner + L")";
  std::wstring out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(whole, pos)) != std::wstring::npos;
       pos = hit + whole.size()) {
    out.append(text, pos, hit - pos);
  }
  out.append(text, pos);
  text = std::move(out);
  return text;
}

int ParseIntList(std::vector<int>& values, std::wstring_view text) {
  values.clear();
  std::vector<std::wstring> fields;
  SplitString(text, L",", fields);
  values.reserve(fields.size());
  // Each field gives one value, so positions are kept: "1,,x" becomes 1, 0, 0.
  for (const std::wstring& field : fields) values.push_back(TextToInt(std::wstring_view(field)));
  return static_cast<int>(values.size());
}

// ParseIntList reads the result back into the same numbers.
std::wstring JoinIntList(const std::vector<int>& values) {
  std::wstring out;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) out += L',';
    out += std::to_wstring(values[i]);
  }
  return out;
}

std::wstring JoinLines(const std::vector<std::wstring>& lines) {
  std::wstring out;
  std::size_t size = 0;
  for (const std::wstring& line : lines) size += line.size() + 1;
  out.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += L'\n';
    out += lines[i];
  }
  return out;
}

std::wstring ReplaceText(std::wstring_view text, std::wstring_view old_text,
                         std::wstring_view new_text) {
  // An empty search text would match at `pos` forever, so it has to be handled before the loop.
  if (old_text.empty()) return std::wstring(text);
  std::wstring out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(old_text, pos)) != std::wstring_view::npos;
       pos = hit + old_text.size()) {
    out.append(text, pos, hit - pos);
    // The search goes on in the source text, not in the output, so replacing "a" by "aa" in "aba"
    // ends with "aabaa".
    out.append(new_text);
  }
  out.append(text, pos);
  return out;
}

}  // namespace qorm::string
