// The remembered values of the import questions (section "DialogData" of the profile): the
// file-type choice, the G-code start point and the angle-fix answer.
#pragma once

#include <string>

#include "Lumivane/doc/ui_sink.h"
#include "libQorm/math/point3.h"

namespace lumivane {

// The file-type dialog (template 431): "Type", the index of the chosen entry.
struct SelectFileTypeValues {
  static constexpr unsigned kTemplateId = 431;
  static constexpr int kDefaultType = 7;  // G-code

  // The entry to preselect among `count` entries: the stored "Type", or 7 when none is
  // stored or the stored one is no entry of the list.
  static int LoadTypeIndex(int count);
  static bool StoreTypeIndex(int index);
};

// The G-code start-point dialog (template 433): "InitX", "InitY", "InitZ".
struct NcStartPointValues {
  static constexpr unsigned kTemplateId = 433;
  // What each field accepts (the viewer's largest length); anything else, a non-finite or
  // unreadable text included, gets the range message.
  static constexpr double kLimit = 99999999.999;

  // The stored point, (0, 0, 500) for what is missing; a stored value that is not finite
  // reads as its default too.
  static qorm::math::Point3 Load();
  static bool Store(const qorm::math::Point3& start);
};

// The angle-fix dialog (template 321): "FixType" (default 2) and "KeepFixedMark" (default 1).
struct AngleFixValues {
  static constexpr unsigned kTemplateId = 321;
  static AngleFixChoice Load();
};

}  // namespace lumivane
