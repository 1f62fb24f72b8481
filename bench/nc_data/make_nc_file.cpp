// make-nc-file: writes a generated CAM-like G-code program of a given number of lines.
//
//   make-nc-file OUT [LINES]
//
// LINES defaults to 1000000. The program states G21 and G90, gives X, Y and Z on its first
// move and writes every number with a decimal point. Most lines are linear moves; one in
// ten is a quarter arc whose end lies exactly on its circle (I, J, K to three decimals), in
// the XY plane mostly and now and then in the ZX or YZ plane. The content depends only on
// LINES.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Coordinates are kept in thousandths of a millimetre, so every printed number is exact.
void Number(std::string& out, char letter, long long thousandths) {
  char buffer[48];
  const long long whole = thousandths / 1000, part = thousandths % 1000;
  const bool negative = thousandths < 0;
  std::snprintf(buffer, sizeof buffer, " %c%s%lld.%03lld", letter,
                negative && whole == 0 ? "-" : "", whole, negative ? -part : part);
  out += buffer;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: make-nc-file OUT [LINES]\n", stderr);
    return 2;
  }
  const long long lines = argc > 2 ? std::atoll(argv[2]) : 1000000;
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  std::string out;
  out.reserve(1 << 20);
  out += "%\n(generated finishing program)\nG21 G90 G17\nT1 M6\nS12000 M3\n";
  long long x = 0, y = 0, z = 5000;
  out += "G0";
  Number(out, 'X', x);
  Number(out, 'Y', y);
  Number(out, 'Z', z);
  out += "\n";
  long long written = 6;
  unsigned state = 12345;  // a fixed linear congruential sequence
  auto next = [&state](unsigned range) {
    state = state * 1103515245u + 12345u;
    return (state >> 16) % range;
  };
  for (long long i = 0; written < lines - 1; ++i, ++written) {
    const long long r = 500 + static_cast<long long>(next(1500));  // 0.5 to 2 mm
    if (i % 10 == 5) {
      const unsigned kind = next(10);
      if (kind == 0) {
        // ZX plane, centre along +X: three quarters clockwise seen from +Y to (x + r, z + r).
        out += "G18 G2";
        Number(out, 'X', x + r);
        Number(out, 'Z', z + r);
        Number(out, 'I', r);
        Number(out, 'K', 0);
        x += r, z += r;
        out += "\nG17";
        ++written;
      } else if (kind == 1) {
        // YZ plane: centre along +Y, counter-clockwise seen from +X: end at (y + r, z - r).
        out += "G19 G3";
        Number(out, 'Y', y + r);
        Number(out, 'Z', z - r);
        Number(out, 'J', r);
        Number(out, 'K', 0);
        y += r, z -= r;
        out += "\nG17";
        ++written;
      } else if (kind < 6) {
        // Counter-clockwise quarter from the bottom of a circle centred above the start.
        out += "G3";
        Number(out, 'X', x + r);
        Number(out, 'Y', y + r);
        Number(out, 'I', 0);
        Number(out, 'J', r);
        x += r, y += r;
      } else {
        // Clockwise quarter from the left of a circle centred right of the start.
        out += "G2";
        Number(out, 'X', x + r);
        Number(out, 'Y', y + r);
        Number(out, 'I', r);
        Number(out, 'J', 0);
        x += r, y += r;
      }
    } else {
      x += static_cast<long long>(next(4001)) - 2000;
      y += static_cast<long long>(next(4001)) - 2200;
      z = 5000 + static_cast<long long>(next(3000)) - 1500;
      out += "G1";
      Number(out, 'X', x);
      Number(out, 'Y', y);
      Number(out, 'Z', z);
      if (i % 100 == 0) out += " F1200.";
    }
    out += "\n";
    if (out.size() > (1u << 20) - 256) {
      std::fwrite(out.data(), 1, out.size(), file);
      out.clear();
    }
  }
  out += "M30\n";
  std::fwrite(out.data(), 1, out.size(), file);
  return std::fclose(file) == 0 ? 0 : 1;
}
