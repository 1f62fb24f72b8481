/*
 * Builds the meshes and boxes a preview draws from a plain tool record, and owns the preview
 * records. SetTool copies the dimensions into the full tool, asks MakePartMesh for one part after
 * another and appends what has facets to the record. The registry functions all work on one static
 * list, created on first use.
 */
#include "libQorx/core/gl_context.h"

#include <algorithm>
#include <memory>

#include "libQorm/cnc/stl_object.h"
#include "libQorm/cnc/tool.h"

namespace qorx {

namespace {

constexpr int kWireType = 401;

std::vector<std::unique_ptr<glContext>>& Records() {
  static std::vector<std::unique_ptr<glContext>> records;
  return records;
}

}  // namespace

void MakePartMesh(const qorm::cnc::Tool& tool, qorm::util::STLObject& out, int part) {
  if (tool.TYPE != kWireType) {
    tool.MakeMesh(out, part);
  } else if (part == 1) {
    tool.MakeMesh(out, 0);
  } else {
    // SetTool reuses one mesh object for its three parts, so without this the wire's body would be
    // added again as neck and shank.
    out.facets.clear();
  }
}

void SetTool(glContext& record, const Tool& tool) {
  qorm::cnc::Tool full;
  full.TYPE = tool.type;
  full.LENGTH = tool.LENGTH;
  full.SHOLDERLENGTH = tool.SHOLDERLENGTH;
  full.FLUTELENGTH = tool.FLUTELENGTH;
  full.DIA = tool.DIA;
  full.DIA2 = tool.DIA2;
  full.CRAD = tool.CRAD;
  full.FLUTEANGLE = tool.FLUTEANGLE;
  full.TAPERANGLE = tool.TAPERANGLE;
  full.NECKDIA = tool.NECKDIA;
  full.NECKLENGTH = tool.NECKLENGTH;
  full.NECKTAPERANGLE = tool.NECKTAPERANGLE;
  full.NECKRAD = tool.NECKRAD;
  full.NECKANGLE = tool.NECKANGLE;
  full.SHANKDIA = tool.SHANKDIA;
  full.SHANKTAPERANGLE = tool.SHANKTAPERANGLE;

  record.bounds.Reset();
  record.meshes.clear();
  qorm::util::STLObject mesh;
  for (int part = 1; part <= 3; ++part) {
    MakePartMesh(full, mesh, part);
    if (mesh.facets.empty()) continue;
    qorm::opengl::AppendPreviewMesh(record.meshes, record.bounds, mesh,
                                    kPartPresets[static_cast<std::size_t>(part - 1)]);
    record.part_bounds[static_cast<std::size_t>(part - 1)] = mesh.GetBoundsBox();
    // Works because part 1 comes first: a neck or shank with facets overwrites its copy in a later
    // pass.
    if (part == 1) record.part_bounds[1] = record.part_bounds[2] = record.part_bounds[0];
  }
}

glContext* Registry::Append() {
  return Records().emplace_back(std::make_unique<glContext>()).get();
}

void Registry::Remove(const glContext* record) {
  auto& records = Records();
  const auto it = std::find_if(records.begin(), records.end(),
                               [record](const auto& owned) { return owned.get() == record; });
  // Erasing destroys the record, so pointers to it dangle, and the indexes of later records drop
  // by one.
  if (it != records.end()) records.erase(it);
}

std::size_t Registry::Count() {
  return Records().size();
}

glContext* Registry::At(std::size_t index) {
  auto& records = Records();
  return index < records.size() ? records[index].get() : nullptr;
}

}  // namespace qorx
