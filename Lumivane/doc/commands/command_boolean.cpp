// Union, difference and intersection of picked closed contours.
#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "libQorm/string/format.h"
#include "libQorm/string/resource_string.h"

namespace lumivane {

using qorm::math::Poly;
using qorm::math::PolyArray;

std::wstring CommandBoolean::GetName() const {
  switch (operation_) {
    case Operation::kUnion:
      return L"ブーリアン演算 結合";
    case Operation::kDifference:
      return L"ブーリアン演算 切り取り";
    case Operation::kIntersection:
      return L"ブーリアン演算 共通集合";
  }
  return {};
}

// `n` is the number of contours already kept, so the prompt names the one to pick next. Union
// counts every shape from 1, so n = 1 asks for shape 2. The other two set the first contour apart
// as the base, so n = 1 asks for target shape 1.
std::wstring CommandBoolean::StageText(int n) const {
  switch (operation_) {
    case Operation::kUnion:
      return n == 0 ? L"  （ブーリアン演算 結合形状 1）"
                    : qorm::string::FormatText(L"  （ブーリアン演算 結合形状 %d）", n + 1);
    case Operation::kDifference:
      return n == 0 ? L"  （ブーリアン演算 切り取り 基本形状）"
                    : qorm::string::FormatText(L"  （ブーリアン演算 切り取り 対象形状 %d）", n);
    case Operation::kIntersection:
      return n == 0 ? L"  （ブーリアン演算 共通集合 基本形状）"
                    : qorm::string::FormatText(L"  （ブーリアン演算 共通集合 対象形状 %d）", n);
  }
  return {};
}

void CommandBoolean::Reset() {
  ResetContourPick();
}

void CommandBoolean::Begin(ICommandHost* host) {
  BeginContourPick(host, StageText(0));
}

void CommandBoolean::OnPick(PickState& state) {
  if (!PicksStillValid()) return;
  qorm::math::Poly3 contour;
  std::vector<int> picks;
  if (!PickContour(state, contour, picks)) return;
  // Both rejections come before anything is stored, so a refused pick leaves the chains, lists,
  // highlights and count as they were.
  for (const auto& chain : chains.polys) {
    if (chain.IsSame(contour)) {
      view->Beep(BeepKind::kWarning);
      return;
    }
  }
  if (!contour.IsClosed()) {
    view->ShowWarning(qorm::string::LoadResourceString(kOpenContourMessage));
    return;
  }
  chains.polys.push_back(contour);
  // Pushed together with its chain: the two arrays are parallel, and dropping the last contour
  // drops the last entry of each.
  shared_.entityLists.push_back(std::move(picks));
  NoteFirstKeptPick();
  view->AddChainPolyline(contour);
  view->RedrawNow();
  ++count;
  PushPrompt(StageText(count));
}

void CommandBoolean::OnSubCommand(int code, int param) {
  // Only codes 1 to 4 touch the kept contours, so only they need picks that are still valid. When
  // the check fails the command has already been ended, and no new prompt may follow.
  if (code >= 1 && code <= 4 && !PicksStillValid()) return;
  SubCommandWithLists(code, param);
  PushPrompt(StageText(count));
}

void CommandBoolean::Execute() {
  if (!PicksStillValid()) return;
  if (chains.polys.size() <= 1) {
    view->Beep(BeepKind::kInformation);
    return;
  }
  ICommandHost* host = view;
  host->CloseCommandSheet();
  Compute();
  // Whatever Compute did, the picks are dropped and the command starts again with the same host,
  // ready for the next set.
  Reset();
  Begin(host);
}

void CommandBoolean::Compute() {
  view->SetWaitCursor(true);
  view->PushStatusText(L"Creating Boolean...");
  PolyOperations& ops = GetPolyOperations();
  PolyArray result;
  bool failed = false;
  if (operation_ == Operation::kUnion) {
    result = PreparedChains(0.001);
    ops.UnionAll(result);
  } else {
    // Union treats all contours alike, but here the first is the base and the rest are tools: with
    // A, B, C picked, difference gives A without B and C. PreparedChains would put them all in one
    // array, so the same preparation is done on two.
    PolyArray base;
    base.polys.emplace_back(chains.polys.front());
    PolyArray tools;
    for (std::size_t i = 1; i < chains.polys.size(); ++i) tools.polys.emplace_back(chains.polys[i]);
    for (PolyArray* polys : {&base, &tools}) {
      polys->DivideArcs(0.01).Simplify(0.001);
      polys->SplitSelfIntersecting();
    }
    // Splitting can turn the base into several pieces. Each one meets all the tools, and the
    // partial results are gathered.
    for (const Poly& piece : base.polys) {
      PolyArray out;
      const int n = operation_ == Operation::kDifference ? ops.Difference(piece, tools, out)
                                                         : ops.Intersection(piece, tools, out);
      if (n == qorm::math::kPolyOperationFailed) {
        failed = true;
        break;
      }
      for (Poly& p : out.polys) result.polys.push_back(std::move(p));
    }
  }
  const std::wstring target = TargetLayerId();
  if (failed) {
    // A piece that failed would vanish with the picked entities: nothing is changed.
    view->PopStatusText();
    view->SetWaitCursor(false);
    view->ShowWarning(kGeometryFailedMessage);
    return;
  }
  // An empty result, such as a base wholly covered by its tools, is no failure: a beep, no undo
  // step, and the picked entities stay.
  if (operation_ != Operation::kUnion && result.polys.empty()) {
    view->Beep(BeepKind::kInformation);
  } else if (!target.empty()) {
    // The snapshot has to come first, because EnterResult adds the new outline and, with true,
    // deletes the picked entities.
    view->GetDocument()->PushUndoState({});
    EnterResult(target, std::move(result), true);
  }
  view->PopStatusText();
  view->SetWaitCursor(false);
}

}  // namespace lumivane
