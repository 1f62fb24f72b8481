// make-robot-program: writes a generated robot program of about LINES lines.
//
//   make-robot-program FAMILY LINES OUT
//
// FAMILY is one of
//   fanuc     an .ls file: L moves, one arc in every ten moves, over a /POS record per move
//   krl       a .src file of inline LIN/PTP targets with speed changes and a CIRC in every ten
//             moves, and its .dat (OUT with the extension .dat) with the CIRC points
//   yaskawa   a .jbi job: one C variable and one move per position, MOVC in threes
//   abb       a RAPID module (.mod): MoveJ/MoveL with inline robtargets, a MoveC in every ten
//   kawasaki  an AS program (.pg, .as): LMOVE/JMOVE of named points and a C1MOVE/C2MOVE pair
//             in every ten moves, the points in a .TRANS block, blank-separated as saved
//   otc       an OTC/NACHI program (OUT's extension digits, e.g. .010): MOVEX with inline
//             poses and S= speeds, a C1/C2 pair in every ten moves
//   denso     a PAC program (.pac): a P<n>= definition per position, then the MOVE P/L/C
//             lines that name them, with SPEED changes
//   kuka-cnc  a KUKA CNC program (read with --kind 9): numbered G0/G1 lines with X Y Z A B C
//             and feeds, a G2/G3 arc in every ten lines
// Values follow a fixed sequence, so two runs give the same file. Exit status 0 written, 2 bad
// arguments, 1 the file could not be written.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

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

// A unit quaternion that turns the tool a few degrees about Y with i, as RAPID writes them.
void QuaternionAt(long i, double q[4]) {
  const double half = (180.0 + (i % 30) * 1.0) * 3.14159265358979323846 / 360.0;
  q[0] = std::cos(half);
  q[1] = 0.0;
  q[2] = std::sin(half);
  q[3] = 0.0;
}

bool WriteAbb(long lines, const std::string& out) {
  std::ofstream f(out, std::ios::binary);
  f << "MODULE BENCH\r\n  PERS tooldata tool1:=[TRUE,[[0,0,150],[1,0,0,0]],[1,[0,0,1],[1,0,0,0],0,"
       "0,0]];\r\n  PROC main()\r\n";
  char buffer[512];
  auto target = [&](long i, double dx, double dy) {
    double x, y, z, q[4];
    PointAt(i, x, y, z);
    QuaternionAt(i, q);
    std::snprintf(buffer, sizeof buffer,
                  "[[%.3f,%.3f,%.3f],[%.6f,%.6f,%.6f,%.6f],[0,-1,0,0],[9E+9,9E+9,9E+9,9E+9,9E+9,"
                  "9E+9]]",
                  x + dx, y + dy, z, q[0], q[1], q[2], q[3]);
    return std::string(buffer);
  };
  for (long i = 1; i < lines - 4; ++i) {
    if (i % 10 == 5) {
      f << "    MoveC " << target(i, 2.5, 2.5) << "," << target(i, 5.0, 0.0)
        << ",v200,z1,tool1\\WObj:=wobj0;\r\n";
    } else {
      f << "    " << (i % 10 == 0 ? "MoveJ " : "MoveL ") << target(i, 0.0, 0.0) << ",v"
        << 100 + i % 5 * 100 << ",z10,tool1\\WObj:=wobj0;\r\n";
    }
  }
  f << "  ENDPROC\r\nENDMODULE\r\n";
  return static_cast<bool>(f);
}

bool WriteKawasaki(long lines, const std::string& out) {
  std::ofstream f(out, std::ios::binary);
  const long moves = lines / 2;  // a move line and a .TRANS line each
  f << ".PROGRAM bench()\r\n";
  for (long i = 1; i <= moves; ++i) {
    if (i % 50 == 1) f << "  SPEED " << 50 + i % 3 * 25 << " MM/S\r\n";
    if (i % 10 == 5 && i + 1 <= moves) {
      f << "  C1MOVE p" << i << "\r\n  C2MOVE p" << i + 1 << "\r\n";
      ++i;
      continue;
    }
    f << "  " << (i % 10 == 0 ? "JMOVE" : "LMOVE") << " p" << i << "\r\n";
  }
  f << ".END\r\n.TRANS\r\n";
  char buffer[256];
  for (long i = 1; i <= moves; ++i) {
    double x, y, z;
    PointAt(i, x, y, z);
    if (i % 10 == 6) y += 2.5;  // the C1MOVE point off the line
    std::snprintf(buffer, sizeof buffer, "p%ld %.3f %.3f %.3f %.3f %.3f %.3f\r\n", i, x, y, z, 90.0,
                  180.0 - (i % 30) * 1.0, 0.0);
    f << buffer;
  }
  f << ".END\r\n";
  return static_cast<bool>(f);
}

bool WriteOtc(long lines, const std::string& out) {
  std::ofstream f(out, std::ios::binary);
  char buffer[256];
  for (long i = 1; i < lines; ++i) {
    double x, y, z;
    PointAt(i, x, y, z);
    const char* kind = i % 10 == 0 ? "P" : "L";
    if (i % 10 == 5) {
      kind = "C1";
      y += 2.5;
    } else if (i % 10 == 6) {
      kind = "C2";
    }
    std::snprintf(buffer, sizeof buffer,
                  "MOVEX A=1,AC=0,SM=0,M1X,%s,(%.3f,%.3f,%.3f,%.3f,%.3f,%.3f),S=%d,H=1\r\n", kind,
                  x, y, z, 0.0, 180.0 - (i % 30) * 1.0, 0.0, 100 + static_cast<int>(i % 5) * 100);
    f << buffer;
  }
  f << "END\r\n";
  return static_cast<bool>(f);
}

bool WriteDenso(long lines, const std::string& out) {
  std::ofstream f(out, std::ios::binary);
  const long moves = lines / 2;  // a definition and a move line each
  char buffer[256];
  for (long i = 1; i <= moves; ++i) {
    double x, y, z;
    PointAt(i, x, y, z);
    if (i % 10 == 5) y += 2.5;  // the MOVE C via point off the line
    std::snprintf(buffer, sizeof buffer, "P%ld=(%.3f,%.3f,%.3f,%.3f,%.3f,%.3f)\r\n", i, x, y, z,
                  180.0, (i % 30) * 1.0, 0.0);
    f << buffer;
  }
  f << "SPEED 100\r\n";
  for (long i = 1; i <= moves; ++i) {
    if (i % 50 == 0) f << "SPEED " << 50 + i % 3 * 25 << "\r\n";
    if (i % 10 == 5 && i + 1 <= moves) {
      f << "MOVE C, P[" << i << "], P[" << i + 1 << "], S=" << 20 + i % 5 * 10 << "\r\n";
      ++i;
      continue;
    }
    if (i % 10 == 0) {
      f << "MOVE P, P[" << i << "]\r\n";
    } else {
      f << "MOVE L, P[" << i << "]\r\n";
    }
  }
  return static_cast<bool>(f);
}

bool WriteKukaCnc(long lines, const std::string& out) {
  std::ofstream f(out, std::ios::binary);
  f << "T1 M6\r\nG90\r\n";
  char buffer[256];
  for (long i = 1; i < lines - 2; ++i) {
    double x, y, z;
    PointAt(i, x, y, z);
    const long n = i * 10;
    if (i % 10 == 5) {
      // A half circle of radius 2.5 from the last point to the point 5 mm further in X.
      PointAt(i - 1, x, y, z);
      std::snprintf(buffer, sizeof buffer, "N%ld G%d X%.3f Y%.3f I2.5 J0.\r\n", n,
                    i % 20 == 5 ? 2 : 3, x + 5.0, y);
    } else {
      std::snprintf(buffer, sizeof buffer, "N%ld G%d X%.3f Y%.3f Z%.3f A%.3f B%.3f C0. F%d\r\n", n,
                    i % 10 == 0 ? 0 : 1, x, y, z, 0.0, 90.0 + (i % 30) * 1.0,
                    1000 + static_cast<int>(i % 5) * 500);
    }
    f << buffer;
  }
  f << "M30\r\n";
  return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs(
        "usage: make-robot-program fanuc|krl|yaskawa|abb|kawasaki|otc|denso|kuka-cnc LINES OUT\n",
        stderr);
    return 2;
  }
  struct Family {
    std::string_view name;
    bool (*write)(long lines, const std::string& out);
  };
  static constexpr Family kFamilies[] = {
      {"fanuc", WriteFanuc}, {"krl", WriteKrl},           {"yaskawa", WriteYaskawa},
      {"abb", WriteAbb},     {"kawasaki", WriteKawasaki}, {"otc", WriteOtc},
      {"denso", WriteDenso}, {"kuka-cnc", WriteKukaCnc},
  };
  const std::string_view family = argv[1];
  const long lines = std::strtol(argv[2], nullptr, 10);
  if (lines < 10) return 2;
  for (const Family& f : kFamilies) {
    if (f.name == family) return f.write(lines, argv[3]) ? 0 : 1;
  }
  return 2;
}
