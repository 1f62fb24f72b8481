// The path-point editor's operations on a generated path held by a document: each timed once
// and undone, the way a user runs them. Prints one line per operation.
//
//   point-editor-figures [points] [range]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <vector>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/edit/path_point_editor.h"
#include "Lumivane/edit/point_range_ops.h"
#include "bench/lumivane_scene/generated_path.h"

namespace {

using lumivane::PathPointEditor;

// Runs the work once, so a figure is a single sample and not a mean. The steady clock keeps a
// change of the system time out of it.
double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The last index is from + (count - 1) * step, and nothing here checks it against the path:
// Range(0, 3, 2) gives 0, 2, 4.
std::vector<int> Range(int from, int count, int step = 1) {
  std::vector<int> indices;
  indices.reserve(count);
  for (int i = 0; i < count; ++i) indices.push_back(from + i * step);
  return indices;
}

}  // namespace

int main(int argc, char** argv) {
  const int points = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const int range = argc > 2 ? std::atoi(argv[2]) : 100000;
  lumivane::CLumivaneDoc doc;
  lumivane::PathObject path = lumivane::bench::MakeGeneratedPath(points, false);
  path.uuID = L"P";
  path.CalcBoundsBox();
  doc.AppendPath(std::move(path));
  PathPointEditor editor(doc, L"P");
  const std::vector<int> all = Range(0, points);
  const std::vector<int> everySecond = Range(0, points / 2, 2);
  // The run starts a quarter of the way in, so it stays inside the path only while range is at
  // most points - points / 4. By default it covers 250000 to 349999.
  const std::vector<int> run = Range(points / 4, range);

  std::printf("points %d, range %d\n", points, range);
  // The point count is read between the work and the Undo, as the undo takes the change back. Each
  // operation must leave one undo state, or the next one starts from a different path.
  const auto report = [&](const char* name, const std::function<void()>& work) {
    const double seconds = Seconds(work);
    const std::size_t after = doc.FindPathById(L"P")->points.size();
    const double undo = Seconds([&] { doc.Undo(); });
    std::printf("%-34s %8.3f s  (undo %6.3f s, %zu points after)\n", name, seconds, undo, after);
  };
  report("select all, disable", [&] { editor.SetDisabled(all, true); });
  report("delete every second point", [&] { editor.Delete(everySecond); });
  report("move every second point later", [&] { editor.Move(everySecond, 1); });
  report("interpolate range", [&] { lumivane::Interpolate(editor, run, true, true); });
  report("arc fitting of range", [&] { lumivane::ArcFit(editor, run); });
  report("reversal of range", [&] { lumivane::Reverse(editor, run); });
  // Divides the stretch between two neighbouring points in the middle; both indices exist only
  // from three points up.
  report("section division into 1000 parts", [&] {
    lumivane::SectionDivide(editor, {points / 2, points / 2 + 1}, 1000);
  });
  report("feed override of all",
         [&] { lumivane::FeedOverride(editor, all, lumivane::FeedOverrideValues{50}); });
  // The push sits inside the timed work, so its cost is part of this figure.
  report("find with no match (all points)", [&] {
    lumivane::PointFindDialogValues find;
    find.target = lumivane::PointFindState::kComment;
    find.text = L"none";
    editor.Find(find, {});
    doc.PushUndoState({});  // keeps the undo of the report balanced
  });
  return 0;
}
