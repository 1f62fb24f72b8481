#include "Lumivane/scene/viewer_settings.h"

namespace lumivane {

double ViewerSettings::ArcChordTolerance() const {
  // Written so that NaN also takes the floor.
  return Tolerance2DArc >= kMinArcTolerance ? Tolerance2DArc : kMinArcTolerance;
}

}  // namespace lumivane
