// The values the move and rotate dialogs keep for the rest of the run: 0 at program start,
// the last accepted ones afterwards, never saved.
#pragma once

namespace lumivane {

// The offset of the move dialog.
struct ObjectMoveValues {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// The rotate dialog's angles about X, Y and Z in degrees and its centre.
struct ObjectRotationValues {
  double angleX = 0.0;
  double angleY = 0.0;
  double angleZ = 0.0;
  double centreX = 0.0;
  double centreY = 0.0;
  double centreZ = 0.0;
};

// The process-wide values the dialogs open with and store on OK.
ObjectMoveValues& LastObjectMove();
ObjectRotationValues& LastObjectRotation();

}  // namespace lumivane
