// Fuzz target: the picture decoder of the catalogue's thumbnails (header check first, then
// stb_image), followed by the crop, scale and fill the import applies.
//   Seeds: tests/data/image (a PNG with alpha and a 24-bit BMP, both written by stb).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "libQorm/util/bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qorm::util::CxBitmap picture;
  if (picture.LoadImageData(std::string_view(reinterpret_cast<const char*>(data), size)) != 0) {
    return 0;
  }
  const int side = std::min(picture.GetWidth(), picture.GetHeight());
  const int left = (picture.GetWidth() - side) / 2;
  const int top = (picture.GetHeight() - side) / 2;
  qorm::util::CxBitmap square;
  if (qorm::util::CopyBitmapRect(picture, square, {left, top, left + side, top + side}) == 0) {
    square.Scale({64, 64});
    square.FillTransparent(0xFFFFFF);
  }
  return 0;
}
