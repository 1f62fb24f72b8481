#include "libQorm/mfc/app/clipboard.h"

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

void ClearOwnClipboard() {
  if (wxTheClipboard == nullptr || !wxTheClipboard->Open()) return;
  // The toolkit's clear gives up only a selection this process owns (on X11 the owner
  // window is ours; on Windows the data object is the one last set here), so another
  // program's data is not touched.
  wxTheClipboard->Clear();
  wxTheClipboard->Close();
}

}  // namespace qorm::os
