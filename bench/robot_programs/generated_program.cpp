/*
 * Builds synthetic robot programs as text in memory for three families. MakeRobotProgram turns a
 * line count into a move count and hands an empty string to one family's append function. That
 * function derives the pose and motion of each move from its index alone, so no state is carried
 * between moves and repeated calls give identical text. Moves count from 1, and a move and its
 * position share that number.
 */
#include "bench/robot_programs/generated_program.h"

#include <fmt/format.h>

#include <cmath>

namespace lumivane::bench {

namespace {

// The pose of position i: a winding band with a slowly tilting tool.
struct Pose {
  double x, y, z, a, b, c;
};

// The X/Y circle of radius 200 closes after about 6283 positions, while Z climbs from 300 to
// 309.99 and drops back every 1000. The 0.01 step in Z keeps neighbouring points distinct even at
// three decimals.
Pose PoseAt(std::size_t i) {
  const double t = static_cast<double>(i) * 0.001;
  return {500.0 + 200.0 * std::cos(t),
          200.0 * std::sin(t),
          300.0 + 0.01 * static_cast<double>(i % 1000),
          10.0 * std::sin(t),
          170.0 + 5.0 * std::cos(t),
          0.5 * static_cast<double>(i % 7)};
}

// The motion of move i: mostly linear, with an arc of two moves every tenth pair.
enum class Motion { kLinear, kArcMiddle, kArcEnd };

// The two arc cases must stay adjacent, middle first: moves 18 and 19 form one arc, then 38 and
// 39.
Motion MotionAt(std::size_t i) {
  switch (i % 20) {
    case 18:
      return Motion::kArcMiddle;
    case 19:
      return Motion::kArcEnd;
    default:
      return Motion::kLinear;
  }
}

// Each position is written just before the move that names it, giving two lines per move.
void AppendOtc(std::string& out, std::size_t moves) {
  for (std::size_t i = 1; i <= moves; ++i) {
    const Pose p = PoseAt(i);
    fmt::format_to(std::back_inserter(out), "P{}=({:.3f},{:.3f},{:.3f},{:.3f},{:.3f},{:.3f})\r\n",
                   i, p.x, p.y, p.z, p.a, p.b, p.c);
    const char* kind = MotionAt(i) == Motion::kLinear      ? "L"
                       : MotionAt(i) == Motion::kArcMiddle ? "C1"
                                                           : "C2";
    fmt::format_to(std::back_inserter(out), "MOVEX A=1,AC=0,SM=0,M1X,{},P{},S={},H=1,MS\r\n", kind,
                   i, 100 + i % 50);
  }
}

void AppendKawasaki(std::string& out, std::size_t moves) {
  out += ".PROGRAM bench()\r\n";
  for (std::size_t i = 1; i <= moves; ++i) {
    // Moves 1, 51 and 101 get speeds 21, 71 and 41; these lines come on top of the two per move.
    if (i % 50 == 1) fmt::format_to(std::back_inserter(out), "SPEED {}\r\n", 20 + i % 80);
    const char* keyword = MotionAt(i) == Motion::kLinear      ? "LMOVE"
                          : MotionAt(i) == Motion::kArcMiddle ? "C1MOVE"
                                                              : "C2MOVE";
    fmt::format_to(std::back_inserter(out), "  {} p{}\r\n", keyword, i);
  }
  out += ".END\r\n.TRANS\r\n";
  for (std::size_t i = 1; i <= moves; ++i) {
    const Pose p = PoseAt(i);
    fmt::format_to(std::back_inserter(out), "p{} {:.6f} {:.6f} {:.6f} {:.6f} {:.6f} {:.6f}\r\n", i,
                   p.x, p.y, p.z, p.a, p.b, p.c);
  }
  out += ".END\r\n";
}

void AppendDenso(std::string& out, std::size_t moves) {
  for (std::size_t i = 1; i <= moves; ++i) {
    const Pose p = PoseAt(i);
    fmt::format_to(std::back_inserter(out), "P{}=({:.3f},{:.3f},{:.3f},{:.3f},{:.3f},{:.3f})\r\n",
                   i, p.x, p.y, p.z, p.a, p.b, p.c);
  }
  // Definitions all come first because an arc line also names the following position.
  for (std::size_t i = 1; i <= moves; ++i) {
    switch (MotionAt(i)) {
      case Motion::kLinear:
        fmt::format_to(std::back_inserter(out), "MOVE L, P[{}], S={}\r\n", i, 10 + i % 90);
        break;
      case Motion::kArcMiddle:
        fmt::format_to(std::back_inserter(out), "MOVE C, P[{}], P[{}]\r\n", i, i + 1);
        break;
      case Motion::kArcEnd:
        // The MOVE C line of the previous index already used this point as its end, so a speed
        // change fills the slot and keeps one line per index. Index 18 writes P[18] and P[19],
        // index 19 writes SPEED 29.
        fmt::format_to(std::back_inserter(out), "SPEED {}\r\n", 10 + i % 90);
        break;
    }
  }
}

}  // namespace

std::string MakeRobotProgram(std::string_view family, std::size_t lines) {
  std::string out;
  // 48 bytes is a rough average per line; the string still grows if a family needs more.
  out.reserve(lines * 48);
  const std::size_t moves = lines / 2;
  if (family == "otc") {
    AppendOtc(out, moves);
  } else if (family == "kawasaki") {
    AppendKawasaki(out, moves);
  } else if (family == "denso") {
    AppendDenso(out, moves);
  }
  return out;
}

std::string RobotProgramFileName(std::string_view family) {
  if (family == "otc") return "bench.010";
  if (family == "kawasaki") return "bench.as";
  if (family == "denso") return "bench.pac";
  return {};
}

}  // namespace lumivane::bench
