// The drawing attributes that shape entities and .vzq drawing entities share.
#pragma once

namespace lumivane {

// Colour index 0-14 (black, blue, red, magenta, green, cyan, yellow, white, navy, maroon,
// purple, dark green, teal, olive, grey), line type (1 solid, 2-5 dashed), arrow marks (1
// none, 2 at the end, 3 at the start, 4 at both ends) and the drawing's layer number.
struct DrawingAttributes {
  int colour = 4;
  int lineType = 1;
  int arrow = 1;
  int layer = 1;
};

}  // namespace lumivane
