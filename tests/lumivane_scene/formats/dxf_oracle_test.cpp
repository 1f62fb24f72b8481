// The DXF converter against an independent reader: fixtures written by ezdxf, with the
// records expected from what ezdxf reads back (tests/lumivane_scene/formats/dxf_oracle.py,
// run by ctest as a fixture into $QORM_DXF_ORACLE_DIR).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Lumivane/scene/formats/dxf.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/string/code_page.h"
#include "tests/support/temp_dir.h"

using namespace torveklib::cadcam;
using Eigen::Vector3d;
using qorm::math::kPi;

namespace {

// One line of an .expected file. What the numbers in `values` mean depends on `kind`, so Compare
// indexes them by kind; `text` is filled for TEXT alone. `line` counts from 1 and serves the
// failure messages.
struct Expected {
  std::string kind;
  int layer = 0, colour = 0, lineType = 0;
  std::vector<double> values;
  std::wstring text;
  int line = 0;
};

// Takes two hex digits per byte and decodes the bytes as UTF-8: "c3a4" gives the bytes C3 A4,
// which are L"ä". An odd last digit is passed over, and a pair that does not start with a hex
// digit makes std::stoi throw.
std::wstring FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return qorm::string::Utf8ToWide(bytes);
}

// Splits each line at blanks into a kind, three integers and the values. A file that does not open
// gives an empty list, which the test's ASSERT_FALSE catches; a blank line gives an entry without
// a kind, which Compare reports as unknown.
std::vector<Expected> ReadExpected(const std::filesystem::path& file) {
  std::vector<Expected> out;
  std::ifstream in(file);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    std::istringstream s(line);
    Expected e;
    e.line = number;
    s >> e.kind >> e.layer >> e.colour >> e.lineType;
    std::string word;
    while (s >> word) {
      // A TEXT line has seven numbers (position, height, width, angle and slant in degrees) and
      // then the text as its eighth word. Hex keeps a text with blanks in one word, and "-" stands
      // for an empty text, which would otherwise leave no word to read.
      if (e.kind == "TEXT" && e.values.size() == 7) {
        e.text = word == "-" ? L"" : FromHex(word);
      } else {
        e.values.push_back(std::stod(word));
      }
    }
    out.push_back(std::move(e));
  }
  return out;
}

Vector3d V(const std::vector<double>& v, std::size_t i) { return {v[i], v[i + 1], v[i + 2]}; }

// Projects the point on each segment and keeps the least distance; `poly` must hold at least one
// point. For p = (5,4,0) and the segment (0,0,0)-(2,0,0), t = 10/4 is clamped to 1, so the
// distance is taken to the end (2,0,0) and is 5.
double DistanceToPolyline(const Vector3d& p, const std::vector<Vector3d>& poly) {
  double best = (p - poly.front()).norm();
  for (std::size_t i = 1; i < poly.size(); ++i) {
    const Vector3d ab = poly[i] - poly[i - 1];
    const double len2 = ab.squaredNorm();
    // Two equal neighbouring points have len2 = 0; t = 0 then measures to that point instead of
    // dividing by zero.
    const double t = len2 > 0 ? std::clamp((p - poly[i - 1]).dot(ab) / len2, 0.0, 1.0) : 0.0;
    best = std::min(best, (p - (poly[i - 1] + t * ab)).norm());
  }
  return best;
}

// std::fmod leaves a value between -2π and 2π, and one more turn brings it within half a turn. 10°
// against 350° gives -340°, then +20°, so angles on both sides of zero compare as close.
double AngleDifference(double a, double b) {
  double d = std::fmod(a - b, 2 * kPi);
  if (d > kPi) d -= 2 * kPi;
  if (d < -kPi) d += 2 * kPi;
  return std::abs(d);
}

// Compares the drawing's records with the expected ones in order. `tol` for values that
// are computed exactly; chains within the chord tolerance of ezdxf's dense polyline.
void Compare(const kvq& d, const std::vector<Expected>& expected, double tol) {
  std::size_t r = 0;
  // Takes the next record and moves `r` on, even when the type is wrong. The callers' static_cast
  // relies on the null returned for a wrong type; a wrong layer, colour or line type is only
  // reported, and the record is still returned for the geometry checks.
  auto next = [&](int type, const Expected& e) -> const kvq_entity* {
    if (r >= d.size()) {
      ADD_FAILURE() << "line " << e.line << ": no record left for " << e.kind;
      return nullptr;
    }
    const kvq_entity* rec = d[r++].get();
    EXPECT_EQ(rec->GetType(), type) << "line " << e.line << " " << e.kind << " record " << r - 1;
    if (rec->GetType() != type) return nullptr;
    EXPECT_EQ(rec->layer, e.layer) << "line " << e.line;
    EXPECT_EQ(rec->colour, e.colour) << "line " << e.line;
    EXPECT_EQ(rec->lineType, e.lineType) << "line " << e.line;
    return rec;
  };
  auto near = [&](const Vector3d& a, const Vector3d& b, const Expected& e, const char* what,
                  double t) {
    EXPECT_LT((a - b).norm(), t) << "line " << e.line << " " << e.kind << " " << what << ": ("
                                 << a.transpose() << ") vs (" << b.transpose() << ")";
  };
  for (const Expected& e : expected) {
    const auto& v = e.values;
    if (e.kind == "POINT3") {
      if (auto p = static_cast<const kvq_point3*>(next(kKvqPoint3, e))) near(*p, V(v, 0), e, "point", tol);
    } else if (e.kind == "LINE3") {
      if (auto l = static_cast<const kvq_line3*>(next(kKvqLine3, e))) {
        near(l->start, V(v, 0), e, "start", tol);
        near(l->end, V(v, 3), e, "end", tol);
      }
    } else if (e.kind == "ARC3") {
      if (auto a = static_cast<const kvq_arc3*>(next(kKvqArc3, e))) {
        near(a->centre, V(v, 0), e, "centre", tol);
        // Only the size of the radius is compared. The start, end and middle points below settle
        // which way the arc runs, as two arcs of one circle can share both ends but not the
        // middle.
        EXPECT_NEAR(std::abs(a->radius), v[3], tol) << "line " << e.line;
        near(a->GetStartPoint(), V(v, 4), e, "start", tol);
        near(a->GetEndPoint(), V(v, 7), e, "end", tol);
        near(a->GetMidPoint(), V(v, 10), e, "middle", tol);
        near(a->normal, V(v, 13), e, "normal", tol);
      }
    } else if (e.kind == "CIRCLE3") {
      // A full circle is stored as an arc record too, and is told by its sweep of 2π. Unlike for
      // ARC3, the radius is compared with its sign.
      if (auto a = static_cast<const kvq_arc3*>(next(kKvqArc3, e))) {
        near(a->centre, V(v, 0), e, "centre", tol);
        EXPECT_NEAR(a->radius, v[3], tol) << "line " << e.line;
        EXPECT_NEAR(a->endAngle - a->startAngle, 2 * kPi, 1e-9) << "line " << e.line;
        near(a->normal, V(v, 4), e, "normal", tol);
      }
    } else if (e.kind == "CHAIN") {
      std::vector<Vector3d> dense;
      // The points start at index 1; the value at index 0 is not used here. Seven values thus give
      // two points, from indices 1 and 4.
      for (std::size_t i = 1; i + 2 < v.size(); i += 3) dense.push_back(V(v, i));
      constexpr double kChain = 0.01 + 0.001;  // chord tolerance plus ezdxf's dense error
      // ezdxf turns a clockwise arc of a polyline around; the converter keeps its direction.
      if (r < d.size() && d[r]->GetType() == kKvqLine3) {
        const auto& first = static_cast<const kvq_line3&>(*d[r]);
        if ((first.start - dense.back()).norm() < tol && (first.start - dense.front()).norm() >= tol)
          std::reverse(dense.begin(), dense.end());
      }
      Vector3d previous = dense.front();
      int segments = 0;
      // A curve arrives as separate LINE3 records without a count, so the loop reads until a line
      // ends at the last dense point. That test counts only from the second line on, and the limit
      // of 100000 stops a chain that never gets there.
      for (;;) {
        auto l = static_cast<const kvq_line3*>(next(kKvqLine3, e));
        if (!l) break;
        ++segments;
        // The first start is checked against ezdxf's point, hence `tol`; later ones against the
        // converter's own previous end, which must agree almost exactly or the chain has a gap.
        near(l->start, previous, e, "chain link", segments == 1 ? tol : 1e-12);
        EXPECT_LT(DistanceToPolyline(l->end, dense), kChain) << "line " << e.line;
        // The middle of a chord is where it strays furthest from an arc, so this check measures
        // the chord tolerance that the end points alone would not show.
        EXPECT_LT(DistanceToPolyline((l->start + l->end) / 2, dense), kChain) << "line " << e.line;
        previous = l->end;
        if ((l->end - dense.back()).norm() < tol && segments > 1) break;
        if (segments > 100000) break;
      }
      near(previous, dense.back(), e, "chain end", tol);
    } else if (e.kind == "TEXT") {
      if (auto t = static_cast<const kvq_text3*>(next(kKvqText3, e))) {
        near(*t, V(v, 0), e, "position", tol);
        EXPECT_NEAR(t->height, v[3], tol) << "line " << e.line;
        EXPECT_NEAR(t->width, v[4], tol) << "line " << e.line;
        EXPECT_LT(AngleDifference(t->angle, v[5] * kPi / 180), 1e-6) << "line " << e.line;
        EXPECT_NEAR(t->slant, v[6] * kPi / 180, 1e-6) << "line " << e.line;
        EXPECT_EQ(t->text, e.text) << "line " << e.line;
      }
    } else {
      ADD_FAILURE() << "unknown kind " << e.kind;
    }
    if (::testing::Test::HasFailure()) return;  // one mismatch shifts all that follow
  }
  EXPECT_EQ(r, d.size()) << "records beyond the expected ones";
}

// An unset variable gives an empty path, which the test turns into a skip.
std::filesystem::path OracleDir() {
  const char* dir = std::getenv("QORM_DXF_ORACLE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

class DxfOracle : public ::testing::TestWithParam<const char*> {};

TEST_P(DxfOracle, MatchesEzdxf) {
  const std::filesystem::path dir = OracleDir();
  if (dir.empty() || !std::filesystem::exists(dir / (std::string(GetParam()) + ".expected")))
    GTEST_SKIP() << "no fixtures: run dxf_oracle.py into $QORM_DXF_ORACLE_DIR";
  const std::filesystem::path dxf = dir / (std::string(GetParam()) + ".dxf");
  const std::vector<Expected> expected = ReadExpected(dir / (std::string(GetParam()) + ".expected"));
  ASSERT_FALSE(expected.empty());

  kvq drawing;
  DxfReport report;
  ASSERT_EQ(ReadDxfDrawing(qorm::test::ReadBytes(dxf), DXF_PARAMETA{}, drawing, &report), 0)
      << report.error;
  Compare(drawing, expected, 1e-9);

  // End to end through the .vzq file and its six decimals.
  qorm::test::TempDir tmp;
  const auto vzq = tmp / "out.vzq";
  ASSERT_EQ(ConvertDXF2VZQ(dxf.c_str(), vzq.c_str(), DXF_PARAMETA{}), 0);
  kvq back;
  ASSERT_EQ(back.Read(vzq), 0);
  // The legacy code page cannot hold every text; compare through the same conversion.
  std::vector<Expected> through = expected;
  for (Expected& e : through) e.text = qorm::string::AnsiToWide(qorm::string::WideToAnsi(e.text));
  // Six decimals can shift a coordinate by up to 5e-7, so the exact 1e-9 of the first comparison
  // cannot hold here.
  Compare(back, through, 2e-5);
}

INSTANTIATE_TEST_SUITE_P(Dxf, DxfOracle, ::testing::Values("R12", "R2000", "R2018"));

}  // namespace
