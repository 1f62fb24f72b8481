// Revolved tool and holder bodies: turned bands (ProfileSpan) and their STL facets.
#pragma once

#include <string>
#include <vector>

#include "libQorm/cnc/stl_object.h"
#include "libQorm/math/poly.h"

namespace qorm::cnc {

// One turned band of a body, from the top downward: the diameters at its top and bottom and
// its height. Each span starts where the previous one ended.
struct ProfileSpan {
  double topDiameter = 0.0;
  double bottomDiameter = 0.0;
  double height = 0.0;
};

// Appends to `out` the facets of the spans revolved about the Z axis, from `startZ`
// downward: a top cap on the first span, the side of every span and a bottom cap on the
// last, all facing outward (a span of height 0 is a flat ring). Every circle of the body is
// divided alike, into as many equal steps as the widest one needs to keep its chords within
// `chordTolerance` (half its radius when the tolerance is larger), so the bands meet edge to
// edge and the mesh is closed. Spans of no width add no facets; so does everything when no
// span has a width or the tolerance is not positive. At most 1,000,000 steps per circle.
void RevolveSpans(util::STLObject& out, const std::vector<ProfileSpan>& spans, double startZ,
                  double chordTolerance);

// Makes consecutive spans meet: wherever a span's top diameter differs by 1e-6 or more from
// the previous span's bottom diameter, a span of height 0 between the two is inserted.
void FillSpanGaps(std::vector<ProfileSpan>& spans);

// The body of an outline in the (radius, height) half-plane that runs from the tip up to the
// top: the outline reversed, each edge that changes height a span, the gaps filled, revolved
// with `chordTolerance` from the height of the outline's top. Replaces the mesh's facets and
// name (`name`). Empty outlines give no facets.
void RevolveOutline(const math::Poly& outline, const std::wstring& name, double chordTolerance,
                    util::STLObject& out);

}  // namespace qorm::cnc
