// A read-only log field that keeps about its last 2,048 characters.
#pragma once

#include <wx/textctrl.h>

#include "libQorm/mfc/skin/theme.h"

namespace qorm::mfc {

// A multi-line read-only text field in the window-text colour on the button face. Each
// AppendText first drops the oldest 511 characters once the field holds 2,048 or more, then
// adds the text at the end and scrolls to it; the field may so exceed 2,048 characters by the
// last insertion until the next append trims it.
class CxHistoryEdit : public wxTextCtrl {
 public:
  CxHistoryEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

  void AppendText(const wxString& text) override;

  int GetMaxLength() const { return max_length_; }

 private:
  int max_length_ = 2048;
  int drop_count_ = 512;
};

}  // namespace qorm::mfc
