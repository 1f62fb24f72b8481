#include "TorvekRobotEditor/core/action_list_gap_text.h"

#include <algorithm>
#include <cstring>

namespace robot_editor {
namespace {

long CountNewlines(const wchar_t* begin, const wchar_t* end) {
  return static_cast<long>(std::count(begin, end, L'\n'));
}

}  // namespace

GapText::GapText(std::wstring_view text) {
  // A gap of a quarter of the text at its end: most runs never need to grow the buffer.
  const std::size_t room = text.size() / 4 + 256;
  chars_.resize(text.size() + room);
  styles_.assign(text.size() + room, 0);
  std::copy(text.begin(), text.end(), chars_.begin());
  gap_start_ = text.size();
  gap_end_ = chars_.size();
}

void GapText::MoveGap(std::size_t pos) {
  if (pos < gap_start_) {
    const std::size_t count = gap_start_ - pos;
    tail_newlines_ += CountNewlines(chars_.data() + pos, chars_.data() + gap_start_);
    std::memmove(chars_.data() + gap_end_ - count, chars_.data() + pos, count * sizeof(wchar_t));
    std::memmove(styles_.data() + gap_end_ - count, styles_.data() + pos, count);
    gap_start_ -= count;
    gap_end_ -= count;
  } else if (pos > gap_start_) {
    const std::size_t count = pos - gap_start_;
    tail_newlines_ -= CountNewlines(chars_.data() + gap_end_, chars_.data() + gap_end_ + count);
    std::memmove(chars_.data() + gap_start_, chars_.data() + gap_end_, count * sizeof(wchar_t));
    std::memmove(styles_.data() + gap_start_, styles_.data() + gap_end_, count);
    gap_start_ += count;
    gap_end_ += count;
  }
}

void GapText::Reserve(std::size_t count) {
  if (gap_end_ - gap_start_ >= count) return;
  const std::size_t tail = chars_.size() - gap_end_;
  const std::size_t grown = std::max(chars_.size() * 2, chars_.size() + count + 64);
  chars_.resize(grown);
  styles_.resize(grown);
  // The text after the gap moves to the new end.
  std::memmove(chars_.data() + grown - tail, chars_.data() + gap_end_, tail * sizeof(wchar_t));
  std::memmove(styles_.data() + grown - tail, styles_.data() + gap_end_, tail);
  gap_end_ = grown - tail;
}

void GapText::Insert(long pos, std::wstring_view text, std::uint8_t style) {
  if (text.empty()) return;
  MoveGap(static_cast<std::size_t>(pos));
  Reserve(text.size());
  std::copy(text.begin(), text.end(), chars_.begin() + static_cast<std::ptrdiff_t>(gap_start_));
  std::fill_n(styles_.begin() + static_cast<std::ptrdiff_t>(gap_start_), text.size(), style);
  gap_start_ += text.size();
}

void GapText::Erase(long pos, long count) {
  if (count <= 0) return;
  MoveGap(static_cast<std::size_t>(pos));
  const auto n = static_cast<std::size_t>(count);
  tail_newlines_ -= CountNewlines(chars_.data() + gap_end_, chars_.data() + gap_end_ + n);
  gap_end_ += n;
}

void GapText::SetStyle(long pos, long count, std::uint8_t bits, std::uint8_t clear) {
  for (long i = pos; i < pos + count; ++i) {
    std::uint8_t& s = styles_[Physical(i)];
    s = static_cast<std::uint8_t>((s & ~clear) | bits);
  }
}

void GapText::ClearStyleBits(std::uint8_t bits) {
  const auto keep = static_cast<std::uint8_t>(~bits);
  for (std::size_t i = 0; i < gap_start_; ++i) styles_[i] &= keep;
  for (std::size_t i = gap_end_; i < styles_.size(); ++i) styles_[i] &= keep;
}

const wchar_t* GapText::Tail(long pos) {
  MoveGap(static_cast<std::size_t>(pos));
  return chars_.data() + gap_end_;
}

long GapText::LineStart(long pos) const {
  while (pos > 0 && At(pos - 1) != L'\n') --pos;
  return pos;
}

long GapText::LineEnd(long pos) const {
  const long size = Size();
  while (pos < size && At(pos) != L'\n') ++pos;
  return pos;
}

std::wstring GapText::Substr(long pos, long count) const {
  std::wstring out;
  out.reserve(static_cast<std::size_t>(count));
  const auto begin = static_cast<std::size_t>(pos);
  const auto end = begin + static_cast<std::size_t>(count);
  if (begin < gap_start_) {
    out.append(chars_.data() + begin, std::min(end, gap_start_) - begin);
  }
  if (end > gap_start_) {
    const std::size_t from = std::max(begin, gap_start_);
    const std::size_t gap = gap_end_ - gap_start_;
    out.append(chars_.data() + from + gap, end - from);
  }
  return out;
}

std::vector<std::uint8_t> GapText::Styles() const {
  std::vector<std::uint8_t> out(styles_.begin(),
                                styles_.begin() + static_cast<std::ptrdiff_t>(gap_start_));
  out.insert(out.end(), styles_.begin() + static_cast<std::ptrdiff_t>(gap_end_), styles_.end());
  return out;
}

}  // namespace robot_editor
