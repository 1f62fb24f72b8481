// Text pieces shared by the robot program readers: lines of a program's bytes, position names,
// value lists, directions. Most helpers come for both kinds of line a reader is handed: plain
// ASCII lines as the file's own bytes (std::string_view) and other lines decoded
// (std::wstring_view).
#pragma once

#include <Eigen/Core>
#include <array>
#include <bitset>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

#include "Lumivane/scene/drawable_number.h"
#include "Lumivane/scene/formats/robot_program_files.h"
#include "libQorm/math/point3.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane::robot_text {

// ---- Lines ----------------------------------------------------------------------------

// How the lines of a program's bytes decode: the legacy code page unless a byte-order mark
// at the start says UTF-8 or UTF-16LE.
enum class LineCoding { kAnsi, kUtf8 };

using qorm::string::IsAsciiBytes;

// The line's bytes decoded (legacy code page or UTF-8); undecodable bytes become U+FFFD.
std::wstring DecodeLineBytes(std::string_view bytes, LineCoding coding);

// The whole text after a UTF-16LE byte-order mark, decoded.
std::wstring DecodeUtf16Text(std::string_view bytes);

// The coding of a program's bytes (legacy code page, or UTF-8 after its byte-order mark) and
// where its text starts. Not for UTF-16LE text (see ForEachLine).
struct TextStart {
  LineCoding coding = LineCoding::kAnsi;
  std::size_t offset = 0;
};
TextStart ProgramTextStart(std::string_view bytes);

// True when the bytes start with a UTF-16LE byte-order mark.
inline bool IsUtf16Text(std::string_view bytes) { return bytes.starts_with("\xFF\xFE"); }

// Calls `visit(line, begin, next)` for each line of `bytes` from the line that starts at
// `from` on: `begin` is the offset of the line's first byte, `next` that of the line after it
// (past the end for the last line). Lines end at LF, a CR before the LF is dropped; text that
// ends with a line end has a last empty line. A line of plain ASCII is handed over as a
// std::string_view of its own bytes; any other line decoded, as a std::wstring_view: in a
// double-byte code page a character's second byte can be an ASCII letter, digit or '\', so
// such a line is never read byte by byte. Stops when `visit` returns false.
template <class Visit>
void ForEachLineFrom(std::string_view bytes, LineCoding coding, std::size_t from, Visit&& visit) {
  std::size_t pos = from;
  if (pos > bytes.size()) return;
  std::wstring decoded;
  for (;;) {
    const void* hit = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
    const bool last = hit == nullptr;
    const std::size_t end =
        last ? bytes.size() : static_cast<std::size_t>(static_cast<const char*>(hit) - bytes.data());
    std::size_t stop = end;
    if (!last && stop > pos && bytes[stop - 1] == '\r') --stop;
    const std::string_view raw = bytes.substr(pos, stop - pos);
    bool go;
    if (IsAsciiBytes(raw)) {
      go = visit(raw, pos, end + 1);
    } else {
      decoded = DecodeLineBytes(raw, coding);
      go = visit(std::wstring_view(decoded), pos, end + 1);
    }
    if (!go || last) return;
    pos = end + 1;
  }
}

// Calls `visit(line)` for each line of a program's bytes in order, split and handed over as
// ForEachLineFrom does them, from the start of the text (after a byte-order mark: UTF-8 text
// is decoded as such, a UTF-16LE text is decoded whole and every line handed over decoded).
// Empty text is one empty line. Stops when `visit` returns false.
template <class Visit>
void ForEachLine(std::string_view bytes, Visit&& visit) {
  if (IsUtf16Text(bytes)) {
    const std::wstring wide = DecodeUtf16Text(bytes.substr(2));
    const std::wstring_view text(wide);
    std::size_t pos = 0;
    for (;;) {
      const std::size_t end = text.find(L'\n', pos);
      const bool last = end == std::wstring_view::npos;
      std::size_t stop = last ? text.size() : end;
      if (!last && stop > pos && text[stop - 1] == L'\r') --stop;
      if (!visit(text.substr(pos, stop - pos)) || last) return;
      pos = end + 1;
    }
  }
  const TextStart start = ProgramTextStart(bytes);
  ForEachLineFrom(bytes, start.coding, start.offset,
                  [&visit](auto line, std::size_t, std::size_t) { return visit(line); });
}

// ---- Characters and views, for either kind of line -------------------------------------

template <class C>
constexpr C FoldAscii(C c) {
  return c >= C('a') && c <= C('z') ? static_cast<C>(c - C('a') + C('A')) : c;
}

template <class C>
constexpr bool IsDigitChar(C c) {
  return c >= C('0') && c <= C('9');
}

// A blank as qorm::string::IsBlank counts it.
template <class C>
constexpr bool IsBlankChar(C c) {
  if constexpr (sizeof(C) == 1) {
    return c == ' ' || (c >= '\t' && c <= '\r');
  } else {
    return qorm::string::IsBlank(c);
  }
}

template <class C>
constexpr bool IsWordChar(C c) {
  return IsDigitChar(c) || (c >= C('A') && c <= C('Z')) || (c >= C('a') && c <= C('z')) ||
         c == C('_');
}

// `text` without blanks at either end (qorm::string::Trim).
template <class C>
std::basic_string_view<C> TrimView(std::basic_string_view<C> text) {
  std::size_t first = 0, last = text.size();
  while (first < last && IsBlankChar(text[first])) ++first;
  while (last > first && IsBlankChar(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// True when `text` starts with the ASCII `prefix`, ASCII letters compared without case.
template <class C>
bool StartsNoCase(std::basic_string_view<C> text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (FoldAscii(text[i]) != static_cast<C>(FoldAscii(prefix[i]))) return false;
  }
  return true;
}

// "^word\b" without case: StartsNoCase, and when the word ends with a word character the
// next character is none.
template <class C>
bool StartsWord(std::basic_string_view<C> text, std::string_view word) {
  if (!StartsNoCase(text, word)) return false;
  if (word.empty() || !IsWordChar(word.back())) return true;
  return text.size() == word.size() || !IsWordChar(text[word.size()]);
}

// The first place of the ASCII `needle` (with case) in `text` from `from` on; npos if none.
template <class C>
std::size_t FindAscii(std::basic_string_view<C> text, std::string_view needle,
                      std::size_t from = 0) {
  if (needle.empty()) return from <= text.size() ? from : std::basic_string_view<C>::npos;
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (text[i] != static_cast<C>(needle[0])) continue;
    std::size_t k = 1;
    while (k < needle.size() && text[i + k] == static_cast<C>(needle[k])) ++k;
    if (k == needle.size()) return i;
  }
  return std::basic_string_view<C>::npos;
}

// qorm::string::GetDelimitedField as a view: the field `index` of `text` cut at the ASCII
// `separator`; the last field runs to the end; empty past the last field.
template <class C>
std::basic_string_view<C> FieldView(std::string_view separator, int index,
                                    std::basic_string_view<C> text) {
  constexpr std::size_t npos = std::basic_string_view<C>::npos;
  if (index < 0) return {};
  std::size_t pos = 0;
  for (int i = 0; i < index; ++i) {
    const std::size_t hit = separator.empty() ? npos : FindAscii(text, separator, pos);
    if (hit == npos) return {};
    pos = hit + separator.size();
  }
  const std::size_t end = separator.empty() ? npos : FindAscii(text, separator, pos);
  return text.substr(pos, end == npos ? npos : end - pos);
}

// qorm::string::ExtractBetween as a view.
template <class C>
std::basic_string_view<C> BetweenView(std::string_view open, std::string_view close, int n,
                                      std::basic_string_view<C> text) {
  constexpr std::size_t npos = std::basic_string_view<C>::npos;
  std::size_t start = FindAscii(text, open);
  for (int i = 0; i < n && start != npos; ++i) start = FindAscii(text, open, start + close.size());
  if (start == npos) return {};
  const std::size_t inner = start + open.size();
  const std::size_t end = FindAscii(text, close, inner);
  if (end == npos) return {};
  return text.substr(inner, end - inner);
}

// True when the text, upper-cased as qorm::string::ToUpper does, equals the upper-case ASCII
// `upper`. An ASCII line compares without a copy.
inline bool UpperEquals(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (FoldAscii(text[i]) != upper[i]) return false;
  }
  return true;
}
bool UpperEquals(std::wstring_view text, std::string_view upper);

// The text as a wide string (an ASCII line widened byte by byte).
inline std::wstring ToWide(std::string_view ascii) { return std::wstring(ascii.begin(), ascii.end()); }
inline std::wstring ToWide(std::wstring_view text) { return std::wstring(text); }

// True when every value is a finite number within the range of the drawing's floats (a
// pose's position and angles both end up in float arrays).
template <std::size_t N>
bool AllFinite(const std::array<double, N>& values) {
  for (double v : values) {
    if (!IsDrawable(v)) return false;
  }
  return true;
}

// ---- Positions and poses ----------------------------------------------------------------

// Length of the "P<digits>" that starts the text ("^P\d+", either case); 0 when the text
// does not start with 'P' and at least one digit.
std::size_t PositionNameLength(std::wstring_view text);
std::size_t PositionNameLength(std::string_view text);

// The number written after the letter of a position name ("P12" or "p12" gives 12); 0 when
// no digit follows.
int PositionNumber(std::wstring_view name);
int PositionNumber(std::string_view name);

// Six numbers of a pose: the fields of `text` split at ',', each read as a number (a missing
// or unreadable field is 0; fields past the sixth are ignored).
std::array<double, 6> CommaValues(std::wstring_view text);
std::array<double, 6> CommaValues(std::string_view text);

// Six numbers of a pose where a comma or a run of blanks and tabs separates values (a comma
// with blanks around it is one separator; two commas in a row still leave an empty field).
std::array<double, 6> BlankOrCommaValues(std::wstring_view text);
std::array<double, 6> BlankOrCommaValues(std::string_view text);

// The position of a pose (its first three values).
qorm::math::Point3 PosePosition(const std::array<double, 6>& pose);

// The tool direction of R = Rz(z)·Ry(y)·Rx(x) for the angles (x, y, z), turned round.
Eigen::Vector3d ReversedZyxToolDirection(const Eigen::Vector3d& xyz);

// The tool direction of Z-Y-Z angles, turned round.
Eigen::Vector3d ReversedZyzToolDirection(const Eigen::Vector3d& zyz);

}  // namespace lumivane::robot_text

// ---- A table keyed by position number -------------------------------------------------------

// Values keyed by a position number (P12, C00012): in fixed blocks indexed by the number while
// numbers stay near the count of entries (the usual dense numbering, no node per entry and no
// copy as the table grows), in a map for the others. A block's slots are left unwritten until
// their number is added, so a block is written once, entry by entry, not zeroed first.
template <class Value>
class NumberTable {
  static_assert(std::is_trivially_destructible_v<Value>, "slots are never destroyed one by one");

 public:
  // The entry of `number`, and whether it was added now (as a default Value).
  std::pair<Value*, bool> TryEmplace(int number) {
    if (Block* block = DenseBlock(number, true)) {
      const std::size_t slot = static_cast<std::size_t>(number) % kBlock;
      const bool added = !block->has[slot];
      if (added) {
        ::new (block->Raw(slot)) Value{};
        block->has[slot] = true;
        ++count_;
      }
      return {block->At(slot), added};
    }
    const auto [it, added] = sparse_.try_emplace(number);
    if (added) ++count_;
    return {&it->second, added};
  }

  Value& operator[](int number) { return *TryEmplace(number).first; }

  const Value* Find(int number) const {
    if (number >= 0 && static_cast<std::size_t>(number) < blocks_.size() * kBlock) {
      const Block& block = *blocks_[static_cast<std::size_t>(number) / kBlock];
      const std::size_t slot = static_cast<std::size_t>(number) % kBlock;
      if (block.has[slot]) return block.At(slot);
    }
    const auto it = sparse_.find(number);
    return it == sparse_.end() ? nullptr : &it->second;
  }

  bool Contains(int number) const { return Find(number) != nullptr; }

 private:
  static constexpr std::size_t kBlock = 4096;
  struct Block {
    alignas(Value) std::byte storage[kBlock * sizeof(Value)];
    std::bitset<kBlock> has;  // the slots written

    void* Raw(std::size_t slot) { return storage + slot * sizeof(Value); }
    Value* At(std::size_t slot) { return std::launder(reinterpret_cast<Value*>(Raw(slot))); }
    const Value* At(std::size_t slot) const {
      return std::launder(reinterpret_cast<const Value*>(storage + slot * sizeof(Value)));
    }
  };

  // The block of a number held in blocks; null for numbers kept in the map.
  Block* DenseBlock(int number, bool grow) {
    if (number < 0 || (!sparse_.empty() && sparse_.contains(number))) return nullptr;
    const std::size_t n = static_cast<std::size_t>(number);
    const std::size_t block = n / kBlock;
    if (block >= blocks_.size()) {
      // Blocks reach as far as twice the entries so far, plus a margin: a sparse numbering
      // (P1, P1000000000) does not make blocks for the gaps.
      if (!grow || n > 2 * count_ + 16 * kBlock) return nullptr;
      // Default-initialised: the slots stay unwritten, only the bits of `has` are cleared.
      while (blocks_.size() <= block) blocks_.push_back(std::make_unique_for_overwrite<Block>());
    }
    return blocks_[block].get();
  }

  std::vector<std::unique_ptr<Block>> blocks_;
  std::map<int, Value> sparse_;
  std::size_t count_ = 0;
};
