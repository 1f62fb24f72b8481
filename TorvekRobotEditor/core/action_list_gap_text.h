// A text with one style byte per character in a gap buffer, for engines that edit near a
// position moving forward through a big text: an edit costs the distance the gap moves,
// not the length of the text. One buffer can take text after text (a batch of files): its
// storage is kept, and a text without styles keeps no style bytes at all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace robot_editor {

class GapText {
 public:
  GapText() = default;
  // The text with every style byte 0.
  explicit GapText(std::wstring_view text);

  // Replaces the whole text, reusing the storage. With `styles` every style byte is 0;
  // without, no style is kept: StyleAt() is 0, the styles given to Insert() and SetStyle()
  // are dropped and Styles() gives a 0 for each character.
  void Assign(std::wstring_view text, bool styles);

  long Size() const { return static_cast<long>(chars_.size() - (gap_end_ - gap_start_)); }
  // The number of characters of the text that share the low ten bits of their code with `c`:
  // 0 when `c` is not in the text, and a guide to which character of a needle is rarest.
  std::uint32_t CountLike(wchar_t c) const { return counts_[Bucket(c)]; }
  wchar_t At(long pos) const { return chars_[Physical(pos)]; }
  std::uint8_t StyleAt(long pos) const { return styled_ ? styles_[Physical(pos)] : 0; }

  // Inserts `text` before `pos` (0 to Size()), each character with `style`.
  void Insert(long pos, std::wstring_view text, std::uint8_t style);
  // Removes [pos, pos + count); the range must lie inside the text.
  void Erase(long pos, long count);
  // ORs `bits` into the style of [pos, pos + count), after clearing `clear` there.
  void SetStyle(long pos, long count, std::uint8_t bits, std::uint8_t clear);
  // Clears `bits` in the style of every character.
  void ClearStyleBits(std::uint8_t bits);

  // The position of the first `needle` (not empty) at or after `from`, or -1; the gap stays.
  // The search looks for needle[anchor] first: the needle's rarest character makes it fast.
  long Find(std::wstring_view needle, long from, std::size_t anchor = 0) const;
  // The characters [pos, pos + count) as one block, valid until the next change; the gap
  // moves (to `pos`) only when the range spans it.
  const wchar_t* Span(long pos, long count);

  // Moves the gap to `pos` and returns the characters [pos, Size()) as one block, valid
  // until the next change; TailNewlines() is then the number of '\n' in that block.
  const wchar_t* Tail(long pos);
  long TailNewlines() const;

  // The start of the line holding `pos` (the position after the '\n' before it, or 0), and
  // its end (the position of the '\n' that ends it, or Size()).
  long LineStart(long pos) const;
  long LineEnd(long pos) const;

  std::wstring Substr(long pos, long count) const;
  std::wstring Text() const { return Substr(0, Size()); }
  // The whole text in place (the gap moved to its end), valid until the next change.
  std::wstring_view View();
  // The style bytes of the whole text, in order.
  std::vector<std::uint8_t> Styles() const;

 private:
  std::size_t Physical(long pos) const {
    const auto p = static_cast<std::size_t>(pos);
    return p < gap_start_ ? p : p + (gap_end_ - gap_start_);
  }
  static std::size_t Bucket(wchar_t c) { return static_cast<std::size_t>(c) & 1023; }
  void MoveGap(std::size_t pos);
  void Reserve(std::size_t count);

  std::vector<wchar_t> chars_;
  std::vector<std::uint8_t> styles_;  // as long as chars_ when styled_, else empty
  bool styled_ = true;
  std::array<std::uint32_t, 1024> counts_{};  // characters of the text, by Bucket()
  std::size_t gap_start_ = 0;
  std::size_t gap_end_ = 0;
  // '\n' after the gap; -1 until a search asks for it (then kept up to date as the gap
  // moves), so an engine that never asks pays nothing for it.
  mutable long tail_newlines_ = -1;
};

}  // namespace robot_editor
