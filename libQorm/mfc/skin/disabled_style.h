// How a control with colours of its own looks while disabled. A colour set on a control holds
// in every state, so a dark-skinned field would look the same enabled and disabled; this gives
// the disabled state colours of its own.
#pragma once

#include <wx/colour.h>

class wxWindow;

namespace qorm::mfc {

// Draws `control` in `text` on `back` while it is disabled; its own colours hold otherwise.
void SetDisabledColours(wxWindow* control, const wxColour& text, const wxColour& back);

}  // namespace qorm::mfc
