#include "libQorm/mfc/controls/history_edit.h"

#include <wx/settings.h>

#include "libQorm/mfc/controls/picker_rules.h"

namespace qorm::mfc {

CxHistoryEdit::CxHistoryEdit(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size)
    : wxTextCtrl(parent, id, wxEmptyString, pos, size, wxTE_MULTILINE | wxTE_READONLY) {
  SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
}

void CxHistoryEdit::AppendText(const wxString& text) {
  const int length = static_cast<int>(GetLastPosition());
  if (const int drop = HistoryDropCount(length, max_length_, drop_count_); drop > 0) {
    // Remove works on a read-only field too: no undo, no change of the read-only state.
    Remove(0, drop);
  }
  SetInsertionPointEnd();
  WriteText(text);
  ShowPosition(GetLastPosition());
}

}  // namespace qorm::mfc
