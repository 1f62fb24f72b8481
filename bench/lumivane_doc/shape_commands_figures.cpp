// lumivane-shape-commands: times the 2D shape commands on generated shapes, without a window.
//
//   lumivane-shape-commands [union N] [offset N COUNT]
//
// "union N" unites N overlapping circles of four arcs each (picked one by one, then OK);
// "offset N COUNT" offsets a closed N-sided contour COUNT times outward, then COUNT times
// inward, by 1 with round corners. Without arguments: union 500 and offset 1000 1000. Each
// run prints its time and the number of contours (closed chains) it added.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <string>

#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/viewer_strings.h"

namespace {

using lumivane::BeepKind;
using qorm::math::Point3;

// A host that answers every question with Yes and shows nothing.
class QuietHost : public lumivane::ICommandHost {
 public:
  explicit QuietHost(lumivane::CLumivaneDoc& doc) : doc_(doc) {}
  lumivane::CLumivaneDoc* GetDocument() override { return &doc_; }
  void EndCommandState() override { mode_ = 0; }
  void EndCommand() override {}
  void Redraw() override {}
  void RedrawNow() override {}
  void Pause(int) override {}
  int PickMode() const override { return mode_; }
  void ResetSelection(bool clearing) override {
    if (clearing) mode_ = 0;
  }
  void SetShapePick(int) override { mode_ = 2; }
  void AddChainPolyline(const qorm::math::Poly3&) override {}
  void RemoveLastChainPolyline() override {}
  void ClearChainPolylines() override {}
  void ShowPages(const std::vector<int>&, bool) override {}
  void CloseCommandSheet() override {}
  void FocusCommandSheet() override {}
  void PushStatusText(const std::wstring&) override {}
  void PopStatusText() override {}
  void Beep(BeepKind kind) override {
    std::fprintf(stderr, "beep %s\n", kind == BeepKind::kWarning ? "warning" : "information");
  }
  void ShowWarning(const std::wstring&) override { std::fprintf(stderr, "warning\n"); }
  bool AskYesNo(const std::wstring&) override { return true; }
  void SetWaitCursor(bool) override {}
  std::unique_ptr<lumivane::CommandProgress> OpenProgress(const std::wstring&) override {
    return nullptr;
  }

 private:
  lumivane::CLumivaneDoc& doc_;
  int mode_ = 0;
};

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Closed chains among the line and arc entities of layer 0 from entity `from` on: entities
// whose end meets the start of the first one of their run.
int CountContours(const lumivane::CLumivaneDoc& doc, std::size_t from) {
  int contours = 0;
  std::size_t index = 0;
  bool open = false;
  Point3 start;
  for (const auto& value : doc.GetShapes()[0].object->entities) {
    if (index++ < from) continue;
    const lumivane::ShapeBase* e = lumivane::ShapeHolder::GetShapeType(value);
    if (!open) {
      start = e->GetStartPoint();
      open = true;
    }
    if (qorm::math::IsEqualXYZ(e->GetEndPoint(), start)) {
      ++contours;
      open = false;
    }
  }
  return contours;
}

void RunUnion(int n) {
  lumivane::CLumivaneDoc doc;
  lumivane::ShapeObject layer;
  layer.uuID = L"circles";
  for (int i = 0; i < n; ++i) {
    const double cx = 1.5 * i;
    const auto at = [&](double a) { return Point3(cx + std::cos(a), std::sin(a), 0.0); };
    for (int q = 0; q < 4; ++q) {
      const double a = q * std::numbers::pi / 2;
      lumivane::ShapeArc arc;
      static_cast<qorm::math::Arc3&>(arc) = qorm::math::Arc3::FromThreePoints(
          at(a), at(a + std::numbers::pi / 4), at(a + std::numbers::pi / 2));
      layer.entities.emplace_back(arc);
    }
  }
  doc.AppendShape(std::move(layer));
  doc.RenumberShapeEntities();
  QuietHost host(doc);
  lumivane::CommandBooleanUnion command;
  command.Reset();
  command.Begin(&host);
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < n; ++i) {
    lumivane::PickState state;
    state.pickedEntities = {lumivane::CLumivaneDoc::kFirstPickId + 4 * i};
    command.OnPick(state);
  }
  const double picking = Seconds(t0);
  const auto t1 = std::chrono::steady_clock::now();
  command.Execute();
  std::printf("union circles=%d picking=%.3fs union=%.3fs contours=%d entities=%zu\n", n, picking,
              Seconds(t1), CountContours(doc, 0), doc.GetShapes()[0].object->entities.size());
}

void RunOffset(int n, int count) {
  for (const bool outward : {true, false}) {
    lumivane::CLumivaneDoc doc;
    lumivane::ShapeObject layer;
    layer.uuID = L"contour";
    const auto at = [&](int i) {
      const double a = 2.0 * std::numbers::pi * (i % n) / n;
      return Point3(1500.0 * std::cos(a), 1500.0 * std::sin(a), 0.0);
    };
    for (int i = 0; i < n; ++i) layer.entities.emplace_back(lumivane::ShapeLine(at(i), at(i + 1)));
    doc.AppendShape(std::move(layer));
    doc.RenumberShapeEntities();
    QuietHost host(doc);
    lumivane::CommandOffset command;
    command.Reset();
    command.Begin(&host);
    lumivane::PickState state;
    state.pickedEntities = {lumivane::CLumivaneDoc::kFirstPickId};
    command.OnPick(state);
    command.Execute();
    // The contour runs counter-clockwise: its right is outside.
    lumivane::CommandOffset::Parameters() = outward ? lumivane::OffsetParameters{0, 1, count, 1}
                                                    : lumivane::OffsetParameters{1, 0, count, 1};
    const auto t0 = std::chrono::steady_clock::now();
    command.Execute();
    std::printf("offset vertices=%d count=%d %s time=%.3fs contours=%d entities=%zu\n", n, count,
                outward ? "outward" : "inward", Seconds(t0),
                CountContours(doc, static_cast<std::size_t>(n)),
                doc.GetShapes()[0].object->entities.size() - static_cast<std::size_t>(n));
  }
}

}  // namespace

int main(int argc, char** argv) {
  lumivane::RegisterViewerStrings();
  if (argc == 1) {
    RunUnion(500);
    RunOffset(1000, 1000);
    return 0;
  }
  const std::string what = argv[1];
  if (what == "union" && argc == 3) {
    RunUnion(std::atoi(argv[2]));
  } else if (what == "offset" && argc == 4) {
    RunOffset(std::atoi(argv[2]), std::atoi(argv[3]));
  } else {
    std::fprintf(stderr, "usage: lumivane-shape-commands [union N] [offset N COUNT]\n");
    return 2;
  }
  return 0;
}
