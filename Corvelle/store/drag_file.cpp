/*
 * Builds the STL file that a drag out of the record list carries. PrepareDragFile validates the
 * index, picks the record's DragMesh overload by mode and passes the mesh to WriteDragFile. An
 * empty path means "no file" at each stage, so the caller has a single result to test.
 */
#include "Corvelle/store/drag_file.h"

#include "Corvelle/store/browse_tree.h"

namespace qorm::cnc::drag {

util::STLObject DragMesh(const Tool& tool) {
  util::STLObject mesh;
  tool.MakeMesh(mesh, 0);
  return mesh;
}

util::STLObject DragMesh(const Holder& holder) {
  util::STLObject mesh;
  holder.MakeMesh(mesh);
  return mesh;
}

util::STLObject DragMesh(const Assembly& assembly) {
  util::STLObject mesh = DragMesh(assembly.tool);
  util::STLObject holders;
  assembly.MakeHolderMesh(holders);
  // Only the holders are shifted, before the join; the tool body keeps its own origin.
  holders.Move(math::Size3(0.0, 0.0, assembly.PROJECTION));
  // Splicing moves the facets over without copying them and leaves `holders` empty.
  mesh.facets.splice(mesh.facets.end(), holders.facets);
  return mesh;
}

filesystem::Path WriteDragFile(const util::STLObject& mesh) {
  if (mesh.facets.empty()) return {};
  const filesystem::Path folder = filesystem::Path::GetTempDirectory();
  if (folder.IsEmpty()) return {};
  filesystem::Path file = folder.Combine(kDragFileName);
  if (mesh.SaveAscii(file.ToFsPath()) != 0) return {};
  return file;
}

filesystem::Path PrepareDragFile(bool enabled, int mode, const browser::BrowseRecords& records,
                                 int record) {
  if (!enabled || record < 0 || static_cast<size_t>(record) >= records.Count(mode)) return {};
  const auto r = static_cast<size_t>(record);
  switch (mode) {
    case browser::kToolMode:
      return WriteDragFile(DragMesh(records.tools[r]));
    case browser::kHolderMode:
      return WriteDragFile(DragMesh(records.holders[r]));
    case browser::kAssemblyMode:
      return WriteDragFile(DragMesh(records.assemblies[r]));
    default:
      return {};
  }
}

}  // namespace qorm::cnc::drag
