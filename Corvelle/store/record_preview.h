// What the tool library's previews draw for a record: the meshes with their colour presets and
// whether back faces are culled, and the family view the browser's preview remembers.
#pragma once

#include <vector>

#include "Corvelle/store/tool_form.h"
#include "libQorm/cnc/assembly.h"
#include "libQorm/cnc/holder.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/math/point3.h"

namespace qorm::cnc::preview {

// Colour presets (the preview's colour kinds).
inline constexpr int kGold = 1;
inline constexpr int kSilver = 2;
inline constexpr int kDarkGrey = 5;

using editor::PreviewPart;

struct PreviewComposition {
  std::vector<PreviewPart> parts;  // none without facets
  // Off for a wire, whose guides are seen from inside.
  bool culling = true;
};

// A tool: parts 1, 2 and 3 with the presets gold, dark grey and silver. A wire (401) adds its
// lower guide (part 5) and its upper guide (part 4) moved up by LENGTH, both dark grey, and
// turns culling off. A tool whose parts 1 to 3 give no facets (a wire, turning insert, saw blade
// or other tool) shows its whole body (part 0) in gold instead. Each mesh is rotated by `angles`
// (radians) about the origin after any move. Parts without facets are left out.
PreviewComposition ComposeTool(const Tool& tool, const math::Size3& angles = {0.0, 0.0, 0.0});
// A holder: its mesh in `preset`.
PreviewComposition ComposeHolder(const Holder& holder, int preset = kSilver);
// An assembly: its tool as ComposeTool, then the holders stacked along Z, moved up by
// PROJECTION (a negative projection puts them below the tool's origin), dark grey.
PreviewComposition ComposeAssembly(const Assembly& assembly);

// The view the browser's preview takes for a tool.
enum class FamilyView { kKeep, kIsometric, kFront, kDefault };

// The family of a tool type: 100 (milling and drilling alike), 300, 400, 500 or 900; 0 for a
// code outside them.
int ViewFamily(int type);
// Compares the tool's family with the one shown last in this process (-1 before the first):
// kKeep when they agree; otherwise the family is remembered and the view for it comes back
// (isometric for turning, front for wire EDM, the default matrix for the others). The
// remembered family outlives every dialog.
FamilyView ChangeViewFamily(int type);
// Forgets the family shown last (-1), as when the library is loaded.
void ResetViewFamily();

}  // namespace qorm::cnc::preview
