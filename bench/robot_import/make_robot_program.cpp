// make-robot-program: writes a generated robot program of about LINES lines.
//
//   make-robot-program FAMILY LINES OUT
//
// FAMILY is fanuc (an .ls file: L moves, one arc in every ten moves, over a /POS record per
// move), krl (a .src file of inline LIN/PTP targets with speed changes and a CIRC in every
// ten moves, and its .dat with the CIRC points) or yaskawa (a .jbi job: one C variable and
// one move per position, MOVC in threes). Values follow a fixed sequence, so two runs give
// the same file. Exit status 0 written, 2 bad arguments, 1 the file could not be written.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// A point on a slow spiral, so bounds and arcs are not degenerate.
void PointAt(long i, double& x, double& y, double& z) {
  x = 500.0 + (i % 1000) * 0.5;
  y = -200.0 + (i / 1000 % 1000) * 0.5;
  z = 300.0 + (i % 7) * 0.25;
}

bool WriteFanuc(long lines, const std::string& out) {
  std::ofstream f(out, std::ios::binary);
  const long moves = lines / 7;  // a move line and a 6-line record each
  f << "/PROG  BENCH\r\n/ATTR\r\nOWNER\t\t= MNEDITOR;\r\n/MN\r\n";
  for (long i = 1; i <= moves; ++i) {
    if (i % 10 == 2 && i + 1 <= moves) {
      f << i << ":C P[" << i << "]    ;\r\n    :  P[" << i + 1 << "] 300mm/sec FINE    ;\r\n";
      ++i;
      continue;
    }
    f << i << ":L P[" << i << "] " << (100 + i % 5 * 100) << "mm/sec CNT100    ;\r\n";
  }
  f << "/POS\r\n";
  char buffer[512];
  for (long i = 1; i <= moves; ++i) {
    double x, y, z;
    PointAt(i, x, y, z);
    std::snprintf(buffer, sizeof buffer,
                  "P[%ld]{\r\n   GP1:\r\n\tUF : 0, UT : 1,\t\tCONFIG : 'N U T, 0, 0, 0',\r\n"
                  "\tX = %10.3f  mm,\tY = %10.3f  mm,\tZ = %10.3f  mm,\r\n"
                  "\tW = %10.3f deg,\tP = %10.3f deg,\tR = %10.3f deg\r\n};\r\n",
                  i, x, y, z, 180.0, (i % 30) * 1.0, 0.0);
    f << buffer;
  }
  f << "/END\r\n";
  return static_cast<bool>(f);
}

bool WriteKrl(long lines, const std::string& out) {
  std::ofstream src(out, std::ios::binary);
  const std::string dat = out.substr(0, out.rfind('.')) + ".dat";
  std::ofstream datFile(dat, std::ios::binary);
  src << "DEF bench()\r\n";
  datFile << "DEFDAT bench\r\n";
  char buffer[256];
  for (long i = 1; i < lines - 1; ++i) {
    double x, y, z;
    PointAt(i, x, y, z);
    if (i % 50 == 0) {
      std::snprintf(buffer, sizeof buffer, "$VEL.CP=%.2f\r\n", 0.1 + (i % 3) * 0.1);
    } else if (i % 10 == 5) {
      std::snprintf(buffer, sizeof buffer, "CIRC XA%ld, XE%ld\r\n", i, i);
      datFile << "DECL E6POS XA" << i << "={X " << x + 5 << ",Y " << y + 5 << ",Z " << z
              << ",A 0.0,B 90.0,C 0.0,S 6,T 27}\r\nDECL E6POS XE" << i << "={X " << x + 10 << ",Y "
              << y << ",Z " << z << ",A 0.0,B 90.0,C 0.0,S 6,T 27}\r\n";
    } else {
      std::snprintf(buffer, sizeof buffer,
                    "%s {X %.3f, Y %.3f, Z %.3f, A %.3f, B 90.0, C 0.0} C_DIS\r\n",
                    i % 10 == 0 ? "PTP" : "LIN", x, y, z, (i % 90) * 1.0);
    }
    src << buffer;
  }
  src << "END\r\n";
  datFile << "ENDDAT\r\n";
  return static_cast<bool>(src) && static_cast<bool>(datFile);
}

bool WriteYaskawa(long lines, const std::string& out) {
  std::ofstream f(out, std::ios::binary);
  const long moves = lines / 2;
  f << "/JOB\r\n//NAME BENCH\r\n//POS\r\n///NPOS " << moves
    << ",0,0,0,0,0\r\n///TOOL 0\r\n///POSTYPE ROBOT\r\n///RECTAN\r\n";
  char buffer[256];
  for (long i = 0; i < moves; ++i) {
    double x, y, z;
    PointAt(i, x, y, z);
    std::snprintf(buffer, sizeof buffer, "C%05ld=%.3f,%.3f,%.3f,180.0000,%.4f,0.0000\r\n", i, x, y,
                  z, (i % 30) * 1.0);
    f << buffer;
  }
  f << "//INST\r\n///DATE 2024/01/01 12:00\r\n///ATTR SC,RW\r\n///GROUP1 RB1\r\nNOP\r\n";
  for (long i = 0; i < moves; ++i) {
    const long k = i % 10;
    if (k >= 6) {
      f << "MOVC C" << i << " V=" << 50 + k << ".0\r\n";
    } else if (k == 0) {
      f << "MOVJ C" << i << " VJ=25.00\r\n";
    } else {
      f << "MOVL C" << i << " V=" << 100 + k * 10 << ".0 PL=0\r\n";
    }
  }
  f << "END\r\n";
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: make-robot-program fanuc|krl|yaskawa LINES OUT\n", stderr);
    return 2;
  }
  const std::string family = argv[1];
  const long lines = std::strtol(argv[2], nullptr, 10);
  if (lines < 10) return 2;
  bool written = false;
  if (family == "fanuc") {
    written = WriteFanuc(lines, argv[3]);
  } else if (family == "krl") {
    written = WriteKrl(lines, argv[3]);
  } else if (family == "yaskawa") {
    written = WriteYaskawa(lines, argv[3]);
  } else {
    return 2;
  }
  return written ? 0 : 1;
}
