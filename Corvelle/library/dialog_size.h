// The starting size of a resizable dialog of the tool library.
#pragma once

#include <wx/gdicmn.h>

class wxSizer;
class wxWindow;

namespace qorm::mfc {
class CxDialog;
}

namespace Corvelle {

// `dialog_units` in pixels of `dialog`, at most nine tenths of the work area of its screen
// (dialog units of a large UI font can make a template wider than a small screen).
wxSize TemplateSizeInWorkArea(wxWindow* dialog, const wxSize& dialog_units);

// Lays `dialog` out as `body` over the right-aligned `buttons`, starting at the template's
// size within the work area and centred when it opens.
void LayOutAtTemplateSize(qorm::mfc::CxDialog& dialog, wxSizer* body, wxSizer* buttons,
                          const wxSize& dialog_units);

}  // namespace Corvelle
