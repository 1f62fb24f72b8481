// A text with one style byte per character in a gap buffer, for engines that edit near a
// position moving forward through a big text: an edit costs the distance the gap moves,
// not the length of the text.
#pragma once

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

  long Size() const { return static_cast<long>(chars_.size() - (gap_end_ - gap_start_)); }
  wchar_t At(long pos) const { return chars_[Physical(pos)]; }
  std::uint8_t StyleAt(long pos) const { return styles_[Physical(pos)]; }

  // Inserts `text` before `pos` (0 to Size()), each character with `style`.
  void Insert(long pos, std::wstring_view text, std::uint8_t style);
  // Removes [pos, pos + count); the range must lie inside the text.
  void Erase(long pos, long count);
  // ORs `bits` into the style of [pos, pos + count), after clearing `clear` there.
  void SetStyle(long pos, long count, std::uint8_t bits, std::uint8_t clear);
  // Clears `bits` in the style of every character.
  void ClearStyleBits(std::uint8_t bits);

  // Moves the gap to `pos` and returns the characters [pos, Size()) as one block, valid
  // until the next change; TailNewlines() is then the number of '\n' in that block.
  const wchar_t* Tail(long pos);
  long TailNewlines() const { return tail_newlines_; }

  // The start of the line holding `pos` (the position after the '\n' before it, or 0), and
  // its end (the position of the '\n' that ends it, or Size()).
  long LineStart(long pos) const;
  long LineEnd(long pos) const;

  std::wstring Substr(long pos, long count) const;
  std::wstring Text() const { return Substr(0, Size()); }
  // The style bytes of the whole text, in order.
  std::vector<std::uint8_t> Styles() const;

 private:
  std::size_t Physical(long pos) const {
    const auto p = static_cast<std::size_t>(pos);
    return p < gap_start_ ? p : p + (gap_end_ - gap_start_);
  }
  void MoveGap(std::size_t pos);
  void Reserve(std::size_t count);

  std::vector<wchar_t> chars_;
  std::vector<std::uint8_t> styles_;
  std::size_t gap_start_ = 0;
  std::size_t gap_end_ = 0;
  long tail_newlines_ = 0;  // '\n' after the gap
};

}  // namespace robot_editor
