#include "Corvelle/library/record_drag.h"

#include <wx/dataobj.h>
#include <wx/dnd.h>

#include "Corvelle/store/drag_file.h"

namespace Corvelle {

bool DragRecordOut(wxWindow& source, bool enabled, int mode,
                   const qorm::cnc::browser::BrowseRecords& records, int record) {
  const qorm::filesystem::Path file =
      qorm::cnc::drag::PrepareDragFile(enabled, mode, records, record);
  if (file.IsEmpty()) return false;
  // The toolkit's file list (text/uri-list on X11) names the file; the file stays afterwards.
  wxFileDataObject data;
  data.AddFile(wxString(file.GetText()));
  wxDropSource drag(data, &source);
  drag.DoDragDrop(wxDrag_AllowMove);
  return true;
}

}  // namespace Corvelle
