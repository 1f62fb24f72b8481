// The tool library's pictures: the tool icon strips and the button pictures, taken from the
// pack's picture source by the table in tool_bitmaps.cpp.
#pragma once

#include <wx/bitmap.h>

#include <span>

#include "libQorm/mfc/skin/pictures.h"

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

// Every icon of the tool strip (by its index, 0-22) with its icon name.
std::span<const qorm::mfc::PictureName> ToolIconTable();
// Every button picture (by its ButtonPicture value) with its icon name.
std::span<const qorm::mfc::PictureName> ButtonPictureTable();

// Icon `index` (0-22) of the tool strip at `size` pixels, on a transparent background.
wxBitmap DrawToolIcon(int index, int size);
// A button picture of `size` pixels; `pressed` draws it sunken (the current mode) on a
// highlight the skin's ink reads against.
wxBitmap DrawButtonPicture(ButtonPicture picture, int size, bool pressed);

}  // namespace Corvelle
