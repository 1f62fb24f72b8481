/*
 * Decodes DXF text bytes into wide text and maps DXF colours and line type names to those of the
 * viewer. TextDecoder::Configure chooses between UTF-8 and a code page and opens the iconv
 * converter that later calls share, so it has to run before text in a drawing's own encoding is
 * decoded. SingleLine and MultiLine first widen the bytes through ToWide, then resolve the codes
 * in the wide text, both using Escape for the codes they have in common, and finally blank control
 * characters. The colour and line type functions keep no state.
 */
#include "Lumivane/scene/formats/dxf_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "libQorm/string/code_page.h"

namespace torveklib::cadcam::dxf {
namespace {

constexpr wchar_t kReplacement = 0xFFFD;
// iconv_open reports failure with this value, not with a null pointer.
const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

// The standard AutoCAD colour index table, index 0-255, as 0xRRGGBB.
constexpr std::uint32_t kAciRgb[256] = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF,
    0x808080, 0xC0C0C0, 0xFF0000, 0xFF7F7F, 0xA50000, 0xA55252, 0x7F0000, 0x7F3F3F,
    0x4C0000, 0x4C2626, 0x260000, 0x261313, 0xFF3F00, 0xFF9F7F, 0xA52900, 0xA56752,
    0x7F1F00, 0x7F4F3F, 0x4C1300, 0x4C2F26, 0x260900, 0x261713, 0xFF7F00, 0xFFBF7F,
    0xA55200, 0xA57C52, 0x7F3F00, 0x7F5F3F, 0x4C2600, 0x4C3926, 0x261300, 0x261C13,
    0xFFBF00, 0xFFDF7F, 0xA57C00, 0xA59152, 0x7F5F00, 0x7F6F3F, 0x4C3900, 0x4C4226,
    0x261C00, 0x262113, 0xFFFF00, 0xFFFF7F, 0xA5A500, 0xA5A552, 0x7F7F00, 0x7F7F3F,
    0x4C4C00, 0x4C4C26, 0x262600, 0x262613, 0xBFFF00, 0xDFFF7F, 0x7CA500, 0x91A552,
    0x5F7F00, 0x6F7F3F, 0x394C00, 0x424C26, 0x1C2600, 0x212613, 0x7FFF00, 0xBFFF7F,
    0x52A500, 0x7CA552, 0x3F7F00, 0x5F7F3F, 0x264C00, 0x394C26, 0x132600, 0x1C2613,
    0x3FFF00, 0x9FFF7F, 0x29A500, 0x67A552, 0x1F7F00, 0x4F7F3F, 0x134C00, 0x2F4C26,
    0x092600, 0x172613, 0x00FF00, 0x7FFF7F, 0x00A500, 0x52A552, 0x007F00, 0x3F7F3F,
    0x004C00, 0x264C26, 0x002600, 0x132613, 0x00FF3F, 0x7FFF9F, 0x00A529, 0x52A567,
    0x007F1F, 0x3F7F4F, 0x004C13, 0x264C2F, 0x002609, 0x135817, 0x00FF7F, 0x7FFFBF,
    0x00A552, 0x52A57C, 0x007F3F, 0x3F7F5F, 0x004C26, 0x264C39, 0x002613, 0x13581C,
    0x00FFBF, 0x7FFFDF, 0x00A57C, 0x52A591, 0x007F5F, 0x3F7F6F, 0x004C39, 0x264C42,
    0x00261C, 0x135858, 0x00FFFF, 0x7FFFFF, 0x00A5A5, 0x52A5A5, 0x007F7F, 0x3F7F7F,
    0x004C4C, 0x264C4C, 0x002626, 0x135858, 0x00BFFF, 0x7FDFFF, 0x007CA5, 0x5291A5,
    0x005F7F, 0x3F6F7F, 0x00394C, 0x26427E, 0x001C26, 0x135858, 0x007FFF, 0x7FBFFF,
    0x0052A5, 0x527CA5, 0x003F7F, 0x3F5F7F, 0x00264C, 0x26397E, 0x001326, 0x131C58,
    0x003FFF, 0x7F9FFF, 0x0029A5, 0x5267A5, 0x001F7F, 0x3F4F7F, 0x00134C, 0x262F7E,
    0x000926, 0x131758, 0x0000FF, 0x7F7FFF, 0x0000A5, 0x5252A5, 0x00007F, 0x3F3F7F,
    0x00004C, 0x26267E, 0x000026, 0x131358, 0x3F00FF, 0x9F7FFF, 0x2900A5, 0x6752A5,
    0x1F007F, 0x4F3F7F, 0x13004C, 0x2F267E, 0x090026, 0x171358, 0x7F00FF, 0xBF7FFF,
    0x5200A5, 0x7C52A5, 0x3F007F, 0x5F3F7F, 0x26004C, 0x39267E, 0x130026, 0x1C1358,
    0xBF00FF, 0xDF7FFF, 0x7C00A5, 0x9152A5, 0x5F007F, 0x6F3F7F, 0x39004C, 0x42264C,
    0x1C0026, 0x581358, 0xFF00FF, 0xFF7FFF, 0xA500A5, 0xA552A5, 0x7F007F, 0x7F3F7F,
    0x4C004C, 0x4C264C, 0x260026, 0x581358, 0xFF00BF, 0xFF7FDF, 0xA5007C, 0xA55291,
    0x7F005F, 0x7F3F6F, 0x4C0039, 0x4C2642, 0x26001C, 0x581358, 0xFF007F, 0xFF7FBF,
    0xA50052, 0xA5527C, 0x7F003F, 0x7F3F5F, 0x4C0026, 0x4C2639, 0x260013, 0x58131C,
    0xFF003F, 0xFF7F9F, 0xA50029, 0xA55267, 0x7F001F, 0x7F3F4F, 0x4C0013, 0x4C262F,
    0x260009, 0x581317, 0x000000, 0x656565, 0x666666, 0x999999, 0xCCCCCC, 0xFFFFFF,
};

// The viewer's colours 0-14: black, blue, red, magenta, green, cyan, yellow, white, navy,
// maroon, purple, dark green, teal, olive, grey.
constexpr std::uint32_t kViewerRgb[15] = {0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00,
                                          0x00FFFF, 0xFFFF00, 0xFFFFFF, 0x000080, 0x800000,
                                          0x800080, 0x008000, 0x008080, 0x808000, 0x808080};

// Changes ASCII letters alone and does not depend on the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

int HexDigit(wchar_t c) {
  if (c >= L'0' && c <= L'9') return c - L'0';
  if (c >= L'a' && c <= L'f') return c - L'a' + 10;
  if (c >= L'A' && c <= L'F') return c - L'A' + 10;
  return -1;
}

// The value of `count` hex digits at text[i]; -1 when they are not all there.
long Hex(std::wstring_view text, std::size_t i, std::size_t count) {
  // Refuses a code cut off by the end of the text, so that the loop does not read past it.
  if (i + count > text.size()) return -1;
  long v = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const int d = HexDigit(text[i + k]);
    if (d < 0) return -1;
    v = v * 16 + d;
  }
  return v;
}

wchar_t LowerW(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Bytes in `cd`'s code page to wide text, U+FFFD for what does not decode.
std::wstring Decode(iconv_t cd, std::string_view bytes) {
  std::wstring out;
  if (cd == kNoIconv) {
    // Without a converter ASCII still comes through, and each other byte becomes one U+FFFD.
    for (unsigned char c : bytes) out.push_back(c < 0x80 ? c : kReplacement);
    return out;
  }
  // Returns the converter to its initial state, as an earlier text may have left it in the middle
  // of a shift sequence.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  out.resize(bytes.size() + 1);
  char* in = const_cast<char*>(bytes.data());
  std::size_t in_left = bytes.size();
  std::size_t used = 0;
  while (in_left > 0) {
    // Computed anew in each round because growing `out` may move its buffer.
    char* out_ptr = reinterpret_cast<char*>(out.data() + used);
    std::size_t out_left = (out.size() - used) * sizeof(wchar_t);
    const std::size_t r = iconv(cd, &in, &in_left, &out_ptr, &out_left);
    used = out.size() - out_left / sizeof(wchar_t);
    if (r != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) {
      // iconv has already advanced `in` past what it converted, so the next round goes on from
      // there with more room.
      out.resize(out.size() * 2 + 16);
    } else if (errno == EILSEQ || errno == EINVAL) {
      // An invalid sequence, or one cut off by the end, costs one byte: U+FFFD is written, the
      // byte is skipped and decoding resumes after it. In CP932, "A" followed by a lone lead byte
      // 0x81 gives "A" and U+FFFD.
      if (used == out.size()) out.resize(out.size() * 2 + 16);
      out[used++] = kReplacement;
      ++in;
      --in_left;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    } else {
      break;
    }
  }
  out.resize(used);
  return out;
}

// Replaces in place, so the text keeps its length.
void BlankControls(std::wstring& text) {
  for (wchar_t& c : text) {
    if (c < 0x20 || c == 0x7F) c = L' ';
  }
}

}  // namespace

TextDecoder::~TextDecoder() {
  if (cd_ != kNoIconv) iconv_close(cd_);
}

// May be called again: the previous converter is closed before a new one is opened. "AC1015" sorts
// below "AC1021" and selects the code page, "AC1032" selects UTF-8. A version text of another
// length, an empty one included, also means the code page.
void TextDecoder::Configure(std::string_view acad_version, std::string_view dwg_code_page) {
  // AC1021 (2007) and later keep text in UTF-8; the version texts compare as strings.
  utf8_ = acad_version.size() == 6 && acad_version.starts_with("AC") && acad_version >= "AC1021";
  code_page_ = CodePageName(dwg_code_page);
  if (cd_ != kNoIconv) iconv_close(cd_);
  cd_ = kNoIconv;
  if (!code_page_.empty()) cd_ = iconv_open("WCHAR_T", code_page_.c_str());
  // Reached when the name is unknown or iconv does not support it. If the ANSI code page cannot be
  // opened either, cd_ stays kNoIconv and Decode handles that case.
  if (cd_ == kNoIconv) {
    code_page_ = qorm::string::AnsiCodePage();
    cd_ = iconv_open("WCHAR_T", code_page_.c_str());
  }
}

std::wstring TextDecoder::ToWide(std::string_view raw) {
  bool ascii = true;
  // Read as unsigned char, since a plain char may be signed and would then never reach 0x80.
  for (unsigned char c : raw) {
    if (c >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return std::wstring(raw.begin(), raw.end());
  if (utf8_) return qorm::string::Utf8ToWide(raw);
  return Decode(cd_, raw);
}

// Decodes the value of an \M+ code, high byte first, in the code page its digit n selects.
// \M+182A0 arrives as n = 1 and 0x82A0 and gives U+3042 from CP932. It opens a converter of its
// own and leaves cd_ alone.
wchar_t TextDecoder::MultiByteCode(int n, unsigned value) {
  static constexpr const char* kPages[] = {"CP932", "CP950", "CP949", "JOHAB", "CP936"};
  if (n < 1 || n > 5) return kReplacement;
  const char bytes[2] = {static_cast<char>(value >> 8), static_cast<char>(value & 0xFF)};
  const iconv_t cd = iconv_open("WCHAR_T", kPages[n - 1]);
  if (cd == kNoIconv) return kReplacement;
  const std::wstring w = Decode(cd, std::string_view(bytes, 2));
  iconv_close(cd);
  // The two bytes must form one character. A value such as 0x0041 decodes to two and yields
  // U+FFFD.
  return w.size() == 1 ? w[0] : kReplacement;
}

// Resolves one code at text[i], appends its result to `out` and returns the number of characters
// used. A return of 0 means that no code starts here and `out` is unchanged; the caller must then
// copy the character itself, or its loop would not advance.
std::size_t TextDecoder::Escape(std::wstring_view text, std::size_t i, std::wstring& out) {
  const wchar_t c = text[i];
  const std::size_t rest = text.size() - i;
  // The backslash, the letter, the plus sign and four hex digits make 7 characters; \U+00B0 gives
  // the degree sign. With a bad digit the text is left as it stands.
  if (c == L'\\' && rest >= 7 && (text[i + 1] == L'U' || text[i + 1] == L'u') &&
      text[i + 2] == L'+') {
    const long v = Hex(text, i + 3, 4);
    if (v >= 0) {
      out.push_back(static_cast<wchar_t>(v));
      return 7;
    }
  }
  if (c == L'\\' && rest >= 8 && (text[i + 1] == L'M' || text[i + 1] == L'm') &&
      text[i + 2] == L'+' && text[i + 3] >= L'1' && text[i + 3] <= L'5') {
    const long v = Hex(text, i + 4, 4);
    if (v >= 0) {
      out.push_back(MultiByteCode(text[i + 3] - L'0', static_cast<unsigned>(v)));
      return 8;
    }
  }
  // "^ " stands for the caret itself and "^J" becomes a blank, while "^a" keeps both characters. A
  // caret at the end of the text falls through and is copied by the caller.
  if (c == L'^' && rest >= 2) {
    const wchar_t next = text[i + 1];
    if (next == L' ') {
      out.push_back(L'^');
    } else if (next >= 0x40 && next <= 0x5F) {
      out.push_back(L' ');  // a control character, shown as a blank
    } else {
      out.push_back(L'^');
      out.push_back(next);
    }
    return 2;
  }
  if (c == L'%' && rest >= 3 && text[i + 1] == L'%') {
    switch (LowerW(text[i + 2])) {
      case L'd':
        out.push_back(L'\u00B0');
        return 3;
      case L'p':
        out.push_back(L'\u00B1');
        return 3;
      case L'c':
        out.push_back(L'\u03C6');
        return 3;
      case L'%':
        out.push_back(L'%');
        return 3;
      case L'k':
      case L'o':
      case L'u':
        return 3;  // strike-through, overline and underline toggles: not drawn
      // An unknown letter leads to the return of 0, so "%%x" stays in the text as written.
      default:
        break;
    }
  }
  return 0;
}

std::wstring TextDecoder::SingleLine(std::string_view raw) {
  const std::wstring text = ToWide(raw);
  std::wstring out;
  out.reserve(text.size());
  // No increment here: the body advances by the length of a code or by one character.
  // "%%c20%%p0.1" becomes "φ20±0.1".
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t used = Escape(text, i, out);
    if (used > 0) {
      i += used;
    } else {
      out.push_back(text[i++]);
    }
  }
  // Done last, because a \U+ code can itself produce a control character.
  BlankControls(out);
  return out;
}

// Splits formatted text into lines and drops the formatting: "{\H2.5;AB}\P%%d" gives "AB" and "°".
// The result holds at least one line, which is empty for empty input.
std::vector<std::wstring> TextDecoder::MultiLine(std::string_view raw) {
  const std::wstring text = ToWide(raw);
  std::vector<std::wstring> lines(1);
  // Skips a code's argument up to and including its ';' (or to the end).
  auto skip_argument = [&](std::size_t i) {
    const std::size_t semicolon = text.find(L';', i);
    // An argument without a ';' swallows the rest of the text.
    return semicolon == std::wstring::npos ? text.size() : semicolon + 1;
  };
  for (std::size_t i = 0; i < text.size();) {
    // Fetched again for each step, since adding a line may move the others and leave an older
    // reference dangling.
    std::wstring& line = lines.back();
    const wchar_t c = text[i];
    // Bare braces just group formatting. The escaped forms \{ and \} do not get here, because the
    // switch below consumes them as pairs.
    if (c == L'{' || c == L'}') {
      ++i;
      continue;
    }
    // A backslash at the very end has no code letter and is copied like any other character.
    if (c != L'\\' || i + 1 >= text.size()) {
      const std::size_t used = Escape(text, i, line);
      if (used > 0) {
        i += used;
      } else {
        line.push_back(c);
        ++i;
      }
      continue;
    }
    const wchar_t code = text[i + 1];
    // Upper and lower case matter: \P starts a new line, whereas \p has an argument to skip.
    switch (code) {
      case L'P':
        lines.emplace_back();
        i += 2;
        break;
      case L'~':
        line.push_back(L' ');
        i += 2;
        break;
      case L'\\':
      case L'{':
      case L'}':
        line.push_back(code);
        i += 2;
        break;
      case L'S': {
        // A stacked fraction keeps its numerator, separator (^, / or #) and denominator.
        const std::size_t end = skip_argument(i + 2);
        // Leaves out the closing ';' when there is one: "\S1/2;" adds "1/2" to the line.
        const std::size_t stop = end > i + 2 && text[end - 1] == L';' ? end - 1 : end;
        for (std::size_t k = i + 2; k < stop; ++k) {
          // A backslash inside the fraction is dropped and the character after it is kept.
          if (text[k] == L'\\' && k + 1 < stop) ++k;
          line.push_back(text[k]);
        }
        i = end;
        break;
      }
      case L'A':
      case L'C':
      case L'c':
      case L'F':
      case L'f':
      case L'H':
      case L'Q':
      case L'T':
      case L'W':
      case L'p':
        i = skip_argument(i + 2);  // alignment, colour, font, height, slant, spacing, width
        break;
      case L'L':
      case L'l':
      case L'O':
      case L'o':
      case L'K':
      case L'k':
      case L'N':
      case L'X':
        i += 2;  // underline, overline, strike-through, column and wrap toggles
        break;
      default: {
        // \U+ and \M+ codes arrive here, as the cases above do not list their letters.
        const std::size_t used = Escape(text, i, line);
        if (used > 0) {
          i += used;
        } else {
          line.push_back(code);  // an unknown code stands for its letter
          i += 2;
        }
        break;
      }
    }
  }
  for (std::wstring& line : lines) BlankControls(line);
  return lines;
}

// Gives the iconv name of a DXF code page, or an empty text when it is unknown, on which Configure
// falls back. Case and trailing blanks do not count: "ansi_932 " gives "CP932", "DOS850" gives
// "CP850" and "ISO8859-1" gives "ISO-8859-1".
std::string CodePageName(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = Upper(c);
  while (!upper.empty() && (upper.back() == ' ' || upper.back() == '\t')) upper.pop_back();
  auto digits_after = [&](std::string_view prefix) -> std::string {
    if (!std::string_view(upper).starts_with(prefix)) return {};
    const std::string rest = upper.substr(prefix.size());
    // The rest must be digits alone, so "ANSI_" and "ANSI_12x" count as unknown.
    if (rest.empty() || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return {};
    return rest;
  };
  if (std::string n = digits_after("ANSI_"); !n.empty()) return "CP" + n;
  if (std::string n = digits_after("DOS"); !n.empty()) return "CP" + n;
  if (std::string n = digits_after("ISO8859-"); !n.empty()) return "ISO-8859-" + n;
  if (upper == "BIG5") return "CP950";
  if (upper == "GB2312") return "CP936";
  if (upper == "JOHAB") return "JOHAB";
  if (upper == "KSC5601") return "CP949";
  return {};
}

std::uint32_t AciToRgb(int aci) {
  // Index 0 and anything outside the table become white.
  if (aci < 1 || aci > 255) return 0xFFFFFF;
  return kAciRgb[aci];
}

// Picks the smallest sum of squared channel differences; on a tie the lower index wins. 0xC0C0C0
// is 3 × 63² = 11907 from white and 3 × 64² = 12288 from grey, so it becomes 7.
int NearestViewerColour(std::uint32_t rgb) {
  const int r = static_cast<int>((rgb >> 16) & 0xFF), g = static_cast<int>((rgb >> 8) & 0xFF),
            b = static_cast<int>(rgb & 0xFF);
  int best = 0;
  // A negative distance marks that no colour has been compared yet.
  long best_distance = -1;
  for (int i = 0; i < 15; ++i) {
    const int dr = r - static_cast<int>((kViewerRgb[i] >> 16) & 0xFF);
    const int dg = g - static_cast<int>((kViewerRgb[i] >> 8) & 0xFF);
    const int db = b - static_cast<int>(kViewerRgb[i] & 0xFF);
    const long d = static_cast<long>(dr) * dr + static_cast<long>(dg) * dg + static_cast<long>(db) * db;
    if (best_distance < 0 || d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

// Compares whole names without regard to case, so "dashed" gives 2 but "DASHED2" gives 1, like any
// unlisted name.
int ViewerLineType(std::string_view name) {
  if (EqualNoCase(name, "DASHED") || EqualNoCase(name, "HIDDEN")) return 2;
  if (EqualNoCase(name, "DOT")) return 3;
  if (EqualNoCase(name, "CENTER") || EqualNoCase(name, "DASHDOT")) return 4;
  if (EqualNoCase(name, "PHANTOM") || EqualNoCase(name, "DIVIDE")) return 5;
  return 1;
}

}  // namespace torveklib::cadcam::dxf
