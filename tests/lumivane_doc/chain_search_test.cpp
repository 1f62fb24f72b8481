/*
 * Checks how FindChain follows joined lines and arcs through a document, first on small drawings
 * with written-out results, then against a second implementation. ScanChain applies the same rules
 * by trying the entities in list order, which is slow but easy to follow, and the random test
 * wants the same chain and contour from both for every start entity. Entities are compared by
 * address, so a document has to be complete before pointers into it are taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "Lumivane/doc/lumivane_doc.h"
#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane {
namespace {

using namespace lumivane::test;

// There is one more vertex than chained entities, since each entity adds only its far end; a
// closed chain repeats its first point.
struct ChainCase {
  const char* name;
  std::vector<ShapeValue> entities;  // one layer
  std::size_t start;                 // index of the start entity
  std::vector<std::size_t> chained;  // indices of the chained entities, in order
  std::vector<Point3> vertices;
};

ShapeLine WithArrow(ShapeLine line, int arrow) {
  line.arrow = arrow;
  return line;
}

ShapeLine WithColour(ShapeLine line, int colour) {
  line.colour = colour;
  return line;
}

const ChainCase kChains[] = {
    // A start entity that joins nothing at either end comes back reversed.
    {"other_layer_is_not_chained",
     {Line({0, 0, 0}, {1, 0, 0}, 1), Line({1, 0, 0}, {2, 0, 0}, 2)},
     0, {0}, {{1, 0, 0}, {0, 0, 0}}},
    {"other_colour_is_not_chained",
     {Line({0, 0, 0}, {1, 0, 0}), WithColour(Line({1, 0, 0}, {2, 0, 0}), 5)},
     0, {0}, {{1, 0, 0}, {0, 0, 0}}},
    {"third_attribute_is_ignored",
     {Line({0, 0, 0}, {1, 0, 0}), WithArrow(Line({1, 0, 0}, {2, 0, 0}), 4)},
     0, {0, 1}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
    {"gap_of_0.0009_joins",
     {Line({-1, 0, 0}, {0, 0, 0}), Line({0.0009, 0, 0}, {1, 0, 0})},
     0, {0, 1}, {{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}}},
    {"gap_of_0.001_does_not_join",
     {Line({-1, 0, 0}, {0, 0, 0}), Line({0, 0.001, 0}, {1, 0, 0})},
     0, {0}, {{0, 0, 0}, {-1, 0, 0}}},
    {"from_the_middle_only_middle_and_last",
     {Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {2, 0, 0}), Line({2, 0, 0}, {3, 0, 0})},
     1, {1, 2}, {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}}},
    {"end_joins_nothing_so_the_chain_runs_backwards",
     {Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {2, 0, 0})},
     1, {1, 0}, {{2, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
    {"reversed_entity_is_followed_backwards",
     {Line({0, 0, 0}, {1, 0, 0}), Line({2, 0, 0}, {1, 0, 0}), Line({2, 0, 0}, {2, 1, 0})},
     0, {0, 1, 2}, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}}},
    {"closed_square_has_five_vertices",
     {Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {1, 1, 0}), Line({1, 1, 0}, {0, 1, 0}),
      Line({0, 1, 0}, {0, 0, 0})},
     0, {0, 1, 2, 3}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}},
    {"first_in_list_order_wins_at_a_fork",
     {Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {1, 5, 0}), Line({1, 0, 0}, {5, 0, 0})},
     0, {0, 1}, {{0, 0, 0}, {1, 0, 0}, {1, 5, 0}}},
    {"vertices_are_rounded_to_three_decimals",
     {Line({0, 0, 0}, {1.0004, 0, 0}), Line({1.0001, 0, 0}, {2.0006, 0, 0})},
     0, {0, 1}, {{0, 0, 0}, {1, 0, 0}, {2.001, 0, 0}}},
};

class ChainSearch : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainSearch, FollowsTheSpecifiedRules) {
  const ChainCase& c = GetParam();
  CLumivaneDoc doc;
  // The pointers are taken from the stored layer, not from c.entities, because FindChain reports
  // the document's own entities.
  const ShapeObject& layer = doc.AppendShape(MakeLayer(L"L", c.entities));
  std::vector<const ShapeBase*> entities;
  for (const auto& value : layer.entities) entities.push_back(ShapeHolder::GetShapeType(value));

  qorm::math::Poly3 contour;
  std::vector<const ShapeBase*> chained;
  // The result is 0 even when nothing joins the start entity.
  EXPECT_EQ(doc.FindChain(*entities[c.start], contour, chained), 0);
  std::vector<const ShapeBase*> expected;
  for (std::size_t i : c.chained) expected.push_back(entities[i]);
  EXPECT_EQ(chained, expected);
  // A wrong count has to stop the test here, as the loop below indexes c.vertices by the contour's
  // length.
  ASSERT_EQ(contour.vertices.size(), c.vertices.size());
  std::size_t i = 0;
  for (const auto& v : contour.vertices) {
    EXPECT_TRUE(qorm::math::IsEqualXYZ(v.position, c.vertices[i]))
        << i << ": " << v.position.transpose();
    EXPECT_FALSE(v.IsArc());
    ++i;
  }
}

INSTANTIATE_TEST_SUITE_P(Doc, ChainSearch, ::testing::ValuesIn(kChains),
                         [](const auto& i) {
                           std::string name = i.param.name;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "gap_of_0.0009_joins" becomes "gap_of_0_0009_joins".
                           for (char& ch : name) if (ch == '.') ch = '_';
                           return name;
                         });

// The arc is stored from (2,0,0) to (0,0,0), so the chain walks it backwards. Its vertex is the
// one where the walk leaves the arc, at index 2, and the middle point is the same in both
// directions.
TEST(ChainSearchArc, ArcVertexCarriesTheMiddlePointEitherWay) {
  CLumivaneDoc doc;
  const ShapeObject& layer = doc.AppendShape(MakeLayer(
      L"L", {Line({-1, 0, 0}, {0, 0, 0}), Arc({2, 0, 0}, {1, 1, 0}, {0, 0, 0}),
             Line({2, 0, 0}, {3, 0, 0})}));
  const ShapeBase* first = ShapeHolder::GetShapeType(layer.entities.front());
  qorm::math::Poly3 contour;
  std::vector<const ShapeBase*> chained;
  doc.FindChain(*first, contour, chained);
  ASSERT_EQ(chained.size(), 3u);
  ASSERT_EQ(contour.vertices.size(), 4u);
  const auto arc = std::next(contour.vertices.begin(), 2);
  EXPECT_TRUE(arc->IsArc());
  EXPECT_TRUE(qorm::math::IsEqualXYZ(arc->position, Point3(2, 0, 0)));
  EXPECT_TRUE(qorm::math::IsEqualXYZ(arc->via, Point3(1, 1, 0)));
}

// The list-order scan the grid must agree with, written from the rules directly.
struct ScanChain {
  const CLumivaneDoc& doc;

  // The limit is strict and applies to each axis alone: a gap of 0.0009 on all three axes joins,
  // although it is about 0.00156 long.
  static bool Near(const Point3& a, const Point3& b) {
    return std::abs(a.x() - b.x()) < 0.001 && std::abs(a.y() - b.y()) < 0.001 &&
           std::abs(a.z() - b.z()) < 0.001;
  }

  // Every entity in list order with its end points, taken once per drawing.
  struct Ends {
    const ShapeBase* entity;
    Point3 start, end;
  };
  // Holds pointers into the document, so no entity may be added or changed while the scan is in
  // use.
  std::vector<Ends> ends;

  explicit ScanChain(const CLumivaneDoc& d) : doc(d) {
    for (const auto& held : doc.GetShapes()) {
      for (const auto& value : held.object->entities) {
        const ShapeBase* e = ShapeHolder::GetShapeType(value);
        ends.push_back({e, e->GetStartPoint(), e->GetEndPoint()});
      }
    }
  }

  // Finds the first unvisited entity in list order that touches the point, and moves the point
  // onto the matching end of that entity. Run relies on this move to tell the direction. When both
  // ends are near, the start wins.
  const ShapeBase* Next(Point3& point, const ShapeBase& start,
                        const std::set<const ShapeBase*>& visited) const {
    for (const Ends& x : ends) {
      const ShapeBase* e = x.entity;
      if (e->GetKind() != kShapeLine && e->GetKind() != kShapeArc) continue;
      // Attributes are compared with the start entity. Skipping visited ones stops the walk from
      // turning back and ends it on a closed chain.
      if (e->colour != start.colour || e->lineType != start.lineType ||
          e->layer != start.layer || visited.count(e)) {
        continue;
      }
      if (Near(point, x.start)) {
        point = x.start;
        return e;
      }
      if (Near(point, x.end)) {
        point = x.end;
        return e;
      }
    }
    return nullptr;
  }

  // The contour must come in empty: vertices are appended to it, and a count of two is taken to
  // mean that nothing has joined yet. The chained list is replaced.
  void Run(const ShapeBase& start, qorm::math::Poly3& contour,
           std::vector<const ShapeBase*>& chained) const {
    const auto add = [&](const ShapeBase& e, const Point3& end) {
      if (e.GetKind() == kShapeArc) {
        contour.AddArc(end, e.GetMidPoint());
      } else {
        contour.AddPoint(end);
      }
    };
    contour.AddPoint(start.GetStartPoint());
    add(start, start.GetEndPoint());
    chained = {&start};
    std::set<const ShapeBase*> visited{&start};
    Point3 point = contour.vertices.back().position;
    for (;;) {
      const ShapeBase* e = Next(point, start, visited);
      // The walk may turn round only while the start entity is alone. From the second of 0→1 and
      // 1→2 nothing joins at 2, so the contour becomes 2, 1 and goes on to 0. If that side is free
      // too, it stays reversed. Once the chain has grown it never turns, so entities before the
      // start are left out.
      if (!e && contour.vertices.size() == 2) {
        contour.Reverse();
        point = contour.vertices.back().position;
        e = Next(point, start, visited);
      }
      if (!e) break;
      // Next has put the point on one of this entity's ends; if that is the start, the far end is
      // the end point, otherwise the entity is walked backwards.
      const bool forwards = qorm::math::IsEqualXYZ(point, e->GetStartPoint());
      add(*e, forwards ? e->GetEndPoint() : e->GetStartPoint());
      chained.push_back(e);
      visited.insert(e);
      point = contour.vertices.back().position;
    }
    // Rounding waits until the walk is over, since joins are judged on raw coordinates: 0.00099
    // joins 0, but rounded to 0.001 it would not.
    contour.RoundCoordinates();
  }
};

// Compares exactly, without tolerance, as both contours should come from the same coordinates and
// the same rounding. The middle point counts only for arcs.
bool SameVertices(const qorm::math::Poly3& a, const qorm::math::Poly3& b) {
  if (a.vertices.size() != b.vertices.size()) return false;
  return std::equal(a.vertices.begin(), a.vertices.end(), b.vertices.begin(),
                    [](const auto& u, const auto& v) {
                      return u.kind == v.kind && u.position == v.position &&
                             (!u.IsArc() || u.via == v.via);
                    });
}

// Random drawings whose end points crowd around a coarse lattice, so that joins, near misses
// at the tolerance, forks and different attributes all occur.
TEST(ChainSearchGrid, AgreesWithTheListOrderScanOnRandomDrawings) {
  // The fixed seed repeats the drawings from run to run, but the standard leaves the
  // distributions' algorithm open, so another standard library may draw different ones.
  std::mt19937 random(20261217);
  std::uniform_int_distribution<int> lattice(0, 6);
  std::uniform_int_distribution<int> small(0, 2);
  // Pairs of these fall on both sides of the tolerance: 0.0004 and 0.001 join, -0.0004 and 0.0009
  // do not. The jitter distribution's upper bound has to match the last index.
  const double jitters[] = {0.0, 0.0004, -0.0004, 0.0009, 0.00099, 0.001, -0.0011};
  std::uniform_int_distribution<int> jitter(0, 6);
  const auto point = [&] {
    return Point3(lattice(random) * 0.5 + jitters[jitter(random)],
                  lattice(random) * 0.5 + jitters[jitter(random)], small(random) * 0.5);
  };
  for (int drawing = 0; drawing < 8; ++drawing) {
    CLumivaneDoc doc;
    for (int l = 0; l < 3; ++l) {
      std::vector<ShapeValue> entities;
      for (int n = 0; n < 40; ++n) {
        if (small(random) == 0) {
          const Point3 a = point(), b = point();
          const Point3 mid = (a + b) / 2 + Point3(0.1, 0.2, 0.0);
          // Arcs whose ends coincide are dropped, so a layer can hold fewer than 40 entities.
          if (qorm::math::IsEqualXYZ(a, b)) continue;
          ShapeArc arc = Arc(a, mid, b, 1 + small(random) / 2);
          entities.emplace_back(arc);
        } else {
          // Integer division turns 0, 1 and 2 into 0, 0 and 1, so about two thirds share a value
          // and the rest differ, which gives both chains and blocked joins.
          entities.emplace_back(
              Line(point(), point(), 1 + small(random) / 2, 4 + small(random) / 2));
        }
      }
      doc.AppendShape(MakeLayer(L"L" + std::to_wstring(l), std::move(entities)));
    }
    // Built only after the last AppendShape, because it records the entities' addresses and end
    // points once.
    const ScanChain scan(doc);
    for (const auto& held : doc.GetShapes()) {
      for (const auto& value : held.object->entities) {
        const ShapeBase& start = *ShapeHolder::GetShapeType(value);
        qorm::math::Poly3 grid_contour, scan_contour;
        std::vector<const ShapeBase*> grid_chain, scan_chain;
        doc.FindChain(start, grid_contour, grid_chain);
        scan.Run(start, scan_contour, scan_chain);
        // Equal pointers in equal order also prove the same choice at each fork; the contours are
        // compared after that.
        ASSERT_EQ(grid_chain, scan_chain) << "drawing " << drawing;
        ASSERT_TRUE(SameVertices(grid_contour, scan_contour)) << "drawing " << drawing;
      }
    }
  }
}

}  // namespace
}  // namespace lumivane
