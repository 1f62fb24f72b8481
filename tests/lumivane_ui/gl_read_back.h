// Reading back what the view's context drew, for pixel probes and pictures.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace lumivane::test {

// The back buffer of the current context, top row first, RGB.
inline std::vector<unsigned char> ReadPixels(int width, int height) {
  std::vector<unsigned char> bottomUp(static_cast<std::size_t>(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<unsigned char> topDown(bottomUp.size());
  const std::size_t row = static_cast<std::size_t>(width) * 3;
  for (int y = 0; y < height; ++y) {
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row), row,
                topDown.begin() + static_cast<std::ptrdiff_t>(y * row));
  }
  return topDown;
}

}  // namespace lumivane::test
