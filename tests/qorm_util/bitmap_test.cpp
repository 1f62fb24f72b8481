/*
 * Checks the bitmap class: cropping, scaling, filling of transparent pixels, and saving and
 * loading of PNG and BMP files. Most tests start from a generated picture whose colours encode the
 * pixel position, so a shifted or swapped pixel shows up as a wrong value. Operations return 0 on
 * success and 1 on failure, and a failed one must leave its target picture as it was. Files are
 * written to a temporary directory and read back from there.
 */
#include "libQorm/util/bitmap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

using qorm::util::BitmapRect;
using qorm::util::BitmapSize;
using qorm::util::CxBitmap;

constexpr std::uint32_t kOpaque = 0xFF000000;

// A picture whose every pixel tells its position: red = x, green = y, blue = x ^ y.
CxBitmap Positions(int w, int h, bool alpha = true) {
  CxBitmap b(w, h, alpha);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Only the low 8 bits fit into a channel, so in pictures wider than 256 the red value
      // repeats after 256 columns.
      const std::uint32_t r = x & 0xFF, g = y & 0xFF, bl = (x ^ y) & 0xFF;
      // Pixels are 0xAARRGGBB. Without alpha the top byte stays 0, which is also what GetPixel is
      // expected to return for such a picture.
      b.SetPixel(x, y, (alpha ? kOpaque : 0) | r << 16 | g << 8 | bl);
    }
  }
  return b;
}

int Red(std::uint32_t argb) {
  return static_cast<int>((argb >> 16) & 0xFF);
}

TEST(Bitmap, CropOfLandscapeIsTheCentredSquare) {
  const CxBitmap source = Positions(300, 200);
  CxBitmap square;
  // The rectangle is left, top, right, bottom, with right and bottom exclusive: 250 - 50 gives a
  // width of 200. The left edge is (300 - 200) / 2 = 50.
  ASSERT_EQ(qorm::util::CopyBitmapRect(source, square, {50, 0, 250, 200}), 0);
  ASSERT_EQ(square.GetWidth(), 200);
  ASSERT_EQ(square.GetHeight(), 200);
  for (int y : {0, 99, 199}) {
    for (int x : {0, 100, 199}) EXPECT_EQ(square.GetPixel(x, y), source.GetPixel(x + 50, y));
  }
}

TEST(Bitmap, CropOutsideTheSourceIsZero) {
  CxBitmap white(20, 20, true);
  for (auto& byte : white.Pixels()) byte = 255;
  CxBitmap part;
  ASSERT_EQ(qorm::util::CopyBitmapRect(white, part, {-10, -10, 10, 10}), 0);
  // Target (x, y) comes from source (x - 10, y - 10). So (0, 0) and (9, 15) fall outside the
  // source and give 0, while (15, 15) reads the white pixel (5, 5).
  EXPECT_EQ(part.GetPixel(0, 0), 0u);
  EXPECT_EQ(part.GetPixel(9, 15), 0u);
  EXPECT_EQ(part.GetPixel(15, 15), 0xFFFFFFFFu);
}

TEST(Bitmap, ZeroSizeCropOrScaleFailsAndKeepsTarget) {
  const CxBitmap source = Positions(30, 20);
  CxBitmap target = Positions(5, 5);
  // The first rectangle has no width and the next has its right edge left of its left edge; both
  // are refused.
  EXPECT_EQ(qorm::util::CopyBitmapRect(source, target, {10, 10, 10, 15}), 1);
  EXPECT_EQ(qorm::util::CopyBitmapRect(source, target, {10, 10, 5, 15}), 1);
  EXPECT_EQ(qorm::util::CreateScaledBitmap(source, target, {0, 10}), 1);
  EXPECT_EQ(qorm::util::CreateScaledBitmap(CxBitmap(), target, {10, 10}), 1);
  EXPECT_EQ(target.GetWidth(), 5);
  CxBitmap copy = source;
  EXPECT_EQ(copy.Scale({10, 0}), 1);
  // Scaling in place must also leave the picture alone when it fails.
  EXPECT_EQ(copy.Pixels(), source.Pixels());
}

TEST(Bitmap, HalvedStripesAverageToGrey) {
  CxBitmap stripes(100, 10, true);
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 100; ++x) stripes.SetPixel(x, y, x % 2 ? 0xFFFFFFFF : kOpaque);
  }
  ASSERT_EQ(stripes.Scale({50, 5}), 0);
  // Each target pixel covers one black and one white column, so its grey is the mean of 0 and 255,
  // about 127.
  for (int x = 0; x < 50; ++x) EXPECT_NEAR(Red(stripes.GetPixel(x, 2)), 127, 2) << x;
  // A third of the width: not a whole number of source pixels per target pixel.
  CxBitmap third;
  ASSERT_EQ(qorm::util::CreateScaledBitmap(stripes, third, {17, 5}), 0);
  // Here about 5.9 source columns fall on one target pixel, so black and white are not evenly
  // weighted and the tolerance has to be wider.
  for (int x = 0; x < 17; ++x) EXPECT_NEAR(Red(third.GetPixel(x, 0)), 127, 12) << x;
}

TEST(Bitmap, ScaleToOwnSizeKeepsThePictureAndUpscaleHasTheSize) {
  const CxBitmap source = Positions(200, 200);
  CxBitmap same = source;
  ASSERT_EQ(same.Scale({200, 200}), 0);
  EXPECT_EQ(same.Pixels(), source.Pixels());
  CxBitmap big;
  ASSERT_EQ(qorm::util::CreateScaledBitmap(source, big, {350, 350}), 0);
  EXPECT_EQ(big.GetWidth(), 350);
  EXPECT_EQ(big.GetHeight(), 350);
}

TEST(Bitmap, AlphaPngFilledWithWhiteShowsOnWhite) {
  qorm::test::TempDir temp;
  CxBitmap picture(4, 1, true);
  picture.SetPixel(0, 0, 0);                   // transparent
  picture.SetPixel(1, 0, kOpaque | 0xFF0000);  // opaque red
  picture.SetPixel(2, 0, kOpaque);             // opaque black stays black
  // Premultiplied means that the colour is already scaled by alpha: full blue at alpha 0x80 is
  // held as 0x80.
  picture.SetPixel(3, 0, 0x80000080);          // half-transparent blue, premultiplied
  ASSERT_EQ(picture.SaveImageFile(temp / "alpha.png"), 0);

  CxBitmap loaded;
  ASSERT_EQ(loaded.LoadImageFile(temp / "alpha.png"), 0);
  EXPECT_TRUE(loaded.HasAlpha());
  EXPECT_EQ(loaded.GetPixel(3, 0), 0x80000080u) << "premultiplied as the screen bitmap held it";
  // In a picture with alpha the alpha value decides what is filled, so opaque black is kept.
  loaded.FillTransparent(0xFFFFFF);
  EXPECT_EQ(loaded.GetPixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(loaded.GetPixel(1, 0), kOpaque | 0xFF0000);
  EXPECT_EQ(loaded.GetPixel(2, 0), kOpaque);
}

TEST(Bitmap, BmpRoundTripAndBlackWithoutAlphaIsFilled) {
  qorm::test::TempDir temp;
  // BMP rows are padded to a multiple of 4 bytes. A width of 37 takes 111 bytes, so this size also
  // exercises the padding.
  const CxBitmap source = Positions(37, 23, false);
  ASSERT_EQ(source.SaveImageFile(temp / "p.BMP"), 0) << "extensions compare without case";
  const std::string bytes = qorm::test::ReadBytes(temp / "p.BMP");
  // Must come before the access to byte 28, the low byte of the header's bit count.
  ASSERT_GT(bytes.size(), 30u);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24) << "24 bits per pixel";

  CxBitmap loaded;
  ASSERT_EQ(loaded.LoadImageFile(temp / "p.BMP"), 0);
  EXPECT_FALSE(loaded.HasAlpha());
  EXPECT_EQ(loaded.Pixels(), source.Pixels());
  // COLORREF holds red in its lowest byte, while pixels hold it in bits 16 to 23, so 0x0000FF
  // arrives as 0xFF0000. Without alpha, pure black is what counts as transparent; pixel (1, 0) has
  // some red and blue and stays.
  loaded.FillTransparent(0x0000FF);  // COLORREF red
  EXPECT_EQ(loaded.GetPixel(0, 0), 0xFF0000u) << "pure black of a picture without alpha";
  EXPECT_EQ(loaded.GetPixel(1, 0), source.GetPixel(1, 0));
}

TEST(Bitmap, LoadAndSaveFailures) {
  qorm::test::TempDir temp;
  CxBitmap held = Positions(3, 3);
  const CxBitmap before = held;
  // The picture already held must survive both a missing file and a file that is no picture.
  EXPECT_EQ(held.LoadImageFile(temp / "missing.png"), 1);
  temp.Write("junk.png", "not a picture at all");
  EXPECT_EQ(held.LoadImageFile(temp / "junk.png"), 1);
  EXPECT_EQ(held.Pixels(), before.Pixels());

  EXPECT_EQ(held.SaveImageFile(temp / "p.jpg"), 1);
  EXPECT_EQ(held.SaveImageFile(temp / "noext"), 1);
  EXPECT_EQ(CxBitmap().SaveImageFile(temp / "empty.bmp"), 1);
  // The refused format must not leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(temp / "p.jpg"));
}

TEST(Bitmap, OversizedPicturesAreRefusedFromTheHeader) {
  qorm::test::TempDir temp;
  // Saving has no such width limit, which lets the test make its own oversized file.
  ASSERT_EQ(CxBitmap(9000, 10).SaveImageFile(temp / "wide.bmp"), 0);
  CxBitmap held;
  EXPECT_EQ(held.LoadImageFile(temp / "wide.bmp"), 1);
  EXPECT_TRUE(held.IsEmpty());

  // A header that claims 4097 x 4097 (over 2^24 pixels, each side allowed) with no pixels.
  std::string bmp = qorm::test::ReadBytes(temp / "wide.bmp").substr(0, 54);
  for (int at : {18, 22}) {
    // Bytes 18 and 22 of a BMP start the width and height, stored low byte first: 01 10 00 00 is
    // 0x1001 = 4097. Squared that is 16,785,409, just above 2^24 = 16,777,216, so the pixel count
    // is what refuses it.
    bmp[at] = 0x01, bmp[at + 1] = 0x10, bmp[at + 2] = 0, bmp[at + 3] = 0;
  }
  EXPECT_EQ(held.LoadImageData(bmp), 1);
  // A side of 8192 is still accepted.
  ASSERT_EQ(CxBitmap(8192, 1).SaveImageFile(temp / "edge.bmp"), 0);
  EXPECT_EQ(held.LoadImageFile(temp / "edge.bmp"), 0);
}

}  // namespace
