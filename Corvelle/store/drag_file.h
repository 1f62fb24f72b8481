// The file a record dragged out of the tool library's list becomes: its mesh as an ASCII STL
// file under a fixed name in the pack's private temporary folder.
#pragma once

#include "Corvelle/store/browse_records.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/cnc/stl_object.h"

namespace qorm::cnc::drag {

// The name of the drag file; each drag replaces the previous one, and it stays afterwards.
inline constexpr wchar_t kDragFileName[] = L"~TorvekToolManTemp.stl";

// The mesh a record is dragged as: a tool's whole body (part 0); a holder's mesh; an
// assembly's tool body with the holders stacked above it, moved up by PROJECTION.
util::STLObject DragMesh(const Tool& tool);
util::STLObject DragMesh(const Holder& holder);
util::STLObject DragMesh(const Assembly& assembly);

// Writes the mesh (SaveAscii, replacing the file at once) as kDragFileName in the private
// temporary folder (Path::GetTempDirectory) and returns the file's path. Empty, with nothing
// written, when the mesh has no facets, when there is no private folder (a link or a folder
// of another user planted in its place) or when the file cannot be written.
filesystem::Path WriteDragFile(const util::STLObject& mesh);

// The whole preparation of a list drag: nothing (empty) when drag and drop is off, `record` is
// not an index of the mode's records (no current item) or WriteDragFile fails; otherwise the
// file of the record's mesh.
filesystem::Path PrepareDragFile(bool enabled, int mode, const browser::BrowseRecords& records,
                                 int record);

}  // namespace qorm::cnc::drag
