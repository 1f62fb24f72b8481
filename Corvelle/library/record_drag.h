// Dragging a record out of the library browser's list as an STL file.
#pragma once

#include "Corvelle/store/browse_records.h"

class wxWindow;

namespace Corvelle {

// With drag and drop `enabled` and `record` an index of `mode`'s records, writes the record's
// mesh as the drag file (qorm::cnc::drag::PrepareDragFile) and offers that file to other
// programs as a dragged file that may be copied or moved, until the drop or cancel. Returns
// false, and starts no drag, when nothing was written (drag disabled, no record, no mesh, no
// private temporary folder).
bool DragRecordOut(wxWindow& source, bool enabled, int mode,
                   const qorm::cnc::browser::BrowseRecords& records, int record);

}  // namespace Corvelle
