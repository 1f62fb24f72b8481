// RGBA bitmaps of the component catalogue: load PNG/BMP/JPEG, crop, scale by area, fill the
// transparent pixels, save BMP or PNG.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace qorm::util {

// A size in pixels (cx, cy) and a rectangle (left, top, right, bottom), as the callers give
// them; right and bottom are exclusive.
struct BitmapSize {
  int cx = 0;
  int cy = 0;
};
struct BitmapRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// One picture of 8-bit R, G, B, A pixels, row by row from the top. Colours are kept
// premultiplied by alpha, so a fully transparent pixel is 0, 0, 0, 0. A picture decoded from
// a file without alpha has alpha 0 throughout (as a screen bitmap holds it), so its pure
// black pixels are 0 as well. An empty bitmap has no pixels.
class CxBitmap {
 public:
  // Pictures larger than this on a side, or with more pixels in all, are refused before any
  // pixel is decoded.
  static constexpr int kMaxSide = 8192;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 24;

  CxBitmap() = default;
  // A picture of the size with every pixel 0.
  CxBitmap(int width, int height, bool has_alpha = false);
  virtual ~CxBitmap() = default;
  CxBitmap(const CxBitmap&) = default;
  CxBitmap& operator=(const CxBitmap&) = default;
  CxBitmap(CxBitmap&&) noexcept = default;
  CxBitmap& operator=(CxBitmap&&) noexcept = default;

  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  bool HasAlpha() const { return has_alpha_; }
  // Pixel (x, y) as 0xAARRGGBB; 0 outside the picture.
  std::uint32_t GetPixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t argb);
  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
  std::vector<std::uint8_t>& Pixels() { return pixels_; }

  // Holds a copy of `other` (an empty one empties this bitmap).
  void CopyFrom(const CxBitmap& other) { *this = other; }

  // Decodes a PNG, BMP, JPEG or another picture stb_image reads. The header is checked
  // first: a picture over kMaxSide on a side or kMaxPixels in all is refused before
  // decoding. Returns 0 on success, 1 on failure with the held picture unchanged.
  int LoadImageFile(const std::filesystem::path& path);
  int LoadImageData(std::string_view bytes);

  // Saves by the extension, compared without regard to case: ".bmp" writes a 24-bit BMP,
  // ".png" a PNG with alpha (colours un-premultiplied). Another extension, an empty bitmap or
  // a failed write gives 1; the file is replaced as a whole, so a failure leaves an older
  // file intact.
  int SaveImageFile(const std::filesystem::path& path) const;

  // Replaces the picture by a copy scaled to `size`, each target pixel the area average of
  // the source pixels it covers. 1 for a zero size or an empty bitmap (picture unchanged).
  int Scale(BitmapSize size);

  // Every pixel that is 0 (R, G, B and alpha all 0) takes `color`, a COLORREF 0x00BBGGRR,
  // fully opaque in a picture with alpha.
  void FillTransparent(std::uint32_t color);

 private:
  int width_ = 0;
  int height_ = 0;
  bool has_alpha_ = false;
  std::vector<std::uint8_t> pixels_;
};

// `target` becomes `source` scaled to `size` by area averaging. 0 on success; 1 for an empty
// source or a zero size, `target` then unchanged.
int CreateScaledBitmap(const CxBitmap& source, CxBitmap& target, BitmapSize size);

// `target` becomes the part of `source` inside `rect`, of the rectangle's size; pixels of the
// rectangle outside the source are 0. 0 on success; 1 for an empty rectangle or source,
// `target` then unchanged.
int CopyBitmapRect(const CxBitmap& source, CxBitmap& target, BitmapRect rect);

}  // namespace qorm::util
