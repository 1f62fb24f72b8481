// The pictures of the record editors that explain which dimension each grid row names, drawn
// at run time by picture number (one per tool type, the holder, the assembly).
#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

namespace Corvelle {

// The picture `bitmapId` at `size` pixels: the record's outline with its dimension lines
// and their captions on white. An unknown number gives a blank picture with a frame.
wxBitmap DrawDimensionPicture(int bitmapId, const wxSize& size);

}  // namespace Corvelle
