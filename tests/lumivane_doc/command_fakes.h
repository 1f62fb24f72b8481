// A recording command host over a real document, and shape builders for the command tests.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "Lumivane/doc/commands/command_base.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane::test {

class FakeCommandHost : public ICommandHost {
 public:
  explicit FakeCommandHost(CLumivaneDoc& doc) : doc_(doc) {}

  // Starts `command` as the view does: the active one ends, then Reset and Begin.
  void Start(CommandBase& command) {
    if (active != nullptr) active->End();
    EndCommandState();
    active = &command;
    command.Reset();
    command.Begin(this);
  }
  // A click in shape pick mode on pick number `pick` (0: on nothing).
  void Pick(int pick) {
    PickState state;
    state.mode = pickMode;
    if (pick != 0) state.pickedEntities.push_back(pick);
    if (active != nullptr) active->OnPick(state);
  }

  CLumivaneDoc* GetDocument() override { return &doc_; }
  void EndCommandState() override {
    ++endStates;
    active = nullptr;
    chainPolylines.clear();
    sheetOpen = false;
    pickMode = 0;
    status.clear();
  }
  void EndCommand() override {
    ++escapes;
    if (active != nullptr) active->End();
    EndCommandState();
  }
  void Redraw() override { ++redraws; }
  void RedrawNow() override { ++framesNow; }
  void Pause(int ms) override { pauses.push_back(ms); }
  int PickMode() const override { return pickMode; }
  void ResetSelection(bool clearing) override {
    if (!clearing) return;
    pickMode = 0;
    status.clear();
  }
  void SetShapePick(int mask) override {
    pickMode = 2;
    kindMask = mask;
  }
  void AddChainPolyline(const qorm::math::Poly3& p) override { chainPolylines.push_back(p); }
  void RemoveLastChainPolyline() override {
    if (!chainPolylines.empty()) chainPolylines.pop_back();
  }
  void ClearChainPolylines() override { chainPolylines.clear(); }
  void ShowPages(const std::vector<int>& ids, bool) override {
    pages = ids;
    sheetOpen = true;
  }
  void CloseCommandSheet() override { sheetOpen = false; }
  void FocusCommandSheet() override { ++sheetFocus; }
  void PushStatusText(const std::wstring& text) override {
    status.push_back(text);
    statusLog.push_back(L"push " + text);
  }
  void PopStatusText() override {
    if (!status.empty()) status.pop_back();
    statusLog.push_back(L"pop");
  }
  void Beep(BeepKind kind) override { beeps.push_back(kind); }
  void ShowWarning(const std::wstring& text) override { warnings.push_back(text); }
  bool AskYesNo(const std::wstring& text) override {
    questions.push_back(text);
    return answerYes;
  }
  void SetWaitCursor(bool) override {}
  std::unique_ptr<CommandProgress> OpenProgress(const std::wstring&) override {
    struct Progress : CommandProgress {
      FakeCommandHost& host;
      explicit Progress(FakeCommandHost& h) : host(h) {}
      bool Step(std::int64_t done, std::int64_t) override {
        ++host.progressSteps;
        return host.cancelAtStep < 0 || done < host.cancelAtStep;
      }
    };
    return std::make_unique<Progress>(*this);
  }

  std::wstring LastStatus() const { return status.empty() ? std::wstring() : status.back(); }

  CommandBase* active = nullptr;
  int pickMode = 0;
  int kindMask = 0;
  std::vector<qorm::math::Poly3> chainPolylines;
  std::vector<int> pages;
  bool sheetOpen = false;
  std::vector<std::wstring> status;
  std::vector<std::wstring> statusLog;
  std::vector<BeepKind> beeps;
  std::vector<std::wstring> warnings;
  std::vector<std::wstring> questions;
  std::vector<int> pauses;
  bool answerYes = true;
  int endStates = 0;
  int escapes = 0;
  int redraws = 0;
  int framesNow = 0;
  int sheetFocus = 0;
  int progressSteps = 0;
  int cancelAtStep = -1;  // Step answers "cancelled" from this step on

 private:
  CLumivaneDoc& doc_;
};

// The four sides of the axis-aligned square from (x, y) with side `s` at height z, counter-
// clockwise, in layer number `layer`.
inline std::vector<ShapeValue> Square(double x, double y, double s, int layer = 1, double z = 0) {
  return {Line({x, y, z}, {x + s, y, z}, layer), Line({x + s, y, z}, {x + s, y + s, z}, layer),
          Line({x + s, y + s, z}, {x, y + s, z}, layer), Line({x, y + s, z}, {x, y, z}, layer)};
}

// The pick number of entity `index` of layer `layer` (document order).
inline int PickNumber(const CLumivaneDoc& doc, std::size_t layer, std::size_t index) {
  const auto& entities = doc.GetShapes().at(layer).object->entities;
  return ShapeHolder::GetShapeType(*std::next(entities.begin(), static_cast<long>(index)))->pickId;
}

inline std::size_t EntityCount(const CLumivaneDoc& doc, std::size_t layer) {
  return doc.GetShapes().at(layer).object->entities.size();
}

}  // namespace lumivane::test

namespace lumivane::test {

// The axis-aligned rectangle from (x0, y0) to (x1, y1), counter-clockwise.
inline std::vector<ShapeValue> Rectangle(double x0, double y0, double x1, double y1,
                                         int layer = 1) {
  return {Line({x0, y0, 0}, {x1, y0, 0}, layer), Line({x1, y0, 0}, {x1, y1, 0}, layer),
          Line({x1, y1, 0}, {x0, y1, 0}, layer), Line({x0, y1, 0}, {x0, y0, 0}, layer)};
}

// The closed chain through `points` (the last joined back to the first).
inline std::vector<ShapeValue> ClosedChain(const std::vector<Point3>& points, int layer = 1) {
  std::vector<ShapeValue> lines;
  for (std::size_t i = 0; i < points.size(); ++i) {
    lines.emplace_back(Line(points[i], points[(i + 1) % points.size()], layer));
  }
  return lines;
}

// The signed area the entities of layer `layer` from `from` on enclose, each edge taken as the
// chord from its start to its end (counter-clockwise positive).
inline double ChordArea(const CLumivaneDoc& doc, std::size_t layer, std::size_t from = 0) {
  double twice = 0;
  std::size_t index = 0;
  for (const auto& value : doc.GetShapes().at(layer).object->entities) {
    const ShapeBase* e = ShapeHolder::GetShapeType(value);
    if (index++ < from || (e->GetKind() != kShapeLine && e->GetKind() != kShapeArc)) continue;
    const Point3 a = e->GetStartPoint();
    const Point3 b = e->GetEndPoint();
    twice += a.x() * b.y() - b.x() * a.y();
  }
  return twice / 2;
}

inline int CountKind(const CLumivaneDoc& doc, std::size_t layer, int kind) {
  int n = 0;
  for (const auto& value : doc.GetShapes().at(layer).object->entities) {
    if (ShapeHolder::GetShapeType(value)->GetKind() == kind) ++n;
  }
  return n;
}

}  // namespace lumivane::test
