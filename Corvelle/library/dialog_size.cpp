#include "Corvelle/library/dialog_size.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/window.h>

namespace Corvelle {

wxSize TemplateSizeInWorkArea(wxWindow* dialog, const wxSize& dialog_units) {
  wxSize size = dialog->ConvertDialogToPixels(dialog_units);
  const int display = wxDisplay::GetFromWindow(dialog);
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display))
                          .GetClientArea();
  size.x = std::min(size.x, area.width * 9 / 10);
  size.y = std::min(size.y, area.height * 9 / 10);
  return size;
}

}  // namespace Corvelle
