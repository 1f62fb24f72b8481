// make-dxf: writes an R2000 ASCII DXF drawing with N entities in model space, a mix of
// lines, arcs, circles, polylines with bulges, ellipses, texts, multi-line texts and block
// references on twelve layers. The same N always gives the same file.
//
//   make-dxf OUTPUT.dxf [N]     (N defaults to 100000)
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// One DXF group: the code on its own line, padded to three places, then the value on the next.
void Pair(std::FILE* f, int code, const std::string& value) {
  std::fprintf(f, "%3d\n%s\n", code, value.c_str());
}

void Real(std::FILE* f, int code, double value) { std::fprintf(f, "%3d\n%.6f\n", code, value); }

// DXF keeps a point's y and z at the x code plus 10 and plus 20, so code 11 writes groups 11, 21
// and 31.
void Point(std::FILE* f, int code, double x, double y, double z = 0) {
  Real(f, code, x);
  Real(f, code + 10, y);
  Real(f, code + 20, z);
}

// The start of an entity with its subclass markers, which readers of R2000 files expect.
void Entity(std::FILE* f, const char* type, const std::string& layer, const char* subclass) {
  // Group 0 must come first because it ends the previous entity and starts this one. The groups
  // the caller writes next belong to the subclass named last.
  Pair(f, 0, type);
  Pair(f, 100, "AcDbEntity");
  Pair(f, 8, layer);
  Pair(f, 100, subclass);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: make-dxf OUTPUT.dxf [N]\n", stderr);
    return 2;
  }
  const long n = argc > 2 ? std::atol(argv[2]) : 100000;
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  // The fixed seed makes runs repeatable. All draws share this generator, so adding, removing or
  // reordering one changes the entities after it.
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> coord(0.0, 1000.0), size(0.5, 20.0), angle(0.0, 360.0);

  Pair(f, 0, "SECTION");
  Pair(f, 2, "HEADER");
  Pair(f, 9, "$ACADVER");
  Pair(f, 1, "AC1015");
  Pair(f, 9, "$DWGCODEPAGE");
  Pair(f, 3, "ANSI_932");
  Pair(f, 0, "ENDSEC");
  Pair(f, 0, "SECTION");
  Pair(f, 2, "TABLES");
  Pair(f, 0, "TABLE");
  Pair(f, 2, "LAYER");
  for (int l = 0; l < 12; ++l) {
    Pair(f, 0, "LAYER");
    // Layers 0, 3, 6 and 9 have bare numbers as names, the others read like "Layer1". The entity
    // loop builds its names by the same rule, and the two must stay in step.
    Pair(f, 2, l % 3 == 0 ? std::to_string(l) : "Layer" + std::to_string(l));
    Pair(f, 70, "0");
    Pair(f, 62, std::to_string(l + 1));
    Pair(f, 6, l % 4 == 1 ? "DASHED" : "CONTINUOUS");
  }
  Pair(f, 0, "ENDTAB");
  Pair(f, 0, "ENDSEC");
  Pair(f, 0, "SECTION");
  Pair(f, 2, "BLOCKS");
  Pair(f, 0, "BLOCK");
  Pair(f, 8, "0");
  // The INSERT entities refer to this block by name. Its line is 2 units long, so their scale of 2
  // draws it 4 units long.
  Pair(f, 2, "MARK");
  Pair(f, 70, "0");
  Point(f, 10, 0, 0);
  Entity(f, "LINE", "0", "AcDbLine");
  Point(f, 10, -1, 0);
  Point(f, 11, 1, 0);
  Entity(f, "CIRCLE", "0", "AcDbCircle");
  Point(f, 10, 0, 0);
  Real(f, 40, 0.5);
  Pair(f, 0, "ENDBLK");
  Pair(f, 8, "0");
  Pair(f, 0, "ENDSEC");

  Pair(f, 0, "SECTION");
  Pair(f, 2, "ENTITIES");
  for (long i = 0; i < n; ++i) {
    const std::string layer = (i % 12) % 3 == 0 ? std::to_string(i % 12) : "Layer" + std::to_string(i % 12);
    const double x = coord(random), y = coord(random), r = size(random);
    // The kind repeats every 8 entities and the layer every 12, so one case meets just three
    // layers: circles come at i = 3, 11, 19 and fall on layers 3, 11 and 7.
    switch (i % 8) {
      case 0:
      case 1:
        Entity(f, "LINE", layer, "AcDbLine");
        Point(f, 10, x, y);
        Point(f, 11, x + r, y - r, 1);
        break;
      case 2:
        Entity(f, "ARC", layer, "AcDbCircle");
        Point(f, 10, x, y);
        Real(f, 40, r);
        // Centre and radius belong to the circle subclass, the angles in degrees to the arc
        // subclass. An end angle below the start is valid, as the arc runs anticlockwise through
        // 0.
        Pair(f, 100, "AcDbArc");
        Real(f, 50, angle(random));
        Real(f, 51, angle(random));
        break;
      case 3:
        Entity(f, "CIRCLE", layer, "AcDbCircle");
        Pair(f, 62, "1");
        Point(f, 10, x, y);
        Real(f, 40, r);
        break;
      case 4:
        Entity(f, "LWPOLYLINE", layer, "AcDbPolyline");
        // The vertex count must match the loop below; flag 1 in group 70 closes the outline.
        Pair(f, 90, "4");
        Pair(f, 70, "1");
        for (int k = 0; k < 4; ++k) {
          Real(f, 10, x + (k == 1 || k == 2 ? r : 0));
          Real(f, 20, y + (k >= 2 ? r : 0));
          // A bulge follows its vertex and bends the segment that starts there. It is the tangent
          // of a quarter of the arc's angle: 0.4 gives about 87 degrees anticlockwise, and the
          // negative value turns clockwise.
          if (k % 2 == 0) Real(f, 42, k == 0 ? 0.4 : -0.3);
        }
        break;
      case 5:
        Entity(f, "TEXT", layer, "AcDbText");
        Point(f, 10, x, y);
        Real(f, 40, r / 4);
        // %%c is the DXF code for the diameter sign; i = 5 with r = 7.8 gives "Part 5 %%c7".
        Pair(f, 1, "Part " + std::to_string(i) + " %%c" + std::to_string(static_cast<int>(r)));
        Real(f, 50, angle(random));
        break;
      case 6:
        // Here i % 16 is either 6 or 14, so multi-line texts and ellipses take turns.
        if (i % 16 == 6) {
          Entity(f, "MTEXT", layer, "AcDbMText");
          Point(f, 10, x, y);
          Real(f, 40, 2.5);
          Pair(f, 71, "5");
          Pair(f, 1, "{\\fArial|b0;Note}\\P" + std::to_string(i) + "\\Pend");
        } else {
          Entity(f, "ELLIPSE", layer, "AcDbEllipse");
          Point(f, 10, x, y);
          // The major axis end is relative to the centre. Group 40 is then the ratio of minor to
          // major axis, and 41 and 42 are the start and end parameters in radians.
          Point(f, 11, r, r / 2);
          Real(f, 40, 0.5);
          Real(f, 41, 0.0);
          Real(f, 42, 3.0);
        }
        break;
      default:
        Entity(f, "INSERT", layer, "AcDbBlockReference");
        Pair(f, 2, "MARK");
        Point(f, 10, x, y);
        Real(f, 41, 2.0);
        Real(f, 42, 2.0);
        Real(f, 50, angle(random));
        break;
    }
  }
  Pair(f, 0, "ENDSEC");
  Pair(f, 0, "EOF");
  // Closing flushes what is still buffered, so a full disk may show up only here.
  if (std::fclose(f) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
