// The window-free rules of the editor control: line spacing and wheel steps.
#pragma once

namespace qorm::mfc {

// Extra pixels above and below each line for a line spacing in twentieths of a line (20
// single, 40 double) over text `textHeight` pixels high. The value is used as 1 to 100 (a
// hand-edited 0 would collapse the lines); the extra is round((value - 20) x height / 20),
// the ascent takes the larger half, and a line stays at least 1 pixel high.
struct LineSpacingExtras {
  int ascent = 0;
  int descent = 0;
};
LineSpacingExtras ComputeLineSpacing(int value, int textHeight);

// Lines one wheel event scrolls: (|delta| / 120, in whole notches) x linesPerNotch, negative
// upwards (a positive delta); 0 for a delta below one notch.
int WheelScrollLines(int delta, int linesPerNotch);

}  // namespace qorm::mfc
