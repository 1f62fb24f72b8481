/*
 * Builds outlines and triangle meshes of turned bodies. A holder's segments become an outline
 * running from the bottom up; RevolveOutline reverses it and cuts it into spans, FillSpanGaps
 * bridges the jumps in diameter, and RevolveSpans turns the spans into facets from the top down.
 * The gaps have to be filled before revolving, because the level edges of the outline are dropped
 * when the spans are made. An assembly's holder mesh is a chain of such bodies, each raised by the
 * heights of those before it.
 */
#include "libQorm/cnc/revolve.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "libQorm/cnc/assembly.h"
#include "libQorm/cnc/holder.h"
#include "libQorm/math/chord_walk.h"
#include "libQorm/math/tolerance.h"

namespace qorm::cnc {

namespace {

using math::Point3;

// The number of equal steps that keeps the chords of a circle of radius `radius` within the
// tolerance, rounded up; 0 when there is no circle or no usable tolerance.
int StepsPerCircle(double radius, double tolerance) {
  // Written as negated comparisons so that NaN is refused too.
  if (!(radius > 0) || !(tolerance > 0)) return 0;
  // A chord at distance radius - sagitta from the centre spans twice acos((radius - sagitta) /
  // radius). Radius 10 with tolerance 0.01 gives acos(0.999), about 0.0447, so 70.2 steps, rounded
  // up to 71. Half the radius gives chords of 120 degrees, hence a triangle, and keeps the
  // argument of acos in range.
  const double sagitta = tolerance > radius ? radius / 2 : tolerance;
  const double steps = std::ceil(math::kTwoPi / (2 * std::acos((radius - sagitta) / radius)));
  if (!(steps >= 1)) return 0;
  // A tiny tolerance can round the acos argument to 1 and make steps infinite; the cap has to come
  // before the conversion to int.
  return static_cast<int>(std::min<double>(steps, math::ChordWalk::kMaxChords));
}

}  // namespace

void RevolveSpans(util::STLObject& out, const std::vector<ProfileSpan>& spans, double startZ,
                  double chordTolerance) {
  double widest = 0;
  for (const ProfileSpan& span : spans) {
    widest = std::max({widest, span.topDiameter / 2, span.bottomDiameter / 2});
  }
  const int n = StepsPerCircle(widest, chordTolerance);
  if (n == 0) return;
  // The angles k·step, k = 1 … n, with their cosines and sines computed once, so that the
  // rings of neighbouring spans share their vertices exactly.
  std::vector<double> cosines(n);
  std::vector<double> sines(n);
  const double step = math::kTwoPi / n;
  for (int k = 0; k < n; ++k) {
    cosines[k] = std::cos((k + 1) * step);
    sines[k] = std::sin((k + 1) * step);
  }
  const auto at = [&cosines, &sines](double r, int k, double z) {
    return Point3(r * cosines[k], r * sines[k], z);
  };

  double z = startZ;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const double r1 = spans[i].topDiameter / 2;
    const double r2 = spans[i].bottomDiameter / 2;
    const double z2 = z - spans[i].height;
    if (std::max(r1, r2) > 0) {
      const Point3 top_centre(0, 0, z);
      const Point3 bottom_centre(0, 0, z2);
      for (int a = 0; a < n; ++a) {
        // The last step joins back to index 0, which closes the ring on identical vertices.
        const int b = (a + 1) % n;
        if (i == 0) out.facets.emplace_back(top_centre, at(r1, a, z), at(r1, b, z));
        // Two triangles per step make the side. The vertex order sets the direction of the normal,
        // which is why the bottom cap below takes b before a while the top cap takes a before b.
        out.facets.emplace_back(at(r1, a, z), at(r2, a, z2), at(r1, b, z));
        out.facets.emplace_back(at(r2, a, z2), at(r2, b, z2), at(r1, b, z));
        if (i + 1 == spans.size())
          out.facets.emplace_back(bottom_centre, at(r2, b, z2), at(r2, a, z2));
      }
    }
    // Moves on even for a span without width, so the spans below it keep their heights.
    z = z2;
  }
}

// A bottom diameter of 20 followed by a top diameter of 12 gets {20, 12, 0} in between, which
// RevolveSpans draws as a flat shoulder.
void FillSpanGaps(std::vector<ProfileSpan>& spans) {
  if (spans.empty()) return;
  std::vector<ProfileSpan> filled;
  filled.reserve(spans.size() * 2);
  filled.push_back(spans.front());
  for (auto it = std::next(spans.begin()); it != spans.end(); ++it) {
    const double previous_bottom = filled.back().bottomDiameter;
    if (!math::IsNear(it->topDiameter, previous_bottom)) {
      filled.push_back({previous_bottom, it->topDiameter, 0.0});
    }
    filled.push_back(*it);
  }
  spans = std::move(filled);
}

void RevolveOutline(const math::Poly& outline, const std::wstring& name, double chordTolerance,
                    util::STLObject& out) {
  out.facets.clear();
  out.name = name;
  if (outline.vertices.empty()) return;
  math::Poly downward = outline;
  downward.Reverse();
  std::vector<ProfileSpan> spans;
  for (auto previous = downward.vertices.begin(), it = std::next(previous);
       it != downward.vertices.end(); previous = it++) {
    const math::Point& p = previous->position;
    const math::Point& c = it->position;
    // A level edge has no height to revolve. Inside the body FillSpanGaps restores it as a ring;
    // at the two ends the caps take its place. The outline (0,0), (10,0), (10,50), (0,50) thus
    // leaves one span {20, 20, 50}.
    if (math::IsNear(p.y, c.y)) continue;
    spans.push_back({2 * p.x, 2 * c.x, p.y - c.y});
  }
  FillSpanGaps(spans);
  RevolveSpans(out, spans, downward.vertices.front().position.y, chordTolerance);
}

void Holder::MakeProfile(math::Poly& out) const {
  out.Init();
  if (SEGMENTS.empty()) return;
  out.AddPoint(math::Point(0, 0));
  double y = 0;
  // Segments are stored from the top down, so they are walked backwards. With {40, 40, 30} above
  // {20, 20, 50} the points are (0,0), (10,0), (10,50), (20,50), (20,80), (0,80).
  for (auto it = SEGMENTS.rbegin(); it != SEGMENTS.rend(); ++it) {
    out.AddPoint(math::Point(it->bottomDiameter / 2, y));
    y += it->height;
    out.AddPoint(math::Point(it->topDiameter / 2, y));
  }
  out.AddPoint(math::Point(0, y));
  out.Simplify(0.001);
  // Fewer than two points form no edge; emptying the outline lets MakeMesh test for emptiness
  // alone.
  if (out.vertices.size() < 2) out.Init();
}

void Holder::MakeMesh(util::STLObject& out) const {
  out.facets.clear();
  math::Poly outline;
  MakeProfile(outline);
  if (outline.vertices.empty()) return;
  RevolveOutline(outline, ID, 0.01, out);
}

void Assembly::MakeHolderMesh(util::STLObject& out) const {
  out.facets.clear();
  double offset = 0;
  util::STLObject mesh;
  for (const Holder& holder : holders) {
    holder.MakeMesh(mesh);
    if (!mesh.facets.empty()) {
      mesh.Move(math::Size3(0, 0, offset));
      // Splicing moves the list nodes without copying facets and leaves mesh empty for the next
      // holder.
      out.facets.splice(out.facets.end(), mesh.facets);
    }
    offset += holder.GetHeight();
  }
}

}  // namespace qorm::cnc
