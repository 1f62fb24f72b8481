// Tessellation of the parametric models (box, cylinder, sphere, triangle solid) into meshes.
#pragma once

#include <cstddef>

#include "Lumivane/scene/model_object.h"
#include "Lumivane/scene/viewer_settings.h"

namespace lumivane {

// The most facets one parametric model may have; larger requests are refused.
inline constexpr std::size_t kMaxParametricFacets = 5'000'000;

// Rebuilds the mesh and outline loops of a parametric model (types 1 to 4) from its
// parameters at the chord tolerance `settings.ModelingToleranceArc`, and places it: rotated
// by `Angle` about its centre, dropped to z = 0, moved to `Point` and anchored by `Base`.
// Every facet's normal follows its vertex order and points out of the solid; the mesh is
// closed. `Point` and `Angle` read as before the call.
//
// Returns false, with an empty mesh, for a type outside 1 to 4 or a form `Type` that builds
// nothing, a tolerance that is not positive, a radius, diameter or size that is not
// positive (a negative height is valid), rounded corners that do not fit the box, or a
// request for more than kMaxParametricFacets facets.
bool BuildParametricModelFacets(ModelObject& model, const ViewerSettings& settings);

}  // namespace lumivane
