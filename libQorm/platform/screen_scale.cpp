/*
 * Scales pixel sizes by a DPI cached per axis, which a replaceable callback supplies on first use.
 */
#include "libQorm/platform/screen_scale.h"

#include <utility>

namespace qorm::mfc {
namespace {

std::function<ScreenDpi()>& Reader() {
  static std::function<ScreenDpi()> reader;
  return reader;
}

// 0 until read.
int dpi_x = 0;
int dpi_y = 0;

void ReadDpiOnce() {
  if (dpi_x != 0 && dpi_y != 0) return;
  ScreenDpi dpi;
  if (Reader()) dpi = Reader()();
  dpi_x = dpi.x > 0 ? dpi.x : 96;
  dpi_y = dpi.y > 0 ? dpi.y : 96;
}

// value * numerator / 96 rounded to nearest, halves away from zero.
int Scale(int value, int numerator) {
  const long long product = static_cast<long long>(value) * numerator;
  // Division truncates toward zero, so half of 96 is added with the product's sign: 3 at 144 DPI
  // gives 432 + 48 = 480, hence 5, and -3 gives -5.
  return static_cast<int>((product >= 0 ? product + 48 : product - 48) / 96);
}

}  // namespace

int ScaleX(int pixels) {
  ReadDpiOnce();
  return Scale(pixels, dpi_x);
}

int ScaleY(int pixels) {
  ReadDpiOnce();
  return Scale(pixels, dpi_y);
}

void SetScreenDpiReader(std::function<ScreenDpi()> reader) {
  Reader() = std::move(reader);
  // Zero makes the next scaling call ask the new reader.
  dpi_x = 0;
  dpi_y = 0;
}

}  // namespace qorm::mfc
