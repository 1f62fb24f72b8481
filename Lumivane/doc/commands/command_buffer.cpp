// Buffer and offset: picked chains of lines and arcs become double lines or offset copies.
#include <cmath>

#include "Lumivane/doc/commands/modelling_commands.h"
#include "Lumivane/doc/lumivane_doc.h"
#include "libQorm/string/format.h"
#include "libQorm/string/resource_string.h"

namespace lumivane {

using qorm::math::Poly;
using qorm::math::PolyArray;

namespace {

// Widths whose absolute value is below this count as zero, meaning no offset on that side.
constexpr double kZeroWidth = 1e-6;

bool WidthInRange(double width) {
  // Both limits are allowed. A NaN fails the comparisons and so counts as out of range.
  return width >= kMinWidth && width <= kMaxWidth;
}

bool IsClosedWithin(const Poly& poly) {
  // An empty polygon counts as open, which also keeps front() and back() from being called on no
  // vertices.
  if (poly.vertices.empty()) return false;
  const auto& a = poly.vertices.front().position;
  const auto& b = poly.vertices.back().position;
  return std::abs(a.x - b.x) <= 1e-6 && std::abs(a.y - b.y) <= 1e-6;
}

}  // namespace

std::optional<int> BufferParameters::OutOfRangeItem() const {
  // Items are tested in a fixed order and the first bad one is returned, so with both widths wrong
  // the left one is reported.
  if (!WidthInRange(leftWidth)) return kLeftWidthItem;
  if (!WidthInRange(rightWidth)) return kRightWidthItem;
  return std::nullopt;
}

std::optional<int> OffsetParameters::OutOfRangeItem() const {
  if (!WidthInRange(leftWidth)) return kLeftWidthItem;
  if (!WidthInRange(rightWidth)) return kRightWidthItem;
  if (count < kMinCount || count > kMaxCount) return kOffsetCountItem;
  return std::nullopt;
}

int OffsetKind(int corner) {
  // The result is passed to Offset as its join type. Any corner value other than 0 gives the round
  // join.
  return corner == 0 ? 2 : qorm::math::kRoundJoin;
}

// --- Picking and the two stages ---

void CommandChainOffsetBase::Reset() {
  ResetContourPick();
}

void CommandChainOffsetBase::BeginPicking(ICommandHost* host) {
  BeginContourPick(host, StageText(0));
}

void CommandChainOffsetBase::OnPick(PickState& state) {
  if (!PicksStillValid()) return;
  qorm::math::Poly3 contour;
  std::vector<int> picks;
  if (!PickContour(state, contour, picks)) return;
  // The contour is drawn before it is tested and held for 100 ms, so the user sees which one a
  // warning is about. On rejection only this highlight has to be taken back, as chains, lists and
  // count are still untouched. Open chains are accepted here.
  view->AddChainPolyline(contour);
  view->RedrawNow();
  view->Pause(100);
  if (Poly(contour).HasSelfIntersections()) {
    view->ShowWarning(qorm::string::LoadResourceString(kSelfIntersectingMessage));
    view->RemoveLastChainPolyline();
    view->Redraw();
    return;
  }
  chains.polys.push_back(contour);
  shared_.entityLists.push_back(std::move(picks));
  NoteFirstKeptPick();
  ++count;
  PushPrompt(StageText(count));
}

void CommandChainOffsetBase::OnSubCommand(int code, int param) {
  if (code >= 1 && code <= 4 && !PicksStillValid()) return;
  SubCommandWithLists(code, param);
  PushPrompt(StageText(count));
}

void CommandChainOffsetBase::Execute() {
  if (!PicksStillValid()) return;
  // `count` doubles as the stage marker. With 2 contours picked, the first OK opens the page,
  // which sets count to 1001, and the next OK gets past this test and computes.
  if (count < 1000) {
    OpenParameterPage(ParameterPageId());
    return;
  }
  // The page stays open and count is not changed, so the next OK comes back to this test with the
  // corrected values.
  if (BothWidthsZero()) {
    view->ShowWarning(kNoWidthMessage);
    view->FocusCommandSheet();
    return;
  }
  ICommandHost* host = view;
  host->CloseCommandSheet();
  Compute();
  Reset();
  Begin(host);
}

// --- Buffer ---

BufferParameters& CommandBuffer::Parameters() {
  // Built at the first call and shared by later ones, so the entered values last from one run of
  // the command to the next.
  static BufferParameters parameters;
  return parameters;
}

std::wstring CommandBuffer::StageText(int n) const {
  return n == 0 ? L"  （複線化形状）" : qorm::string::FormatText(L"  （複線化形状 %d）", n + 1);
}

bool CommandBuffer::BothWidthsZero() const {
  return std::abs(parameterPage.leftWidth) < kZeroWidth &&
         std::abs(parameterPage.rightWidth) < kZeroWidth;
}

void CommandBuffer::Compute() {
  const BufferParameters& p = parameterPage;
  view->SetWaitCursor(true);
  view->PushStatusText(L"Creating buffer...");
  PolyOperations& ops = GetPolyOperations();
  const int kind = OffsetKind(p.corner);
  PolyArray result;
  for (const Poly& poly : PreparedChains(0.0001).polys) {
    const bool closed = IsClosedWithin(poly);
    // One side: the chain itself when its width is 0 or the offset yields nothing. A closed
    // contour keeps every polygon of its offset (islands and holes); an open chain the first
    // curve.
    const auto side = [&](double width, double sign) {
      PolyArray out;
      // The side is set by `sign` alone and the width's own sign is dropped: 5 on the left and 3
      // on the right give distances +5 and -3, and so would -5 and -3.
      if (std::abs(width) >= kZeroWidth &&
          ops.Offset(poly, sign * std::abs(width), out, kind, kFlatMiterLimit) > 0) {
        if (!closed) out.polys.resize(1);
        return out;
      }
      PolyArray self;
      self.polys.push_back(poly);
      return self;
    };
    PolyArray left = side(p.leftWidth, 1.0);
    PolyArray right = side(p.rightWidth, -1.0);
    if (closed) {
      for (Poly& l : left.polys) result.polys.push_back(std::move(l));
      for (Poly& r : right.polys) result.polys.push_back(std::move(r));
    } else {
      // The band runs back along the right curve and then forward along the left one; without the
      // reversal its ends would join crosswise. If the right curve is (0,-1), (10,-1) and the left
      // (0,2), (10,2), the outline is (10,-1), (0,-1), (0,2), (10,2) and back to the start.
      // front() is valid because `side` returns at least one polygon.
      Poly band = right.polys.front();
      band.Reverse();
      for (const auto& v : left.polys.front().vertices) band.vertices.push_back(v);
      band.Close();
      result.polys.push_back(std::move(band));
    }
  }
  if (!result.polys.empty()) {
    const std::wstring target = TargetLayerId();
    // Merged only after every chain is done, so that bands of different chains can join too.
    if (p.envelope == 1) ops.UnionAll(result);
    if (!target.empty()) {
      view->GetDocument()->PushUndoState({});
      EnterResult(target, std::move(result), true);
    }
  }
  view->PopStatusText();
  view->SetWaitCursor(false);
}

// --- Offset ---

OffsetParameters& CommandOffset::Parameters() {
  static OffsetParameters parameters;
  return parameters;
}

std::wstring CommandOffset::StageText(int n) const {
  return n == 0 ? L"  （オフセット形状）"
                : qorm::string::FormatText(L"  （オフセット形状 %d）", n + 1);
}

bool CommandOffset::BothWidthsZero() const {
  return std::abs(parameterPage.leftWidth) < kZeroWidth &&
         std::abs(parameterPage.rightWidth) < kZeroWidth;
}

void CommandOffset::Compute() {
  const OffsetParameters& p = parameterPage;
  view->SetWaitCursor(true);
  view->PushStatusText(L"Creating offset...");
  PolyOperations& ops = GetPolyOperations();
  const int kind = OffsetKind(p.corner);
  const bool left = std::abs(p.leftWidth) >= kZeroWidth;
  const bool right = std::abs(p.rightWidth) >= kZeroWidth;
  // The count applies only when one side is in use. Left 5, right 0 and count 3 give three passes,
  // putting copies of a straight edge 5, 10 and 15 away, since each pass starts from the previous
  // one's output. With both sides set there is one pass, giving one copy on each side.
  const int repetitions = left && right ? 1 : p.count;
  PolyArray result;
  PolyArray current = PreparedChains(0.001);
  bool cancelled = false;
  {
    // The wait window lives as long as this object, so the enclosing block closes it before the
    // result is entered.
    const std::unique_ptr<CommandProgress> progress = view->OpenProgress(L"Creating offset...");
    // Stops early once a pass yields nothing, for example when inward copies have shrunk away.
    for (int i = 0; i < repetitions && !current.polys.empty(); ++i) {
      if (progress && !progress->Step(i, repetitions)) {
        cancelled = true;
        break;
      }
      PolyArray generation;
      for (const Poly& poly : current.polys) {
        for (const auto& [on, distance] :
             {std::pair{left, std::abs(p.leftWidth)}, std::pair{right, -std::abs(p.rightWidth)}}) {
          PolyArray out;
          if (on && ops.Offset(poly, distance, out, kind, kFlatMiterLimit) > 0) {
            for (Poly& o : out.polys) generation.polys.push_back(std::move(o));
          }
        }
      }
      // Copied, not moved, because the same polygons are the input of the next pass.
      result.polys.insert(result.polys.end(), generation.polys.begin(), generation.polys.end());
      current = std::move(generation);
    }
  }
  const std::wstring target = TargetLayerId();
  // Cancelling throws away the finished passes as well and leaves no undo step. The false passed
  // below keeps the picked entities, as the copies are added beside them.
  if (!cancelled && !target.empty()) {
    view->GetDocument()->PushUndoState({});
    EnterResult(target, std::move(result), false);
  }
  view->PopStatusText();
  view->SetWaitCursor(false);
}

}  // namespace lumivane
