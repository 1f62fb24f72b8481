/*
 * Fills 16 bytes from the kernel, sets the version and variant bits and prints the bytes in order
 * as hex.
 */
#include "libQorm/platform/guid_text.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

#include "libQorm/string/format.h"
#include "libQorm/util/qorm_assert.h"

namespace qorm::mfc {

std::wstring NewGuidText() {
  uint8_t b[16];
  size_t got = 0;
  // getrandom may return fewer bytes than asked or be interrupted by a signal, so partial reads
  // add up until all 16 are there.
  while (got < sizeof b) {
    ssize_t n = ::getrandom(b + got, sizeof b - got, 0);
    if (n < 0 && errno == EINTR) continue;
    QORM_ASSERT(n > 0, "the kernel's random source failed");
    got += static_cast<size_t>(n);
  }
  const uint32_t data1 =
      (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
  const unsigned data2 = (unsigned{b[4]} << 8) | b[5];
  // Version 4 (random) in the top bits of the third group, RFC 4122 variant in the fourth.
  const unsigned data3 = (((unsigned{b[6]} << 8) | b[7]) & 0x0FFFu) | 0x4000u;
  // Keeps the low six bits under a fixed 10, so the fourth group starts with 8, 9, A or B: 0xFF
  // becomes 0xBF.
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
  return string::FormatText(L"%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                            static_cast<unsigned long>(data1), data2, data3, unsigned{b[8]},
                            unsigned{b[9]}, unsigned{b[10]}, unsigned{b[11]}, unsigned{b[12]},
                            unsigned{b[13]}, unsigned{b[14]}, unsigned{b[15]});
}

}  // namespace qorm::mfc
