/*
 * Converts between a path point and the texts of its detail dialog, and does the arithmetic for
 * the dialog's controls. FromPoint fills the texts, the slider, spin and variable functions
 * rewrite single texts, and DetailPreview turns the current texts back into a pose. The functions
 * keep no state, and numbers are read through DetailNumber.
 */
#include "Lumivane/edit/point_detail_values.h"

#include <algorithm>
#include <cmath>

#include "Lumivane/scene/path_point.h"
#include "libQorm/string/number.h"

namespace lumivane {

namespace {

std::wstring ShortText(double value) {
  return qorm::string::DoubleToShortText(3, value);
}

bool IsBlankText(std::wstring_view text) {
  return text.find_first_not_of(L" \t") == std::wstring_view::npos;
}

}  // namespace

// The type is passed separately because an insert offers a different type than the point has.
PointDetailValues PointDetailValues::FromPoint(const PathPoint& point, int type) {
  PointDetailValues v;
  v.type = type;
  v.x = ShortText(point.position.x());
  v.y = ShortText(point.position.y());
  v.z = ShortText(point.position.z());
  v.i = ShortText(point.angles.x());
  v.j = ShortText(point.angles.y());
  v.k = ShortText(point.angles.z());
  v.feed = ShortText(point.feed);
  v.comment = point.comment();
  v.variable = point.variable();
  v.marker = point.position;
  return v;
}

double DetailNumber(std::wstring_view text) {
  return qorm::string::TextToDouble(text);
}

std::optional<PointPreview> DetailPreview(const PointDetailValues& v) {
  PointPreview preview;
  preview.angles = Eigen::Vector3d(DetailNumber(v.i), DetailNumber(v.j), DetailNumber(v.k));
  preview.feed = DetailNumber(v.feed);
  if (v.several) {
    // One typed angle is enough for a preview; the blank ones then count as 0.
    if (IsBlankText(v.i) && IsBlankText(v.j) && IsBlankText(v.k)) return std::nullopt;
    preview.position = v.marker;
    return preview;
  }
  if (v.type < 0) return std::nullopt;
  preview.position = qorm::math::Point3(DetailNumber(v.x), DetailNumber(v.y), DetailNumber(v.z));
  return preview;
}

int AngleSliderPosition(std::wstring_view angleText) {
  const double position = std::round(DetailNumber(angleText) + 180.0);
  // The negated comparison also catches NaN. An angle of -90 gives position 90, and an empty text
  // gives the middle, 180.
  if (!(position >= kAngleSliderMin)) return kAngleSliderMin;
  // Limiting the value before the cast keeps huge numbers out of the int conversion.
  return static_cast<int>(std::min<double>(position, kAngleSliderMax));
}

std::wstring AngleTextOfSlider(int position) {
  return ShortText(position - 180.0);
}

std::wstring SpinStep(std::wstring_view text, bool up, bool angle) {
  double value = DetailNumber(text) + (up ? 0.1 : -0.1);
  // Stepping 179.95 up gives 180.05, which is held at 180.
  if (angle) value = std::clamp(value, -180.0, 180.0);
  return ShortText(value);
}

std::vector<std::wstring> SplitVariableText(std::wstring_view text) {
  std::vector<std::wstring> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(L',', start);
    // Empty parts are kept and an empty text gives one empty line. JoinVariableLines drops them,
    // so a,,b comes back as a,b.
    lines.emplace_back(
        text.substr(start, comma == std::wstring_view::npos ? comma : comma - start));
    if (comma == std::wstring_view::npos) break;
    start = comma + 1;
  }
  return lines;
}

std::wstring JoinVariableLines(const std::vector<std::wstring>& lines) {
  std::wstring text;
  for (const std::wstring& line : lines) {
    if (line.empty()) continue;
    if (!text.empty()) text += L',';
    text += line;
  }
  return text;
}

std::wstring CheckPointDetail(const PointDetailValues& values) {
  if (values.comment.size() > kCommentMaxLength) return kCommentTooLong;
  return {};
}

}  // namespace lumivane
