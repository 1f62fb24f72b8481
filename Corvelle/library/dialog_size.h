// The starting size of a resizable dialog of the tool library.
#pragma once

#include <wx/gdicmn.h>

class wxWindow;

namespace Corvelle {

// `dialog_units` in pixels of `dialog`, at most nine tenths of the work area of its screen
// (dialog units of a large UI font can make a template wider than a small screen).
wxSize TemplateSizeInWorkArea(wxWindow* dialog, const wxSize& dialog_units);

}  // namespace Corvelle
