/*
 * Holds one move and one rotation for the whole process; callers change them through the returned
 * references.
 */
#include "Lumivane/edit/object_transform_values.h"

namespace lumivane {

ObjectMoveValues& LastObjectMove() {
  static ObjectMoveValues values;
  return values;
}

ObjectRotationValues& LastObjectRotation() {
  static ObjectRotationValues values;
  return values;
}

}  // namespace lumivane
