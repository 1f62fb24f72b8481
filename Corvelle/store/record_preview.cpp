/*
 * Turns a tool, holder or assembly record into coloured meshes and chooses the view for a tool's
 * family. The Compose functions hand each mesh to AddPart, which drops it when empty or else
 * rotates and stores it. The remembered family is one process-wide value, changed by
 * ChangeViewFamily and ResetViewFamily.
 */
#include "Corvelle/store/record_preview.h"

#include "libQorm/cnc/category.h"

namespace qorm::cnc::preview {
namespace {

constexpr int kWireType = 401;

// The family shown last in the browser's preview, for the whole process.
int g_view_family = -1;

void AddPart(PreviewComposition& out, util::STLObject&& mesh, int preset,
             const math::Size3& angles) {
  if (mesh.facets.empty()) return;
  // Zero angles skip the rotation, so the facets keep their exact coordinates.
  if (angles.x != 0.0 || angles.y != 0.0 || angles.z != 0.0)
    mesh.Rotate(math::Point3(0.0, 0.0, 0.0), angles);
  out.parts.push_back({std::move(mesh), preset});
}

void AddToolParts(PreviewComposition& out, const Tool& tool, const math::Size3& angles) {
  const size_t before = out.parts.size();
  constexpr int kPartPresets[] = {kGold, kDarkGrey, kSilver};
  for (int part = 1; part <= 3; ++part) {
    util::STLObject mesh;
    tool.MakeMesh(mesh, part);
    AddPart(out, std::move(mesh), kPartPresets[part - 1], angles);
  }
  // Compares with the starting count rather than testing for empty, so parts already in `out`
  // cannot suppress the whole body.
  if (out.parts.size() == before) {
    util::STLObject body;
    tool.MakeMesh(body, 0);
    AddPart(out, std::move(body), kGold, angles);
  }
  if (tool.TYPE == kWireType) {
    util::STLObject lower, upper;
    tool.MakeMesh(lower, 5);
    AddPart(out, std::move(lower), kDarkGrey, angles);
    tool.MakeMesh(upper, 4);
    // Moved before AddPart rotates it, so the LENGTH offset turns with the tool.
    upper.Move(math::Size3(0.0, 0.0, tool.LENGTH));
    AddPart(out, std::move(upper), kDarkGrey, angles);
    // Applies to the whole composition, so an assembly with a wire draws its holders without
    // culling too.
    out.culling = false;
  }
}

}  // namespace

PreviewComposition ComposeTool(const Tool& tool, const math::Size3& angles) {
  PreviewComposition out;
  AddToolParts(out, tool, angles);
  return out;
}

PreviewComposition ComposeHolder(const Holder& holder, int preset) {
  PreviewComposition out;
  util::STLObject mesh;
  holder.MakeMesh(mesh);
  AddPart(out, std::move(mesh), preset, {0.0, 0.0, 0.0});
  return out;
}

PreviewComposition ComposeAssembly(const Assembly& assembly) {
  PreviewComposition out;
  AddToolParts(out, assembly.tool, {0.0, 0.0, 0.0});
  util::STLObject holders;
  assembly.MakeHolderMesh(holders);
  holders.Move(math::Size3(0.0, 0.0, assembly.PROJECTION));
  AddPart(out, std::move(holders), kDarkGrey, {0.0, 0.0, 0.0});
  return out;
}

int ViewFamily(int type) {
  constexpr int kFamilies[] = {100, 200, 300, 400, 500, 900};
  const int family = CategoryOf(type, kFamilies);
  // Drilling joins milling, so going from type 102 to 202 keeps the view.
  return family == 200 ? 100 : family;
}

FamilyView ChangeViewFamily(int type) {
  const int family = ViewFamily(type);
  if (family == g_view_family) return FamilyView::kKeep;
  g_view_family = family;
  switch (family) {
    case 300:
      return FamilyView::kIsometric;
    case 400:
      return FamilyView::kFront;
    default:
      return FamilyView::kDefault;
  }
}

void ResetViewFamily() {
  g_view_family = -1;
}

}  // namespace qorm::cnc::preview
