/*
 * Keeps a holder's stacked segments, converts them to and from one comma-separated text, and sorts
 * holder codes into categories. The text starts with the segment count, followed by three numbers
 * per segment.
 */
#include "libQorm/cnc/holder.h"

#include <algorithm>

#include "libQorm/cnc/category.h"
#include "libQorm/platform/guid_text.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::cnc {
namespace {

constexpr int kHolderCategories[] = {100, 200, 900};

}  // namespace

Holder::Holder() {
  Reset();
}

Holder::~Holder() = default;

// The default constructor calls Reset, so the blank value comes from the NoReset constructor; a
// plain Holder() here would recurse without end.
void Holder::Reset() {
  *this = Holder(NoReset{});
  ID = mfc::NewGuidText();
}

double Holder::GetHeight() const {
  double height = 0.0;
  for (const HolderSegment& segment : SEGMENTS) height += segment.height;
  return height;
}

int Holder::GetCategory(int code) {
  return CategoryOf(code, kHolderCategories);
}

// Values are rounded to three decimals, so finer differences are lost when the text is read back.
std::wstring Holder::GetSegmentsText() const {
  std::wstring text = string::FormatText(L"%d", static_cast<int>(SEGMENTS.size()));
  for (const HolderSegment& segment : SEGMENTS) {
    text += string::FormatText(L",%.3f,%.3f,%.3f", segment.topDiameter, segment.bottomDiameter,
                               segment.height);
  }
  return text;
}

void Holder::SetSegmentsText(const std::wstring& text) {
  SEGMENTS.clear();
  std::vector<std::wstring> fields;
  if (string::SplitString(text, L",", fields) == 0) return;
  // The count comes from stored text: never trust it beyond what the text holds.
  const int count = string::TextToInt(fields[0]);
  // The old segments are already gone here, so a rejected count leaves the holder without any.
  if (count <= 0 || static_cast<size_t>(count) > fields.size()) return;
  auto field = [&fields](size_t i) {
    // Missing fields read as 0.0: \"2,10,8,30\" gives one full segment and one of zeros.
    return i < fields.size() ? string::TextToDouble(fields[i]) : 0.0;
  };
  SEGMENTS.reserve(static_cast<size_t>(count));
  for (size_t i = 0; i < static_cast<size_t>(count); ++i) {
    SEGMENTS.push_back({field(1 + 3 * i), field(2 + 3 * i), field(3 + 3 * i)});
  }
}

// Accepts only the bases themselves: 150 fails here, though GetCategory maps it to 100.
bool IsHolderCategory(int code) {
  return std::ranges::find(kHolderCategories, code) != std::end(kHolderCategories);
}

}  // namespace qorm::cnc
