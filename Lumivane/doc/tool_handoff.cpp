/*
 * Turns a tool or assembly chosen in the library into scene objects and adds them to the document.
 * RunToolLibraryCommand asks for the choice and the number; AddLibraryToolObjects then has
 * MakeLibraryToolObjects build everything into a local vector before the document is touched, so a
 * refused choice adds nothing. Meshes are put together in the library's own facet lists and
 * converted to the scene's facets last.
 */
#include "Lumivane/doc/tool_handoff.h"

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/pane_sink.h"
#include "libQorm/cnc/stl_object.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/platform/guid_text.h"
#include "libQorm/string/number.h"

namespace lumivane {
namespace {

// Mode 1 has no constant here because MakeLibraryToolObjects refuses it like any other value.
constexpr int kModeTool = 0;
constexpr int kModeAssembly = 2;
constexpr int kWireType = 401;

// The facets of a tool library mesh as the scene keeps them (single precision).
std::vector<MeshFacet> SceneFacets(const qorm::util::STLObject& mesh) {
  std::vector<MeshFacet> facets;
  facets.reserve(mesh.facets.size());
  for (const qorm::util::STLFacet& source : mesh.facets) {
    MeshFacet facet;
    for (int i = 0; i < 3; ++i) facet.normal[i] = static_cast<float>(source.normal[i]);
    const qorm::math::Point3* corners[] = {&source.p0, &source.p1, &source.p2};
    for (int v = 0; v < 3; ++v) {
      for (int i = 0; i < 3; ++i) facet.vertex[v][i] = static_cast<float>((*corners[v])[i]);
    }
    facets.push_back(facet);
  }
  return facets;
}

// The tool's mesh: part 0, for a wire also its guides (part 5 below, part 4 one tool length
// up). Empty when the tool gives no facets.
std::vector<MeshFacet> ToolFacets(const qorm::cnc::Tool& tool) {
  qorm::util::STLObject mesh;
  tool.MakeMesh(mesh, 0);
  if (mesh.facets.empty()) return {};
  if (tool.TYPE == kWireType) {
    qorm::util::STLObject guide;
    tool.MakeMesh(guide, 5);
    // The splice moves the facets over and leaves guide.facets empty, so the same object can take
    // the upper guide without the lower one being added twice.
    mesh.facets.splice(mesh.facets.end(), guide.facets);
    tool.MakeMesh(guide, 4);
    // Moved before the splice, so that only this guide shifts: a wire with LENGTH 50 gets it 50
    // higher.
    guide.Move(qorm::math::Size3(0.0, 0.0, tool.LENGTH));
    mesh.facets.splice(mesh.facets.end(), guide.facets);
  }
  return SceneFacets(mesh);
}

ToolObject MakeToolObject(const qorm::cnc::Tool& tool, std::vector<MeshFacet> facets, int number) {
  ToolObject object;
  object.uuID = qorm::mfc::NewGuidText();
  object.toolNumber = number;
  object.partFlag = 1;
  object.assembly.tool = tool;
  object.name = qorm::cnc::GetToolTypeName(tool.TYPE);
  object.facets = std::move(facets);
  object.CalcBoundsBox();
  // The tool's own diameter bounds it across, whatever width its mesh has.
  const double radius = tool.DIA / 2.0;
  // Set after CalcBoundsBox so that its result does not replace them; Z keeps the range found
  // there. A DIA of 10 gives -5 to 5 in X and Y.
  object.bounds.min.x() = -radius;
  object.bounds.min.y() = -radius;
  object.bounds.max.x() = radius;
  object.bounds.max.y() = radius;
  object.BuildVertexArrays();
  return object;
}

}  // namespace

std::filesystem::path ViewerToolLibraryFile() {
  namespace qfs = qorm::filesystem;
  const qfs::Path shared = qfs::Path::GetSpecialFolder(qfs::kCommonDocuments);
  if (shared.IsEmpty()) return {};
  return shared.Combine(L"shared Torvek").Combine(L"Corvelle").Combine(L"Default.tdb").ToFsPath();
}

ToolBuild MakeLibraryToolObjects(const LibraryChoice& choice, int number,
                                 std::vector<ToolObject>& out) {
  // Cleared before any return, so a refused choice leaves `out` empty rather than holding earlier
  // objects.
  out.clear();
  if (choice.mode != kModeTool && choice.mode != kModeAssembly) return ToolBuild::kNoToolOrAssembly;
  const qorm::cnc::Tool& tool = choice.mode == kModeTool ? choice.tool : choice.assembly.tool;
  std::vector<MeshFacet> facets = ToolFacets(tool);
  if (facets.empty()) return ToolBuild::kEmptyToolMesh;
  out.push_back(MakeToolObject(tool, std::move(facets), number));
  if (choice.mode != kModeAssembly) return ToolBuild::kBuilt;

  qorm::util::STLObject holders;
  choice.assembly.MakeHolderMesh(holders);
  // An assembly whose holders give no facets still counts as built, with the tool object alone.
  if (holders.facets.empty()) return ToolBuild::kBuilt;
  ToolObject holder;
  holder.uuID = qorm::mfc::NewGuidText();
  holder.toolNumber = number;
  holder.partFlag = 0;
  // Only the holders are copied; the tool itself is carried by the first object.
  holder.assembly.holders = choice.assembly.holders;
  holder.name = qorm::cnc::GetToolTypeName(tool.TYPE) + kHolderNameSuffix;
  holder.facets = SceneFacets(holders);
  // The holder stack starts where the tool library puts it: the projection above the tool's
  // origin (the tool's length would float it above its place whenever the two differ).
  holder.Move(qorm::math::Size3(0.0, 0.0, choice.assembly.PROJECTION));
  // Bounds and vertex arrays come after the move, so that they match the raised stack.
  holder.CalcBoundsBox();
  holder.BuildVertexArrays();
  out.push_back(std::move(holder));
  return ToolBuild::kBuilt;
}

int AddLibraryToolObjects(CLumivaneDoc& doc, const LibraryChoice& choice, int number,
                          const std::function<void(const std::wstring&)>& warn) {
  std::vector<ToolObject> objects;
  const ToolBuild built = MakeLibraryToolObjects(choice, number, objects);
  if (built == ToolBuild::kEmptyToolMesh && warn) warn(kToolMeshFailed);
  if (built != ToolBuild::kBuilt) return 0;
  for (ToolObject& object : objects) {
    // The object is moved into the document, so the pane item is made from what AppendTool returns
    // and not from the emptied element.
    doc.AddToolItem(MakeToolItemInfo(doc.AppendTool(std::move(object))), true);
  }
  doc.SetModifiedFlag();
  for (const int code : {6, 8, 12}) doc.UpdateViewsWithHint(code);
  // Moved-from elements still count: 1 for a tool, 2 for an assembly with holder facets.
  return static_cast<int>(objects.size());
}

void RunToolLibraryCommand(CLumivaneDoc& doc, ToolLibraryUi& ui,
                           const std::function<void(const std::wstring&)>& warn) {
  const std::optional<LibraryChoice> choice = ui.ChooseFromLibrary(ViewerToolLibraryFile());
  // The dialog's preview drew with a context of its own.
  doc.UpdateViewsWithHint(11);
  if (!choice) return;
  const std::optional<std::wstring> number = ui.AskToolNumber(kDefaultToolNumber);
  if (!number) return;
  AddLibraryToolObjects(doc, *choice, qorm::string::TextToInt(*number), warn);
}

}  // namespace lumivane
