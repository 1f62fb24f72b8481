// The search state of the chain search over the line and arc entities of the shape layers.
#pragma once

#include <unordered_map>
#include <memory>
#include <vector>

#include "Lumivane/scene/shape_entity.h"
#include "libQorm/math/point3.h"

namespace lumivane {

class ChainEndpointGrid;

// The state of CLumivaneDoc::FindChain and CLumivaneDoc::FindConnectingEntity. An entity
// joins when its kind is line or arc, its first attribute, second attribute and layer number
// pass the filters (-1 passes all; the third attribute is not compared), it is not visited,
// and its start or end point lies within 0.001 of `point` on each axis. Of all that join, the
// first in list order (layers, then entities) is taken.
struct FindChainParam {
  int colourFilter = -1;    // first attribute
  int lineTypeFilter = -1;  // second attribute
  int layerFilter = -1;     // layer number
  qorm::math::Point3 point{0.0, 0.0, 0.0};
  std::vector<const ShapeBase*> candidates;
  std::unordered_map<const ShapeBase*, bool> visited;

  FindChainParam();
  ~FindChainParam();
  FindChainParam(FindChainParam&&) noexcept;
  FindChainParam& operator=(FindChainParam&&) noexcept;

  // The endpoint grid of the entities that pass the filters, built on the first search and
  // again when the filters change. It points into the document's lists, so a state is not
  // to be used across a change of them.
  std::unique_ptr<ChainEndpointGrid> grid;
};

// The largest per-axis difference at which two end points join.
inline constexpr double kChainJoinTolerance = 0.001;

}  // namespace lumivane
