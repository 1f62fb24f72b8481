// Chain search over a closed chain of lines: the endpoint grid at 10^4 and 10^5 entities,
// beside the list-order scan that checks every entity at every step, at 10^4.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "Lumivane/doc/lumivane_doc.h"

namespace {

using qorm::math::Point3;

// A closed polygon of `count` lines on a circle, in shuffled list order (every other line
// reversed), so that neither search finds the next line near the front of the list.
void FillClosedChain(lumivane::CLumivaneDoc& doc, int count) {
  const auto at = [&](int i) {
    const double a = 2.0 * std::numbers::pi * (i % count) / count;
    return Point3(1000.0 * std::cos(a), 1000.0 * std::sin(a), 0.0);
  };
  lumivane::ShapeObject layer;
  layer.uuID = L"chain";
  // Stride through the lines so that list order is not chain order.
  const int stride = 7919;  // a prime that divides no count used here
  for (int k = 0; k < count; ++k) {
    const int i = static_cast<int>((static_cast<long long>(k) * stride) % count);
    if (i % 2) {
      layer.entities.emplace_back(lumivane::ShapeLine(at(i + 1), at(i)));
    } else {
      layer.entities.emplace_back(lumivane::ShapeLine(at(i), at(i + 1)));
    }
  }
  doc.AppendShape(std::move(layer));
}

const lumivane::ShapeBase& First(const lumivane::CLumivaneDoc& doc) {
  return *lumivane::ShapeHolder::GetShapeType(doc.GetShapes()[0].object->entities.front());
}

void BM_FindChainGrid(benchmark::State& state) {
  lumivane::CLumivaneDoc doc;
  FillClosedChain(doc, static_cast<int>(state.range(0)));
  qorm::math::Poly3 contour;
  std::vector<const lumivane::ShapeBase*> chained;
  for (auto _ : state) {
    doc.FindChain(First(doc), contour, chained);
    benchmark::DoNotOptimize(chained.data());
  }
  if (chained.size() != static_cast<std::size_t>(state.range(0))) state.SkipWithError("chain");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindChainGrid)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The list-order scan: at every step every entity is tested from the front of the list.
void BM_FindChainListScan(benchmark::State& state) {
  lumivane::CLumivaneDoc doc;
  FillClosedChain(doc, static_cast<int>(state.range(0)));
  struct Ends {
    const lumivane::ShapeBase* e;
    Point3 start, end;
  };
  std::vector<Ends> ends;
  for (const auto& v : doc.GetShapes()[0].object->entities) {
    const auto* e = lumivane::ShapeHolder::GetShapeType(v);
    ends.push_back({e, e->GetStartPoint(), e->GetEndPoint()});
  }
  const auto near = [](const Point3& a, const Point3& b) {
    return std::abs(a.x() - b.x()) < 0.001 && std::abs(a.y() - b.y()) < 0.001 &&
           std::abs(a.z() - b.z()) < 0.001;
  };
  std::size_t length = 0;
  for (auto _ : state) {
    std::set<const lumivane::ShapeBase*> visited{ends[0].e};
    Point3 point = ends[0].end;
    length = 1;
    for (bool found = true; found;) {
      found = false;
      for (const Ends& x : ends) {
        if (visited.count(x.e)) continue;
        if (near(point, x.start) || near(point, x.end)) {
          point = near(point, x.start) ? x.end : x.start;
          visited.insert(x.e);
          ++length;
          found = true;
          break;
        }
      }
    }
    benchmark::DoNotOptimize(point);
  }
  if (length != static_cast<std::size_t>(state.range(0))) state.SkipWithError("chain");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FindChainListScan)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
