/*
 * Keeps one text in a buffer with a movable gap: an edit first brings the gap to its position,
 * then writes into it or widens it over the erased characters. Callers pass logical positions;
 * those at or past gap_start_ lie further on in storage by the length of the gap. Characters,
 * style bytes, bucket counts and the cached newline count must change together. Find() and
 * Substr() leave the gap where it is, while Span(), Tail() and View() may move it to hand out one
 * block.
 */
#include "TorvekRobotEditor/core/action_list_gap_text.h"

#include <algorithm>
#include <cstring>
#include <cwchar>

namespace robot_editor {
namespace {

long CountNewlines(const wchar_t* begin, const wchar_t* end) {
  return static_cast<long>(std::count(begin, end, L'\n'));
}

// The first `needle` in [data, data + size) starting at or after `from`, found through the
// places of needle[anchor].
std::size_t FindAnchored(const wchar_t* data, std::size_t size, std::wstring_view needle,
                         std::size_t anchor, std::size_t from) {
  const std::size_t n = needle.size();
  if (size < n || from > size - n) return std::wstring_view::npos;
  const wchar_t key = needle[anchor];
  const wchar_t* p = data + from + anchor;
  // With size 10, n 3 and anchor 2 the last start is 7 and its key sits at 9, so a hit never makes
  // wmemcmp read past the data.
  const wchar_t* const last = data + (size - n) + anchor;  // the key of the last start
  while (p <= last) {
    p = std::wmemchr(p, key, static_cast<std::size_t>(last - p) + 1);
    if (!p) break;
    const wchar_t* start = p - anchor;
    if (std::wmemcmp(start, needle.data(), n) == 0) return static_cast<std::size_t>(start - data);
    ++p;
  }
  return std::wstring_view::npos;
}

}  // namespace

GapText::GapText(std::wstring_view text) {
  Assign(text, true);
}

void GapText::Assign(std::wstring_view text, bool styles) {
  // A gap of a quarter of the text at its end: most runs never need to grow the buffer.
  // Storage left by an earlier text is taken as it is: only the new text (and its style
  // bytes) is written, and what the gap holds is never read.
  const std::size_t needed = text.size() + text.size() / 4 + 256;
  if (chars_.size() < needed) chars_.resize(needed);
  std::copy(text.begin(), text.end(), chars_.begin());
  counts_.fill(0);
  for (const wchar_t c : text) ++counts_[Bucket(c)];
  styled_ = styles;
  if (styled_) {
    styles_.resize(chars_.size());
    std::fill_n(styles_.begin(), text.size(), std::uint8_t{0});
  } else {
    styles_.clear();
  }
  gap_start_ = text.size();
  gap_end_ = chars_.size();
  tail_newlines_ = -1;
}

// Carries the characters between the old and new place across the gap, whose length stays the
// same. With the gap at [10, 14) and pos 7, characters 7 to 9 go to 11 to 13 and the gap becomes
// [7, 11). Source and target overlap when the distance exceeds the gap, hence memmove.
void GapText::MoveGap(std::size_t pos) {
  if (pos < gap_start_) {
    const std::size_t count = gap_start_ - pos;
    // The characters about to cross join the tail, so a known newline count grows by theirs; -1
    // stays unknown.
    if (tail_newlines_ >= 0) {
      tail_newlines_ += CountNewlines(chars_.data() + pos, chars_.data() + gap_start_);
    }
    std::memmove(chars_.data() + gap_end_ - count, chars_.data() + pos, count * sizeof(wchar_t));
    if (styled_) std::memmove(styles_.data() + gap_end_ - count, styles_.data() + pos, count);
    gap_start_ -= count;
    gap_end_ -= count;
  } else if (pos > gap_start_) {
    const std::size_t count = pos - gap_start_;
    if (tail_newlines_ >= 0) {
      tail_newlines_ -= CountNewlines(chars_.data() + gap_end_, chars_.data() + gap_end_ + count);
    }
    std::memmove(chars_.data() + gap_start_, chars_.data() + gap_end_, count * sizeof(wchar_t));
    if (styled_) std::memmove(styles_.data() + gap_start_, styles_.data() + gap_end_, count);
    gap_start_ += count;
    gap_end_ += count;
  }
}

void GapText::Reserve(std::size_t count) {
  if (gap_end_ - gap_start_ >= count) return;
  const std::size_t tail = chars_.size() - gap_end_;
  const std::size_t grown = std::max(chars_.size() * 2, chars_.size() + count + 64);
  // Growing may reallocate, so pointers handed out earlier end here. gap_start_ and the tail's
  // content stay the same, which keeps logical positions and the newline count right.
  chars_.resize(grown);
  // The text after the gap moves to the new end.
  std::memmove(chars_.data() + grown - tail, chars_.data() + gap_end_, tail * sizeof(wchar_t));
  if (styled_) {
    styles_.resize(grown);
    std::memmove(styles_.data() + grown - tail, styles_.data() + gap_end_, tail);
  }
  gap_end_ = grown - tail;
}

// `text` must not view this buffer, as moving or growing the gap would disturb what it points at.
// New characters land before the gap, so tail_newlines_ needs no update.
void GapText::Insert(long pos, std::wstring_view text, std::uint8_t style) {
  if (text.empty()) return;
  MoveGap(static_cast<std::size_t>(pos));
  Reserve(text.size());
  std::copy(text.begin(), text.end(), chars_.begin() + static_cast<std::ptrdiff_t>(gap_start_));
  for (const wchar_t c : text) ++counts_[Bucket(c)];
  if (styled_)
    std::fill_n(styles_.begin() + static_cast<std::ptrdiff_t>(gap_start_), text.size(), style);
  gap_start_ += text.size();
}

void GapText::Erase(long pos, long count) {
  if (count <= 0) return;
  MoveGap(static_cast<std::size_t>(pos));
  const auto n = static_cast<std::size_t>(count);
  // The erased characters are the first n after the gap; they are counted out before the gap
  // swallows them, and nothing is shifted.
  for (std::size_t i = gap_end_; i < gap_end_ + n; ++i) --counts_[Bucket(chars_[i])];
  if (tail_newlines_ >= 0) {
    tail_newlines_ -= CountNewlines(chars_.data() + gap_end_, chars_.data() + gap_end_ + n);
  }
  gap_end_ += n;
}

void GapText::SetStyle(long pos, long count, std::uint8_t bits, std::uint8_t clear) {
  if (!styled_) return;
  for (long i = pos; i < pos + count; ++i) {
    std::uint8_t& s = styles_[Physical(i)];
    // Clearing comes first, so a bit in both masks ends up set: style 6 with clear 2 and bits 8
    // gives 12.
    s = static_cast<std::uint8_t>((s & ~clear) | bits);
  }
}

void GapText::ClearStyleBits(std::uint8_t bits) {
  if (!styled_) return;
  const auto keep = static_cast<std::uint8_t>(~bits);
  for (std::size_t i = 0; i < gap_start_; ++i) styles_[i] &= keep;
  for (std::size_t i = gap_end_; i < styles_.size(); ++i) styles_[i] &= keep;
}

// Searches before the gap, across it and after it, in that order, so the first hit is the
// earliest. `anchor` must be below the needle's length.
long GapText::Find(std::wstring_view needle, long from, std::size_t anchor) const {
  const std::size_t n = needle.size();
  const auto size = static_cast<std::size_t>(Size());
  auto pos = static_cast<std::size_t>(from);
  if (pos < gap_start_) {
    // Wholly before the gap, then across it: a start in its last n - 1 characters.
    const std::size_t at = FindAnchored(chars_.data(), gap_start_, needle, anchor, pos);
    if (at != std::wstring_view::npos) return static_cast<long>(at);
    // With gap_start_ 10 and a needle of 4, the starts 7, 8 and 9 are compared character by
    // character through Physical(). The inner minimum keeps the subtraction from wrapping when the
    // front is shorter than n - 1.
    for (std::size_t s = std::max(pos, gap_start_ - std::min(gap_start_, n - 1));
         s < gap_start_ && s + n <= size; ++s) {
      std::size_t k = 0;
      while (k < n && chars_[Physical(static_cast<long>(s + k))] == needle[k]) ++k;
      if (k == n) return static_cast<long>(s);
    }
    pos = gap_start_;
  }
  const std::size_t at = FindAnchored(chars_.data() + gap_end_, chars_.size() - gap_end_, needle,
                                      anchor, pos - gap_start_);
  return at == std::wstring_view::npos ? -1 : static_cast<long>(gap_start_ + at);
}

const wchar_t* GapText::Span(long pos, long count) {
  const auto begin = static_cast<std::size_t>(pos);
  const std::size_t end = begin + static_cast<std::size_t>(count);
  if (end <= gap_start_) return chars_.data() + begin;
  if (begin >= gap_start_) return chars_.data() + begin + (gap_end_ - gap_start_);
  MoveGap(begin);
  return chars_.data() + gap_end_;
}

// Counts once and caches the result; MoveGap() and Erase() adjust it from then on, and Assign()
// sets it back to -1.
long GapText::TailNewlines() const {
  if (tail_newlines_ < 0) {
    tail_newlines_ = CountNewlines(chars_.data() + gap_end_, chars_.data() + chars_.size());
  }
  return tail_newlines_;
}

const wchar_t* GapText::Tail(long pos) {
  MoveGap(static_cast<std::size_t>(pos));
  return chars_.data() + gap_end_;
}

// The test looks at the character before `pos`, so a `pos` standing on a '\n' belongs to the line
// which that '\n' ends.
long GapText::LineStart(long pos) const {
  while (pos > 0 && At(pos - 1) != L'\n') --pos;
  return pos;
}

long GapText::LineEnd(long pos) const {
  const long size = Size();
  while (pos < size && At(pos) != L'\n') ++pos;
  return pos;
}

std::wstring_view GapText::View() {
  MoveGap(static_cast<std::size_t>(Size()));
  return {chars_.data(), gap_start_};
}

std::wstring GapText::Substr(long pos, long count) const {
  std::wstring out;
  out.reserve(static_cast<std::size_t>(count));
  const auto begin = static_cast<std::size_t>(pos);
  const auto end = begin + static_cast<std::size_t>(count);
  // Copies up to two pieces. With the gap at [4, 10), Substr(2, 5) takes two characters from
  // storage index 2 and three from index 10.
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
  if (!styled_) return std::vector<std::uint8_t>(static_cast<std::size_t>(Size()), 0);
  std::vector<std::uint8_t> out(styles_.begin(),
                                styles_.begin() + static_cast<std::ptrdiff_t>(gap_start_));
  out.insert(out.end(), styles_.begin() + static_cast<std::ptrdiff_t>(gap_end_), styles_.end());
  return out;
}

}  // namespace robot_editor
