// The tool library's pictures, drawn at run time: the tool icon strips and the button
// bitmaps. Magenta RGB(255, 0, 255) marks the transparent pixels.
#pragma once

#include <wx/bitmap.h>

namespace Corvelle {

// The button pictures; the mode buttons also have a pressed picture.
enum class ButtonPicture {
  kOpen,
  kToolMode,
  kHolderMode,
  kAssemblyMode,
  kAddTool,
  kAddHolder,
  kAddAssembly,
  kOnline,
  kSearch,
};

// Icon `index` (0-22) of the tool strip at `size` pixels, on magenta.
wxBitmap DrawToolIcon(int index, int size);
// A button picture of `size` pixels; `pressed` draws it sunken (the current mode).
wxBitmap DrawButtonPicture(ButtonPicture picture, int size, bool pressed);

}  // namespace Corvelle
