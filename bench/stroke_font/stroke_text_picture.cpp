// stroke_text_picture: draws a line of text with the stroke font into a grey-scale PNG.
//
//   stroke_text_picture OUTPUT.png [TEXT] [CELL_PIXELS]
//
// TEXT is UTF-8 (a mixed Latin, kana and kanji line by default); the font is the one the
// programs find (Glyvex.dat in $QORM_DATA_DIR or the data folder).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "libQorm/math/poly.h"
#include "libQorm/string/code_page.h"
#include "libQorm/util/stroke_font.h"

namespace {

struct Canvas {
  int width;
  int height;
  std::vector<unsigned char> pixels;

  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 255) {}

  // A line of about two pixels, drawn by stamping small squares along it; y grows upwards.
  void Line(double x0, double y0, double x1, double y1) {
    const int steps = static_cast<int>(std::ceil(std::hypot(x1 - x0, y1 - y0) * 2)) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
      const int y = height - 1 - static_cast<int>(std::lround(y0 + (y1 - y0) * t));
      for (int dy = 0; dy <= 1; ++dy) {
        for (int dx = 0; dx <= 1; ++dx) {
          if (x + dx >= 0 && x + dx < width && y + dy >= 0 && y + dy < height) {
            pixels[static_cast<std::size_t>(y + dy) * width + x + dx] = 0;
          }
        }
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.png [TEXT] [CELL_PIXELS]\n", argv[0]);
    return 2;
  }
  const std::wstring text = qorm::string::Utf8ToWide(
      argc > 2 ? argv[2] : "Weld No.12 (ABC) 溶接ロボット あいうえお 東京都 R=3.5");
  const double cell = argc > 3 ? std::atof(argv[3]) : 64.0;
  const double spacing = cell * 0.1;

  qorm::util::StrokeFont& font = qorm::util::StrokeFontHelper::GetFont();
  const auto file = qorm::util::StrokeFontHelper::GetFontFile();
  if (font.Load(file, 96) != 0) {
    std::fprintf(stderr, "stroke_text_picture: cannot open %s\n", file.c_str());
    return 1;
  }
  const double margin = cell * 0.75;
  qorm::math::PolyArray polys;
  qorm::util::StrokeTextToPolys(text, polys, qorm::math::Point(margin, margin), cell, cell, spacing,
                                0, 0);

  const int width =
      static_cast<int>(2 * margin + static_cast<double>(text.size()) * (cell + spacing));
  Canvas canvas(width, static_cast<int>(2 * margin));
  for (const auto& poly : polys.polys) {
    const qorm::math::Point* previous = nullptr;
    for (const auto& v : poly.vertices) {
      if (previous) canvas.Line(previous->x, previous->y, v.position.x, v.position.y);
      previous = &v.position;
    }
  }
  if (!stbi_write_png(argv[1], canvas.width, canvas.height, 1, canvas.pixels.data(),
                      canvas.width)) {
    std::fprintf(stderr, "stroke_text_picture: cannot write %s\n", argv[1]);
    return 1;
  }
  std::printf("%s: %zu polylines\n", argv[1], polys.polys.size());
  return 0;
}
