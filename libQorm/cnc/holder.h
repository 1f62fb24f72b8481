// Tool-holder record: a stack of turned sections with catalogue texts and the segments text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorm::math {
class Poly;
}  // namespace qorm::math

namespace qorm::util {
class STLObject;
}  // namespace qorm::util

namespace qorm::cnc {

// One turned section of a holder: a cylinder when both diameters are equal, else a cone.
struct HolderSegment {
  double topDiameter = 0.0;     // at the section's upper (spindle-side) end
  double bottomDiameter = 0.0;  // at its lower (tool-side) end
  double height = 0.0;          // along the axis

  bool operator==(const HolderSegment&) const = default;
};

// One tool holder. Fields are named after the tool library's table columns.
class Holder {
 public:
  // A reset record: a new ID, everything else empty or 0.
  Holder();
  Holder(const Holder&) = default;
  Holder& operator=(const Holder&) = default;
  Holder(Holder&&) = default;
  Holder& operator=(Holder&&) = default;
  virtual ~Holder();

  // TYPE and TYPE2 0, a new GUID text as ID, texts empty (EXTPARAM included), no segments,
  // numbers 0.
  void Reset();

  // The sum of the segment heights.
  double GetHeight() const;

  // The outline in the (radius, height) half-plane: from (0, 0) up the sections from the last
  // (at the bottom) to the first, then back to the axis at the top. Empties `out` first; it
  // stays empty without segments.
  void MakeProfile(math::Poly& out) const;
  // The revolved outline from z 0 up to the holder's height, named after ID. Empties the
  // facets first; they stay empty without segments.
  void MakeMesh(util::STLObject& out) const;

  // The holder category (100, 200 or 900) whose range [base, base+99] holds code; else 0.
  static int GetCategory(int code);

  // "<count>" then ",<top>,<bottom>,<height>" per segment, 3 decimals, '.' as the point.
  std::wstring GetSegmentsText() const;
  // Replaces SEGMENTS with those of a segments text. A count that is not positive, or
  // larger than the number of comma-separated fields of the text, gives no segments; a
  // field missing after the last one reads as 0.0.
  void SetSegmentsText(const std::wstring& text);

  std::int32_t TYPE = 0;
  std::int32_t TYPE2 = 0;
  std::wstring ID;
  std::wstring NAME;
  std::wstring COMMENT;
  // From the top (spindle side) down to the bottom (tool side).
  std::vector<HolderSegment> SEGMENTS;
  double PARAM1 = 0.0;
  double PARAM2 = 0.0;
  double PARAM3 = 0.0;
  std::int32_t MAKER = 0;
  std::wstring MAKERNAME;
  std::wstring SERIES;
  std::wstring MODEL;
  std::wstring CODE;
  std::wstring MAKERCOMMENT;
  std::wstring EXTPARAM;
  std::wstring EXTSHANK;

 private:
  struct NoReset {};
  // Every member at its initialiser, before Reset gives the record its ID.
  explicit Holder(NoReset) {}
};

// True for the holder category codes 100, 200 and 900.
bool IsHolderCategory(int code);

}  // namespace qorm::cnc
