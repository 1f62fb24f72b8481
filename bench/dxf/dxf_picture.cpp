// dxf-picture: converts a DXF file as the viewer's DXF import does and draws the records,
// seen from +Z, into a PNG: lines, arcs and circles in their viewer colours, points as
// crosses, texts as the outlines of their character cells.
//
//   dxf-picture INPUT.dxf OUTPUT.png [PIXELS]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "Lumivane/scene/formats/dxf.h"

namespace {

using namespace torveklib::cadcam;
using Eigen::Vector3d;

// Each entry is 0xRRGGBB, the order Plot unpacks. The index is an entity's colour number, so 1 is
// blue and 2 is red.
constexpr unsigned kColours[15] = {0x000000, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00,
                                   0x00FFFF, 0xFFFF00, 0xFFFFFF, 0x000080, 0x800000,
                                   0x800080, 0x008000, 0x008080, 0x808000, 0x808080};

// A square RGB image, three bytes per pixel, that also maps drawing coordinates to pixels. minx,
// miny and scale must be set before the first Line, since X and Y read them on every call.
struct Canvas {
  int size;
  std::vector<unsigned char> rgb;
  double minx = 0, miny = 0, scale = 1;

  // The value 48 in every byte gives a dark grey background. The cast comes first so that the
  // product is computed in size_t and not in int.
  explicit Canvas(int s) : size(s), rgb(static_cast<std::size_t>(s) * s * 3, 48) {}

  void Plot(int x, int y, unsigned colour) {
    // Pixels outside the image are dropped, so Line needs no clipping of its own.
    if (x < 0 || y < 0 || x >= size || y >= size) return;
    // The buffer starts with the top row while y grows upwards, so the row is flipped: with size
    // 1200, y = 0 lands in row 1199.
    unsigned char* p = &rgb[(static_cast<std::size_t>(size - 1 - y) * size + x) * 3];
    p[0] = (colour >> 16) & 255;
    p[1] = (colour >> 8) & 255;
    p[2] = colour & 255;
  }
  double X(const Vector3d& p) const { return (p.x() - minx) * scale + 10; }
  double Y(const Vector3d& p) const { return (p.y() - miny) * scale + 10; }
  void Line(const Vector3d& a, const Vector3d& b, unsigned colour) {
    const double x0 = X(a), y0 = Y(a), x1 = X(b), y1 = Y(b);
    // The longer side in pixels, plus one, puts neighbouring samples at most a pixel apart, which
    // leaves no gaps. The added one also keeps the division by steps valid when both ends
    // coincide.
    const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
    for (int i = 0; i <= std::min(steps, 100000); ++i) {
      const double t = static_cast<double>(i) / steps;
      Plot(static_cast<int>(std::lround(x0 + (x1 - x0) * t)),
           static_cast<int>(std::lround(y0 + (y1 - y0) * t)), colour);
    }
  }
};

void Widen(const Vector3d& p, double& minx, double& miny, double& maxx, double& maxy) {
  minx = std::min(minx, p.x());
  miny = std::min(miny, p.y());
  maxx = std::max(maxx, p.x());
  maxy = std::max(maxy, p.y());
}

// The corners of a text's cells: for each cell its four corners.
std::vector<std::vector<Vector3d>> TextCells(const kvq_text3& t) {
  // The angle is in radians; y is x turned a quarter turn anticlockwise.
  const Vector3d x(std::cos(t.angle), std::sin(t.angle), 0), y(-x.y(), x.x(), 0);
  std::vector<std::vector<Vector3d>> cells;
  for (std::size_t i = 0; i < t.text.size(); ++i) {
    // The text's position is the centre of its first cell. With a width of 2, the cell at i = 2 is
    // centred 4 units further along x.
    const Vector3d c = Vector3d(t) + x * (static_cast<double>(i) * t.width);
    // The corners go round the cell in order, so joining each to the next, and the last to the
    // first, draws its outline.
    cells.push_back({c - x * (t.width / 2) - y * (t.height / 2), c + x * (t.width / 2) - y * (t.height / 2),
                     c + x * (t.width / 2) + y * (t.height / 2), c - x * (t.width / 2) + y * (t.height / 2)});
  }
  return cells;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: dxf-picture INPUT.dxf OUTPUT.png [PIXELS]\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  kvq drawing;
  DxfReport report;
  if (ReadDxfDrawing(bytes.str(), DXF_PARAMETA{}, drawing, &report) != 0) {
    std::fprintf(stderr, "dxf-picture: %s: %s\n", argv[1], report.error.c_str());
    return 1;
  }
  // The limits start inside out, so the first point given to Widen sets all four.
  double minx = 1e300, miny = 1e300, maxx = -1e300, maxy = -1e300;
  for (const auto& e : drawing) {
    const qorm::math::BoundsBox b = e->GetBoundsBox();
    // A box whose min lies beyond its max holds nothing and would spoil the limits.
    if (b.min.x() <= b.max.x()) {
      Widen(b.min, minx, miny, maxx, maxy);
      Widen(b.max, minx, miny, maxx, maxy);
    }
    if (e->GetType() == kKvqText3) {
      for (const auto& cell : TextCells(static_cast<const kvq_text3&>(*e)))
        for (const auto& p : cell) Widen(p, minx, miny, maxx, maxy);
    }
  }
  Canvas canvas(argc > 3 ? std::atoi(argv[3]) : 1200);
  canvas.minx = minx;
  canvas.miny = miny;
  // The 20 pixels are the margin of 10 on each side that X and Y add. The larger extent sets the
  // scale for both axes, which keeps proportions: 500 x 200 units on 1200 pixels gives 1180 / 500
  // = 2.36. The 1e-9 prevents a division by zero for a single point.
  canvas.scale = (canvas.size - 20) / std::max({maxx - minx, maxy - miny, 1e-9});
  for (const auto& e : drawing) {
    // Numbers outside the table take its nearest end, so 20 becomes 14. Black is replaced by a
    // very dark grey.
    const unsigned colour = kColours[std::clamp(e->colour, 0, 14)] == 0 ? 0x202020 : kColours[std::clamp(e->colour, 0, 14)];
    switch (e->GetType()) {
      case kKvqPoint3: {
        const Vector3d p = static_cast<const kvq_point3&>(*e);
        // Three pixels expressed in drawing units, so crosses keep their size at any scale.
        const double d = 3 / canvas.scale;
        canvas.Line(p - Vector3d(d, d, 0), p + Vector3d(d, d, 0), colour);
        canvas.Line(p - Vector3d(d, -d, 0), p + Vector3d(d, -d, 0), colour);
        break;
      }
      case kKvqLine3: {
        const auto& l = static_cast<const kvq_line3&>(*e);
        canvas.Line(l.start, l.end, colour);
        break;
      }
      case kKvqArc3: {
        const auto& a = static_cast<const kvq_arc3&>(*e);
        // The arc is drawn as 256 chords from startAngle to endAngle, each starting where the last
        // one ended.
        const int n = 256;
        Vector3d previous = a.GetPointAt(a.startAngle);
        for (int i = 1; i <= n; ++i) {
          const Vector3d p = a.GetPointAt(a.startAngle + (a.endAngle - a.startAngle) * i / n);
          canvas.Line(previous, p, colour);
          previous = p;
        }
        break;
      }
      case kKvqText3:
        for (const auto& cell : TextCells(static_cast<const kvq_text3&>(*e)))
          for (int k = 0; k < 4; ++k) canvas.Line(cell[k], cell[(k + 1) % 4], colour);
        break;
      // Other kinds are not drawn, though their boxes have already widened the limits.
      default:
        break;
    }
  }
  if (!stbi_write_png(argv[2], canvas.size, canvas.size, 3, canvas.rgb.data(), canvas.size * 3)) {
    std::fprintf(stderr, "dxf-picture: cannot write %s\n", argv[2]);
    return 1;
  }
  std::printf("records=%zu layers=%zu\n", drawing.size(), report.layers.size());
  return 0;
}
