// The pack's own drawings, compiled in from the SVG files of libQorm/mfc/icons/ (one file per
// picture, named after it). They are drawn in the ink #2e3436 with the accent #3584e4; the
// dark skin recolours both.
#pragma once

#include <string_view>

namespace qorm::mfc {

// The SVG text of the drawing named `icon`; null when the pack has none of that name.
const std::string_view* FindOwnPicture(std::string_view icon);

}  // namespace qorm::mfc
