/*
 * Replaces the clipboard's content with text, returning 0 on success and 1 otherwise; the
 * clipboard takes ownership of the data object.
 */
#include "libQorm/mfc/clipboard.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

namespace qorm::os {

int CopyTextToClipboard(const std::wstring& text) {
  if (wxTheClipboard == nullptr || !wxTheClipboard->Open()) return 1;
  wxTheClipboard->Clear();
  const bool stored = wxTheClipboard->SetData(new wxTextDataObject(wxString(text)));
  wxTheClipboard->Close();
  return stored ? 0 : 1;
}

}  // namespace qorm::os
