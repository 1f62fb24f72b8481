/*
 * Turns a size in dialog units into pixels capped by the screen, and stacks a dialog's body over
 * its buttons in a window that starts at that size.
 */
#include "Corvelle/library/dialog_size.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include "libQorm/mfc/dialogs/dialog.h"

namespace Corvelle {

wxSize TemplateSizeInWorkArea(wxWindow* dialog, const wxSize& dialog_units) {
  wxSize size = dialog->ConvertDialogToPixels(dialog_units);
  const int display = wxDisplay::GetFromWindow(dialog);
  // A window that lies on no display is measured against display 0.
  const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display))
                          .GetClientArea();
  // Multiplying before dividing keeps the integer share close: a work area 1366 pixels wide allows
  // 1229.
  size.x = std::min(size.x, area.width * 9 / 10);
  size.y = std::min(size.y, area.height * 9 / 10);
  return size;
}

void LayOutAtTemplateSize(qorm::mfc::CxDialog& dialog, wxSizer* body, wxSizer* buttons,
                          const wxSize& dialog_units) {
  const int margin = dialog.FromDIP(12);
  auto* column = new wxBoxSizer(wxVERTICAL);
  // Proportion 1 gives the body all the spare height; the button row keeps its own.
  column->Add(body, 1, wxEXPAND | wxALL, margin);
  column->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, margin);
  dialog.SetSizer(column);
  const wxSize size = TemplateSizeInWorkArea(&dialog, dialog_units);
  dialog.SetInitialSize(size.x, size.y);
  dialog.SetSize(size);
  dialog.SetCenterOnStart(true);
}

}  // namespace Corvelle
