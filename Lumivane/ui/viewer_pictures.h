// The viewer's pictures: which icon each command of the ribbon, the quick-access bar, the
// application menu and the toolbars of the object pane and the path-point editor shows. The one table that says so; the pictures come from qorm::mfc.
#pragma once

#include <span>

#include "libQorm/mfc/skin/pictures.h"

namespace lumivane {

// Every command id of the viewer's ribbon buttons, quick-access bar, application menu and
// toolbars with its icon name (the drop-down menus' entries show none).
std::span<const qorm::mfc::PictureName> ViewerPictureTable();

// The icon name of command `id`; null when the table has none.
const char* ViewerPictureName(int id);

// The application button's picture (resource 112) and the program's icon.
inline constexpr const char* kViewerAppPicture = "qorm-viewer";

}  // namespace lumivane
