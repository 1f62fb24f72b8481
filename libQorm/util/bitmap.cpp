/*
 * Decodes, scales, crops, fills and encodes pictures held as one byte array, four bytes R, G, B, A
 * per pixel with no padding between rows. Decoding brings colours into premultiplied form and PNG
 * output takes them back out, so scaling can average all four channels alike. Loading, scaling and
 * cropping return 0 or 1 and build their result apart, moving it into place only at the end, so a
 * refused input leaves the picture as it was. Pixel (x, y) starts at byte (y * width + x) * 4.
 */
#include "libQorm/util/bitmap.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/filesystem/regular_file.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::util {

namespace {

// A picture file larger than this is not read at all.
constexpr std::uint64_t kMaxFileBytes = 256ull << 20;

// Adding 127 rounds to the nearest integer: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
// leaves a colour exactly as it was.
std::uint8_t Premultiply(std::uint8_t c, std::uint8_t a) {
  return static_cast<std::uint8_t>((c * a + 127) / 255);
}

// The inverse is not exact: 100 at alpha 128 gives 25564 / 128 = 199, where Premultiply started
// from 200. A colour above its alpha, which SetPixel can store, would exceed 255 and wrap in the
// byte without the min.
std::uint8_t Unpremultiply(std::uint8_t c, std::uint8_t a) {
  if (a == 0) return 0;
  return static_cast<std::uint8_t>(std::min(255, (c * 255 + a / 2) / a));
}

// stb_image_write may call this several times for one picture, so each chunk is added to the
// string behind `context`.
void AppendBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<size_t>(size));
}

// The source samples one target sample of an area average covers: the first one and the
// share of each, summing to 1.
struct Weight {
  int first;
  std::vector<double> w;
};

// Maps each target sample to the stretch of source it covers. For 3 samples to 2 the ratio is 1.5:
// target 0 covers 0 to 1.5 and gets weights 2/3 and 1/3 from source 0, target 1 gets 1/3 and 2/3
// from source 1. When enlarging, a target inside a single source sample gets the one weight 1.
std::vector<Weight> AreaWeights(int in, int out) {
  std::vector<Weight> weights(static_cast<size_t>(out));
  const double ratio = static_cast<double>(in) / out;
  for (int o = 0; o < out; ++o) {
    const double begin = o * ratio;
    const double end = (o + 1) * ratio;
    int first = static_cast<int>(std::floor(begin));
    // `end` is exclusive, so an end of exactly 2.0 stops at sample 1. The min keeps a rounded-up
    // end from reaching past the last sample.
    int last = std::min(in - 1, static_cast<int>(std::ceil(end)) - 1);
    Weight& wt = weights[static_cast<size_t>(o)];
    wt.first = first;
    for (int i = first; i <= last; ++i) {
      const double overlap = std::min(end, i + 1.0) - std::max(begin, static_cast<double>(i));
      wt.w.push_back(std::max(0.0, overlap) / ratio);
    }
  }
  return weights;
}

}  // namespace

// Negative sides count as 0. The buffer size is computed from the clamped members, so width_ and
// height_ must stay declared before pixels_.
CxBitmap::CxBitmap(int width, int height, bool has_alpha)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      has_alpha_(has_alpha),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

std::uint32_t CxBitmap::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) |
         p[2];
}

// Stores the bytes as given without premultiplying, so the caller passes colours already
// multiplied by alpha. Points outside the picture are ignored.
void CxBitmap::SetPixel(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = static_cast<std::uint8_t>(argb >> 16);
  p[1] = static_cast<std::uint8_t>(argb >> 8);
  p[2] = static_cast<std::uint8_t>(argb);
  p[3] = static_cast<std::uint8_t>(argb >> 24);
}

int CxBitmap::LoadImageFile(const std::filesystem::path& path) {
  std::string bytes;
  // The read limit is one byte above kMaxFileBytes, so a file of exactly that size is accepted
  // while a longer result can be recognised and refused.
  if (!qorm::filesystem::ReadRegularFile(path, bytes, kMaxFileBytes + 1)) return 1;
  if (bytes.size() > kMaxFileBytes) return 1;
  return LoadImageData(bytes);
}

int CxBitmap::LoadImageData(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > kMaxFileBytes) return 1;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  // The size check above keeps the length within int, which stb_image takes.
  const int length = static_cast<int>(bytes.size());
  int w = 0;
  int h = 0;
  int channels = 0;
  if (stbi_info_from_memory(data, length, &w, &h, &channels) == 0) return 1;
  // Both limits matter: 8192 x 2048 is exactly kMaxPixels and passes, 8192 x 2049 is refused
  // though each side is allowed. The 64-bit product cannot overflow.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ||
      static_cast<std::int64_t>(w) * h > kMaxPixels) {
    return 1;
  }
  int dw = 0;
  int dh = 0;
  std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
      stbi_load_from_memory(data, length, &dw, &dh, &channels, 4), &stbi_image_free);
  if (decoded == nullptr || dw != w || dh != h) return 1;

  // Four channels were requested, so the buffer has 4 bytes per pixel, but `channels` still
  // reports what the file holds: 2 is grey with alpha, 4 is RGB with alpha.
  const bool alpha = channels == 2 || channels == 4;
  std::vector<std::uint8_t> pixels(decoded.get(), decoded.get() + static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    if (alpha) {
      const std::uint8_t a = pixels[i + 3];
      for (size_t c = 0; c < 3; ++c) pixels[i + c] = Premultiply(pixels[i + c], a);
    } else {
      // stb_image fills a missing alpha with 255; it is set to 0 to keep the rule for pictures
      // without alpha.
      pixels[i + 3] = 0;
    }
  }
  width_ = w;
  height_ = h;
  has_alpha_ = alpha;
  pixels_ = std::move(pixels);
  return 0;
}

int CxBitmap::SaveImageFile(const std::filesystem::path& path) const {
  if (IsEmpty()) return 1;
  const std::wstring ext = qorm::string::ToLower(qorm::filesystem::PathToWide(path.extension()));
  // The whole picture is encoded in memory first, so an encoding failure returns before the file
  // is touched.
  std::string out;
  if (ext == L".bmp") {
    // BMP output drops alpha and writes the colours as held, still premultiplied, so translucent
    // pixels come out darkened towards black.
    std::vector<std::uint8_t> rgb(static_cast<size_t>(width_) * height_ * 3);
    for (size_t i = 0, j = 0; i < pixels_.size(); i += 4, j += 3) {
      rgb[j] = pixels_[i];
      rgb[j + 1] = pixels_[i + 1];
      rgb[j + 2] = pixels_[i + 2];
    }
    if (stbi_write_bmp_to_func(&AppendBytes, &out, width_, height_, 3, rgb.data()) == 0) return 1;
  } else if (ext == L".png") {
    std::vector<std::uint8_t> rgba(pixels_);
    for (size_t i = 0; i < rgba.size(); i += 4) {
      // A picture without alpha holds 0 here, which a PNG viewer would show as fully transparent,
      // so 255 is written instead.
      const std::uint8_t a = has_alpha_ ? rgba[i + 3] : 255;
      if (has_alpha_) {
        for (size_t c = 0; c < 3; ++c) rgba[i + c] = Unpremultiply(rgba[i + c], a);
      }
      rgba[i + 3] = a;
    }
    if (stbi_write_png_to_func(&AppendBytes, &out, width_, height_, 4, rgba.data(), width_ * 4) ==
        0) {
      return 1;
    }
  } else {
    return 1;
  }
  return qorm::filesystem::WriteFileAtomic(path, out) ? 0 : 1;
}

int CxBitmap::Scale(BitmapSize size) {
  CxBitmap scaled;
  if (CreateScaledBitmap(*this, scaled, size) != 0) return 1;
  *this = std::move(scaled);
  return 0;
}

void CxBitmap::FillTransparent(std::uint32_t color) {
  // Red is in the low byte of a COLORREF, the reverse of the 0xAARRGGBB order of GetPixel and
  // SetPixel.
  const auto r = static_cast<std::uint8_t>(color & 0xFF);
  const auto g = static_cast<std::uint8_t>((color >> 8) & 0xFF);
  const auto b = static_cast<std::uint8_t>((color >> 16) & 0xFF);
  const std::uint8_t a = has_alpha_ ? 255 : 0;
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    std::uint8_t* p = &pixels_[i];
    // All four bytes must be 0, so an opaque black pixel in a picture with alpha (alpha 255) is
    // left alone.
    if ((p[0] | p[1] | p[2] | p[3]) == 0) {
      p[0] = r;
      p[1] = g;
      p[2] = b;
      p[3] = a;
    }
  }
}

// Averages across and then down with separate weights. Premultiplied input keeps transparent
// pixels from tinting their neighbours: opaque red (255, 0, 0, 255) averaged equally with an empty
// pixel gives (128, 0, 0, 128), still pure red at half opacity. `target` may be `source` itself,
// since it is replaced only after the last read.
int CreateScaledBitmap(const CxBitmap& source, CxBitmap& target, BitmapSize size) {
  if (source.IsEmpty() || size.cx <= 0 || size.cy <= 0 || size.cx > CxBitmap::kMaxSide ||
      size.cy > CxBitmap::kMaxSide) {
    return 1;
  }
  const int sw = source.GetWidth();
  const int sh = source.GetHeight();
  const std::vector<Weight> wx = AreaWeights(sw, size.cx);
  const std::vector<Weight> wy = AreaWeights(sh, size.cy);
  const std::vector<std::uint8_t>& src = source.Pixels();

  // Row by row: each target row sums the horizontally averaged source rows it covers, so
  // only two rows of intermediate values are held (large buffers cost more in page faults
  // than the arithmetic does).
  const size_t row_values = static_cast<size_t>(size.cx) * 4;
  std::vector<float> line(row_values);
  std::vector<double> sum(row_values);
  CxBitmap result(size.cx, size.cy, source.HasAlpha());
  std::vector<std::uint8_t>& dst = result.Pixels();
  for (int y = 0; y < size.cy; ++y) {
    const Weight& wt = wy[static_cast<size_t>(y)];
    std::fill(sum.begin(), sum.end(), 0.0);
    for (size_t k = 0; k < wt.w.size(); ++k) {
      const int sy = wt.first + static_cast<int>(k);
      const std::uint8_t* row = &src[static_cast<size_t>(sy) * sw * 4];
      for (int x = 0; x < size.cx; ++x) {
        const Weight& hx = wx[static_cast<size_t>(x)];
        float acc[4] = {0, 0, 0, 0};
        const std::uint8_t* p = row + static_cast<size_t>(hx.first) * 4;
        for (size_t h = 0; h < hx.w.size(); ++h, p += 4) {
          const auto weight = static_cast<float>(hx.w[h]);
          for (int c = 0; c < 4; ++c) acc[c] += p[c] * weight;
        }
        for (int c = 0; c < 4; ++c) line[static_cast<size_t>(x) * 4 + c] = acc[c];
      }
      const double weight = wt.w[k];
      for (size_t v = 0; v < row_values; ++v) sum[v] += line[v] * weight;
    }
    std::uint8_t* d = &dst[static_cast<size_t>(y) * row_values];
    for (size_t v = 0; v < row_values; ++v) {
      // Rounds to nearest; the clamp guards the byte against small errors in the summed weights.
      d[v] = static_cast<std::uint8_t>(std::clamp(std::lround(sum[v]), 0L, 255L));
    }
  }
  target = std::move(result);
  return 0;
}

int CopyBitmapRect(const CxBitmap& source, CxBitmap& target, BitmapRect rect) {
  // The sides are taken in 64 bits because right - left can overflow int for extreme coordinates.
  const std::int64_t w = std::int64_t{rect.right} - rect.left;
  const std::int64_t h = std::int64_t{rect.bottom} - rect.top;
  if (source.IsEmpty() || w <= 0 || h <= 0 || w > CxBitmap::kMaxSide || h > CxBitmap::kMaxSide) {
    return 1;
  }
  CxBitmap result(static_cast<int>(w), static_cast<int>(h), source.HasAlpha());
  // The rectangle is cut to the source, and the copy is shifted by what was cut. With left -2 and
  // right 3, source columns 0 to 2 land in target columns 2 to 4, and columns 0 and 1 stay 0.
  const int x0 = std::max(rect.left, 0);
  const int x1 = std::min(rect.right, source.GetWidth());
  for (int y = std::max(rect.top, 0); y < std::min(rect.bottom, source.GetHeight()); ++y) {
    // A rectangle wholly beside the source has no columns to copy; a negative count would become
    // huge as size_t.
    if (x1 <= x0) break;
    const auto* from = &source.Pixels()[(static_cast<size_t>(y) * source.GetWidth() + x0) * 4];
    auto* to = &result.Pixels()[(static_cast<size_t>(y - rect.top) * w + (x0 - rect.left)) * 4];
    std::copy(from, from + static_cast<size_t>(x1 - x0) * 4, to);
  }
  target = std::move(result);
  return 0;
}

}  // namespace qorm::util
