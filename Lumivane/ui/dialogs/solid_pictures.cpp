#include "Lumivane/ui/dialogs/solid_pictures.h"

#include <wx/dcmemory.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace lumivane {

namespace {

struct V3 {
  double x = 0, y = 0, z = 0;
};

V3 operator+(V3 a, V3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
V3 operator*(double k, V3 a) {
  return {k * a.x, k * a.y, k * a.z};
}
double Dot(V3 a, V3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
V3 Cross(V3 a, V3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

constexpr double kPi = std::numbers::pi;
// The view: from 30° right of the front and 25° above the ground.
const double kAzimuth = 30.0 * kPi / 180.0;
const double kElevation = 25.0 * kPi / 180.0;
// Towards the viewer, the screen's right and the screen's up, in model coordinates (x right,
// y away from the viewer, z up).
const V3 kToViewer{std::cos(kElevation) * std::sin(kAzimuth),
                   -std::cos(kElevation) * std::cos(kAzimuth), std::sin(kElevation)};
const V3 kRight{std::cos(kAzimuth), std::sin(kAzimuth), 0.0};
const V3 kUp{-std::sin(kElevation) * std::sin(kAzimuth), std::sin(kElevation) * std::cos(kAzimuth),
             std::cos(kElevation)};

const wxColour kSolidColour(0, 64, 160);
const wxColour kHiddenColour(130, 150, 190);
const wxColour kDimensionColour(200, 0, 0);

// Screen points as doubles; rounded only when drawn.
struct P2 {
  double x = 0, y = 0;
};
P2 operator+(P2 a, P2 b) {
  return {a.x + b.x, a.y + b.y};
}
P2 operator-(P2 a, P2 b) {
  return {a.x - b.x, a.y - b.y};
}
P2 operator*(double k, P2 a) {
  return {k * a.x, k * a.y};
}
double Length(P2 a) {
  return std::hypot(a.x, a.y);
}
P2 Unit(P2 a) {
  const double l = Length(a);
  return l > 0 ? P2{a.x / l, a.y / l} : P2{};
}
wxPoint Pt(P2 a) {
  return {static_cast<int>(std::lround(a.x)), static_cast<int>(std::lround(a.y))};
}

// A line picture of solids in a parallel projection, with dimension marks.
class Sketch {
 public:
  // `origin` is where the model's origin appears; `scale` pixels per model unit.
  Sketch(wxDC& dc, P2 origin, double scale) : dc_(dc), origin_(origin), scale_(scale) {
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
    dc_.SetFont(wxFontInfo(8));
    dc_.SetTextForeground(*wxBLACK);
  }

  P2 At(V3 p) const {
    return {origin_.x + scale_ * Dot(p, kRight), origin_.y - scale_ * Dot(p, kUp)};
  }

  // A polyline with one visibility per segment: runs of visible segments drawn solid, runs of
  // hidden ones dashed.
  void Polyline(const std::vector<V3>& points, const std::vector<bool>& visible) {
    std::size_t start = 0;
    for (std::size_t i = 1; i <= visible.size(); ++i) {
      if (i < visible.size() && visible[i] == visible[start]) continue;
      std::vector<wxPoint> run;
      for (std::size_t k = start; k <= i; ++k) run.push_back(Pt(At(points[k])));
      UsePen(visible[start]);
      dc_.DrawLines(static_cast<int>(run.size()), run.data());
      start = i;
    }
  }

  void Edge(V3 a, V3 b, bool visible) { Polyline({a, b}, {visible}); }

  // A prism of height `height` over a closed outline in the ground plane, given with the
  // outward normal of each segment (segment i runs from point i to point i + 1) and whether
  // each point is a sharp corner.
  void Prism(const std::vector<V3>& outline, const std::vector<V3>& normals,
             const std::vector<bool>& sharp, double height) {
    const std::size_t n = outline.size();
    std::vector<V3> bottom = outline, top;
    for (const V3& p : outline) top.push_back(p + V3{0, 0, height});
    bottom.push_back(outline.front());
    top.push_back(top.front());
    std::vector<bool> sideVisible;
    for (const V3& normal : normals) sideVisible.push_back(Dot(normal, kToViewer) > 0);
    Polyline(bottom, sideVisible);
    Polyline(top, std::vector<bool>(n, true));
    for (std::size_t i = 0; i < n; ++i) {
      const bool before = sideVisible[(i + n - 1) % n], after = sideVisible[i];
      if (before != after || sharp[i]) {
        Edge(outline[i], top[i], before || after);
      }
    }
  }

  // A solid between an elliptic bottom (radii `bottom` along x and y) on the ground and a
  // parallel elliptic top at `height` (radii zero: a cone's apex), both centred on the z axis.
  void Revolved(P2 bottom, P2 top, double height) {
    constexpr int kSteps = 144;
    const auto rim = [](P2 radii, double t, double z) {
      return V3{radii.x * std::cos(t), radii.y * std::sin(t), z};
    };
    // How much the side faces the viewer along the generator at parameter t.
    const auto facing = [&](double t) {
      const V3 along{-bottom.x * std::sin(t), bottom.y * std::cos(t), 0};
      const V3 up{(top.x - bottom.x) * std::cos(t), (top.y - bottom.y) * std::sin(t), height};
      return Dot(Cross(along, up), kToViewer);
    };
    std::vector<V3> lower, upper;
    std::vector<bool> visible;
    for (int i = 0; i <= kSteps; ++i) {
      const double t = 2 * kPi * i / kSteps;
      lower.push_back(rim(bottom, t, 0));
      upper.push_back(rim(top, t, height));
      if (i < kSteps) visible.push_back(facing(t + kPi / kSteps) > 0);
    }
    Polyline(lower, visible);
    if (top.x > 0 && top.y > 0) Polyline(upper, std::vector<bool>(kSteps, true));
    // The outline's sides: the generators where the side turns away from the viewer.
    for (int i = 0; i < kSteps; ++i) {
      const double t0 = 2 * kPi * i / kSteps, t1 = 2 * kPi * (i + 1) / kSteps;
      const double f0 = facing(t0), f1 = facing(t1);
      if ((f0 > 0) == (f1 > 0)) continue;
      const double t = t0 + (t1 - t0) * f0 / (f0 - f1);
      Edge(rim(bottom, t, 0), rim(top, t, height), true);
    }
  }

  // A sphere of radius `r` about `centre`: its outline and its equator.
  void Sphere(V3 centre, double r) {
    UsePen(true);
    dc_.DrawCircle(Pt(At(centre)), static_cast<int>(std::lround(r * scale_)));
    constexpr int kSteps = 144;
    std::vector<V3> equator;
    std::vector<bool> visible;
    for (int i = 0; i <= kSteps; ++i) {
      const double t = 2 * kPi * i / kSteps;
      equator.push_back(centre + V3{r * std::cos(t), r * std::sin(t), 0});
      const double mid = t + kPi / kSteps;
      if (i < kSteps) visible.push_back(Dot({std::cos(mid), std::sin(mid), 0}, kToViewer) > 0);
    }
    Polyline(equator, visible);
  }

  // A dimension between screen points `a` and `b`: extension lines from them to `aEnd` and
  // `bEnd`, the dimension line between those with an arrow at each end, and `text` beyond its
  // middle, away from the solid.
  void Dimension(P2 a, P2 b, P2 aEnd, P2 bEnd, const wxString& text) {
    dc_.SetPen(wxPen(kDimensionColour, 1));
    const P2 out = Unit(aEnd - a);
    for (const auto& [from, to] : {std::pair{a, aEnd}, std::pair{b, bEnd}}) {
      if (Length(to - from) > 3) dc_.DrawLine(Pt(from + 2 * out), Pt(to + 3 * out));
    }
    dc_.DrawLine(Pt(aEnd), Pt(bEnd));
    Arrow(bEnd, aEnd);
    Arrow(aEnd, bEnd);
    Label(0.5 * (aEnd + bEnd), Length(out) > 0 ? out : Unit(P2{0, 1}), text);
  }

  // A dimension of model points `a` and `b` drawn `offset` (model units) away from them.
  void Dimension(V3 a, V3 b, V3 offset, const wxString& text) {
    Dimension(At(a), At(b), At(a + offset), At(b + offset), text);
  }

  // A leader with an arrow at `target` and `text` beyond its other end `from`.
  void Leader(P2 target, P2 from, const wxString& text) {
    dc_.SetPen(wxPen(kDimensionColour, 1));
    dc_.DrawLine(Pt(from), Pt(target));
    Arrow(from, target);
    Label(from, Unit(from - target), text);
  }

 private:
  void UsePen(bool visible) {
    dc_.SetPen(visible ? wxPen(kSolidColour, 2) : wxPen(kHiddenColour, 1, wxPENSTYLE_SHORT_DASH));
  }

  // An arrowhead at `tip`, pointing away from `from`.
  void Arrow(P2 from, P2 tip) {
    const P2 back = Unit(from - tip), side{-back.y, back.x};
    const wxPoint head[] = {Pt(tip), Pt(tip + 6 * back + 2.5 * side),
                            Pt(tip + 6 * back - 2.5 * side)};
    dc_.SetBrush(wxBrush(kDimensionColour));
    dc_.DrawPolygon(3, head);
    dc_.SetBrush(*wxTRANSPARENT_BRUSH);
  }

  // `text` placed beside `at`, on the side `away` points to.
  void Label(P2 at, P2 away, const wxString& text) {
    const wxSize size = dc_.GetTextExtent(text);
    const double reach = std::abs(away.x) * size.x / 2.0 + std::abs(away.y) * size.y / 2.0 + 3.0;
    const P2 centre = at + reach * away;
    dc_.DrawText(text, Pt(centre - P2{size.x / 2.0, size.y / 2.0}));
  }

  wxDC& dc_;
  P2 origin_;
  double scale_;
};

// A rectangle of `width` (x) by `length` (y) from the origin, its corners rounded by `radius`.
void RoundedOutline(double width, double length, double radius, std::vector<V3>& points,
                    std::vector<V3>& normals, std::vector<bool>& sharp) {
  const V3 centres[] = {{width - radius, radius, 0},
                        {width - radius, length - radius, 0},
                        {radius, length - radius, 0},
                        {radius, radius, 0}};
  constexpr int kArcSteps = 8;
  for (int corner = 0; corner < 4; ++corner) {
    const double start = (corner - 1) * kPi / 2;  // -90°, 0°, 90°, 180°
    for (int i = 0; i <= kArcSteps; ++i) {
      const double a = start + (kPi / 2) * i / kArcSteps;
      points.push_back(centres[corner] + radius * V3{std::cos(a), std::sin(a), 0});
      sharp.push_back(radius <= 0 && i == 0);
      // The straight side after the arc's last point, the arc's chord otherwise.
      const double na = i < kArcSteps ? a + (kPi / 4) / kArcSteps : a + kPi / 4;
      const double straight = start + kPi / 2;
      normals.push_back(i < kArcSteps ? V3{std::cos(na), std::sin(na), 0}
                                      : V3{std::cos(straight), std::sin(straight), 0});
    }
  }
}

void DrawBox(Sketch& sketch, bool extended) {
  const double w = 100, l = 60, t = 40, r = extended ? 12 : 0;
  std::vector<V3> outline, normals;
  std::vector<bool> sharp;
  RoundedOutline(w, l, r, outline, normals, sharp);
  sketch.Prism(outline, normals, sharp, t);
  sketch.Dimension(V3{0, 0, 0}, V3{w, 0, 0}, V3{0, 0, -16}, L"横長さ");
  sketch.Dimension(V3{w, 0, 0}, V3{w, l, 0}, 16 * kRight, L"縦長さ");
  sketch.Dimension(V3{0, 0, 0}, V3{0, 0, t}, -14 * kRight, L"厚み");
  if (extended) {
    const V3 arc = V3{w - r, l - r, t} + r * V3{std::cos(kPi / 4), std::sin(kPi / 4), 0};
    const P2 target = sketch.At(arc);
    sketch.Leader(target, target + P2{10, -16}, L"コーナーR");
  }
}

void DrawCylinder(Sketch& sketch, bool extended) {
  const double h = 50;
  const P2 lower = extended ? P2{45, 30} : P2{40, 40};
  const P2 upper = extended ? P2{30, 20} : lower;
  sketch.Revolved(lower, upper, h);
  if (!extended) {
    sketch.Dimension(V3{-lower.x, 0, h}, V3{lower.x, 0, h}, V3{0, 0, 22}, L"直径");
    const V3 side = -lower.x * kRight;
    sketch.Dimension(side, side + V3{0, 0, h}, -14 * kRight, L"厚み");
    return;
  }
  sketch.Dimension(V3{-upper.x, 0, h}, V3{upper.x, 0, h}, V3{0, 0, 18}, L"横径(上面)");
  sketch.Dimension(V3{0, -upper.y, h}, V3{0, upper.y, h}, V3{upper.x + 30, 0, 0}, L"縦径(上面)");
  sketch.Dimension(V3{-lower.x, 0, 0}, V3{lower.x, 0, 0}, V3{0, 0, -30}, L"横径(下面)");
  sketch.Dimension(V3{0, -lower.y, 0}, V3{0, lower.y, 0}, V3{lower.x + 14, 0, 0}, L"縦径(下面)");
  const V3 side = -lower.x * kRight;
  sketch.Dimension(side, side + V3{0, 0, h}, -12 * kRight, L"厚み");
}

void DrawSphere(Sketch& sketch) {
  const double r = 45;
  const V3 centre{0, 0, r};
  sketch.Sphere(centre, r);
  sketch.Dimension(centre + (-r) * kRight, centre + r * kRight, (r + 10) * kUp, L"直径");
}

void DrawCone(Sketch& sketch, bool extended) {
  const P2 base = extended ? P2{50, 32} : P2{45, 45};
  const double h = 75;
  sketch.Revolved(base, P2{0, 0}, h);
  sketch.Dimension(V3{-base.x, 0, 0}, V3{base.x, 0, 0}, V3{0, 0, -22}, L"横長さ(径)");
  if (extended) {
    sketch.Dimension(V3{0, -base.y, 0}, V3{0, base.y, 0}, V3{base.x + 16, 0, 0}, L"縦長さ(径)");
  }
  // The height beside the solid, from the ground to the apex's level.
  const P2 ground = sketch.At(-base.x * kRight), apex = sketch.At(V3{0, 0, h});
  const double x = ground.x - 14;
  sketch.Dimension(ground, apex, P2{x, ground.y}, P2{x, apex.y}, L"高さ");
}

}  // namespace

wxBitmap DrawSolidPicture(int id) {
  if (id < 357 || id > 364) return wxBitmap();
  wxBitmap bitmap(kSolidPictureWidth, kSolidPictureHeight);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  const bool extended = id <= 360;
  switch (extended ? id : id - 4) {
    case 357: {
      Sketch sketch(dc, P2{78, 108}, 1.15);
      DrawBox(sketch, extended);
      break;
    }
    case 358: {
      Sketch sketch(dc, P2{130, 106}, 1.0);
      DrawCylinder(sketch, extended);
      break;
    }
    case 359: {
      Sketch sketch(dc, P2{140, 142}, 1.1);
      DrawSphere(sketch);
      break;
    }
    default: {
      Sketch sketch(dc, P2{130, 118}, 1.0);
      DrawCone(sketch, extended);
      break;
    }
  }
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace lumivane
