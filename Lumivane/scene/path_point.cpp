#include "Lumivane/scene/path_point.h"

namespace lumivane {

void PathPoint::Clear() {
  type = kRapid;
  position = qorm::math::Point3(0.0, 0.0, 0.0);
  angles.setZero();
  feed = 0.0;
  errorMark = kNoError;
  flags = 0;
  variable.clear();
  comment.clear();
}

std::wstring_view PathPoint::TypeText(std::int32_t type) {
  switch (type) {
    case kRapid:
      return L"R";
    case kLinear:
    case kStatement:
      return L"L";
    case kArcStart:
      return L"C1";
    case kArcMiddle:
      return L"C2";
    case kArcEnd:
      return L"C3";
    default:
      return {};
  }
}

std::wstring PathPoint::GetTypeText() const {
  return std::wstring(TypeText(type));
}

}  // namespace lumivane
