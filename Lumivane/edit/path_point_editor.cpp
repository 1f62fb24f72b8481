/*
 * Edits the points of one path in a document and reports each outcome as a PointEditResult for the
 * window to act on. The path is looked up by its uuID on each use, so no pointer to it is kept
 * between calls. Most changes run in three steps: the command checks its input, BeginChange takes
 * the undo state and hands out the editable path, and Finish rebuilds the geometry, sends the
 * hints and refreshes the pane. The search state belongs to the whole process, and Find must fill
 * it before FindNext has anything to repeat. Selections are expected as ascending, valid row
 * indices.
 */
#include "Lumivane/edit/path_point_editor.h"

#include <algorithm>
#include <cmath>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/view_hint.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/scene/formats/scene_text.h"
#include "Lumivane/scene/path_object.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"

namespace lumivane {

namespace {

constexpr wchar_t kEditorCaption[] = L"パスポイント編集";
// Hint codes the editor sends.
constexpr int kHintPointMarker = 16;
constexpr int kHintSimulationPoint = 20;

// This range test and the one in IsArc depend on the order of the type values: the arc types must
// stay together at the upper end of the motion types, with the statement type outside.
bool IsMotion(const PathPoint& p) {
  return p.type >= PathPoint::kRapid && p.type <= PathPoint::kArcEnd;
}
bool IsArc(const PathPoint& p) {
  return p.type >= PathPoint::kArcStart && p.type <= PathPoint::kArcEnd;
}

std::wstring Fixed3(double value) {
  return qorm::string::DoubleToText(3, value);
}

// The last index of `selected`, which the current point follows.
int LastOf(const std::vector<int>& selected) {
  return selected.empty() ? -1 : selected.back();
}

// Whether a text holds nothing but blanks: several-points mode leaves such a value alone.
bool IsBlank(std::wstring_view text) {
  return text.find_first_not_of(L" \t") == std::wstring_view::npos;
}

// Whether the whole arc of the arc point at `index` (the point and its partners) is among
// `selected` (ascending).
bool WholeArcSelected(const std::vector<PathPoint>& points, int index,
                      const std::vector<int>& selected) {
  // The binary search needs the ascending order of the selection; an unsorted one could report a
  // selected point as missing.
  const auto has = [&](int i) { return std::binary_search(selected.begin(), selected.end(), i); };
  const int n = static_cast<int>(points.size());
  // The arc's first index follows from this point's own type alone, so Modify may already have
  // retyped the earlier points of the same arc. A C3 at 7 gives 5, and the loop then checks 5, 6
  // and 7.
  int first = index;
  if (points[index].type == PathPoint::kArcMiddle) first = index - 1;
  if (points[index].type == PathPoint::kArcEnd) first = index - 2;
  for (int i = first; i < first + 3; ++i) {
    // Places outside the path do not count as missing, so an arc cut off by the end of the path
    // needs only its existing points selected.
    if (i >= 0 && i < n && !has(i)) return false;
  }
  return true;
}

// Writes the comment as one CSV field. A text with a separator, quote or line break is put in
// quotes and its inner quotes are doubled, so a"b becomes "a""b"; other texts go out as they are.
void AppendCsvComment(std::string& out, std::wstring_view comment) {
  const bool quote = comment.find_first_of(L",\"\r\n") != std::wstring_view::npos;
  if (!quote) {
    scene_text::AppendAnsi(out, comment);
    return;
  }
  std::wstring doubled;
  doubled.reserve(comment.size() + 2);
  for (wchar_t c : comment) {
    if (c == L'"') doubled += L'"';
    doubled += c;
  }
  out += '"';
  scene_text::AppendAnsi(out, doubled);
  out += '"';
}

}  // namespace

std::wstring PointCellText(const PathPoint& p, int index, int column) {
  const bool statement = p.type == PathPoint::kStatement;
  // A statement shows only its number, the letter S and its value; the cells for pose, variable
  // and comment stay empty.
  switch (column) {
    case 0:
      return qorm::string::FormatText(L"%5d", index + 1);
    case 1:
      if (statement) return L"S";
      if (p.type == PathPoint::kRapid) return L"J";
      return p.GetTypeText();
    case 2:
    case 3:
    case 4:
      // Columns 2 to 4 map to components 0 to 2 of the position, as columns 5 to 7 do for the
      // angles below.
      return statement ? std::wstring() : Fixed3(p.position[column - 2]);
    case 5:
    case 6:
    case 7:
      return statement ? std::wstring() : Fixed3(p.angles[column - 5]);
    case 8:
      // The feed member holds a statement's value, which is a whole number and so is shown without
      // decimals, while a motion point's feed gets three.
      return statement ? qorm::string::FormatText(L"%.0f", p.feed) : Fixed3(p.feed);
    case 9:
      return statement ? std::wstring() : p.variable();
    case 10:
      return statement ? std::wstring() : p.comment();
    default:
      return {};
  }
}

// The slack at each bound absorbs rounding. With a tolerance of 0.001, a search for 10 should
// reach a coordinate of 10.001, although the computed lower bound may land a hair above 10.
bool IsBetweenTolerant(double low, double value, double high) {
  return (value > low || std::fabs(low - value) < 1e-6) &&
         (value < high || std::fabs(value - high) < 1e-6);
}

PointFindState& GetPointFindState() {
  static PointFindState state;
  return state;
}

// Kept apart from PointFindState, so the dialog reopens with its last entries even after a new
// editor has reset the search target.
PointFindDialogValues& GetPointFindDialogValues() {
  static PointFindDialogValues values;
  return values;
}

std::wstring CheckFindTolerance(int target, double tolerance) {
  if (target == PointFindState::kComment) return {};
  // Written as the accepted range, so a NaN tolerance fails both comparisons and gets the warning
  // too.
  if (tolerance >= 0.001 && tolerance <= 999.999) return {};
  return L"公差の指定が不正です。\n公差は0.001から999.999の範囲で入力して下さい。";
}

std::wstring& StatementInputDefault() {
  static std::wstring text;
  return text;
}

PointEditResult PointEditResult::Caution(std::wstring text) {
  PointEditResult r;
  r.messageKind = Message::kCaution;
  r.message = std::move(text);
  return r;
}

PointEditResult PointEditResult::Warning(std::wstring text) {
  PointEditResult r;
  r.messageKind = Message::kWarning;
  r.message = std::move(text);
  return r;
}

std::optional<int> ParseStatementValue(std::wstring_view text) {
  int value = 0;
  const std::size_t used = qorm::string::ScanInt(text, value);
  // The rest after the scanned digits must be blank, which turns down a text such as 8500x instead
  // of taking its leading number.
  if (used == 0 || !IsBlank(text.substr(used))) return std::nullopt;
  // Both limits are accepted: 8000 and 8999 pass, 7999 and 9000 do not.
  if (value <= kStatementValueMin - 1 || value >= kStatementValueMax + 1) return std::nullopt;
  return value;
}

std::string PointCsvBytes(const PathObject& path, const std::vector<int>& selected) {
  std::string out;
  // The reserve is only an estimate per line to save reallocations; longer lines still fit because
  // the string grows.
  out.reserve(selected.size() * 96);
  for (int index : selected) {
    const PathPoint& p = path.points[index];
    scene_text::AppendAnsi(out, PathPoint::TypeText(p.type));
    const double numbers[7] = {p.position.x(), p.position.y(), p.position.z(), p.angles.x(),
                               p.angles.y(),   p.angles.z(),   p.feed};
    for (double number : numbers) {
      out += ',';
      scene_text::AppendFixed(out, number);
    }
    out += ',';
    AppendCsvComment(out, p.comment());
    out += ',';
    scene_text::AppendAnsi(out, p.variable());
    out += "\r\n";
  }
  return out;
}

std::vector<int> WithArcPartners(const std::vector<PathPoint>& points,
                                 const std::vector<int>& selected) {
  const int n = static_cast<int>(points.size());
  std::vector<int> out;
  out.reserve(selected.size() + 4);
  for (int index : selected) {
    // Each selected point opens a range that covers its arc. A C2 at 4 gives 3 to 5, and any other
    // non-arc point gives just itself.
    int from = index, to = index;
    switch (points[index].type) {
      case PathPoint::kArcStart:
        to = index + 2;
        break;
      case PathPoint::kArcMiddle:
        from = index - 1, to = index + 1;
        break;
      case PathPoint::kArcEnd:
        from = index - 2;
        break;
      default:
        break;
    }
    // The range is clipped to the path, so a C1 at the last index adds only itself.
    for (int i = std::max(from, 0); i <= std::min(to, n - 1); ++i) out.push_back(i);
  }
  // Partners come at most two places out of order: a sort of a nearly sorted list.
  std::sort(out.begin(), out.end());
  // Selecting several points of one arc adds the same partners repeatedly. The sort has to come
  // first, because unique removes only neighbouring duplicates; Delete and Move count on each
  // index appearing once.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

// --- PathPointEditor ---

PathPointEditor::PathPointEditor(CLumivaneDoc& doc, std::wstring uuID)
    : doc_(doc), uuID_(std::move(uuID)) {
  // Only the target is reset. As the state is shared, this also stops FindNext in an editor that
  // is already open until Find runs again.
  GetPointFindState().target = PointFindState::kNone;
}

const PathObject* PathPointEditor::Path() const {
  return doc_.FindPathById(uuID_);
}

int PathPointEditor::PointCount() const {
  const PathObject* path = Path();
  return path ? static_cast<int>(path->points.size()) : 0;
}

std::wstring PathPointEditor::CellText(int row, int column) const {
  const PathObject* path = Path();
  if (!path || row < 0 || row >= static_cast<int>(path->points.size())) return {};
  return PointCellText(path->points[row], row, column);
}

bool PathPointEditor::IsRowDisabled(int row) const {
  const PathObject* path = Path();
  if (!path || row < 0 || row >= static_cast<int>(path->points.size())) return false;
  return (path->points[row].flags & kPointDisabledFlag) != 0;
}

std::wstring PathPointEditor::Title() const {
  const PathObject* path = Path();
  return std::wstring(kEditorCaption) + L" " + (path ? path->name : std::wstring());
}

void PathPointEditor::SendPointMarkerHint(double feed, const qorm::math::Point3& position,
                                          const Eigen::Vector3d& angles) const {
  VW_HINT hint;
  hint.code = kHintPointMarker;
  hint.feed = feed;
  hint.position = position;
  hint.i = angles.x();
  hint.j = angles.y();
  hint.k = angles.z();
  doc_.UpdateViewsWithHint(hint);
}

bool PathPointEditor::OnPointSelected(int index) const {
  const PathObject* path = Path();
  if (!path || index < 0 || index >= static_cast<int>(path->points.size())) return false;
  if (!IsMotion(path->points[index])) return false;
  doc_.UpdateViewsWithHint(kHintSimulationPoint, index, 0, uuID_);
  return true;
}

void PathPointEditor::ShowPointMarker(int index) const {
  const PathObject* path = Path();
  if (!path || index < 0 || index >= static_cast<int>(path->points.size())) return;
  const PathPoint& p = path->points[index];
  if (IsMotion(p)) SendPointMarkerHint(p.feed, p.position, p.angles);
}

// --- Modify and insert ---

PointDetailValues PathPointEditor::DetailForModify(const std::vector<int>& selected) const {
  const PathObject* path = Path();
  if (!path || selected.empty()) return {};
  const PathPoint& last = path->points[LastOf(selected)];
  if (selected.size() == 1) return PointDetailValues::FromPoint(last, last.type);
  // For several points the texts stay empty and the type stays at none, which Modify reads as
  // leave unchanged. Only the marker is filled, so that angles typed in the dialog can be
  // previewed at the last point.
  PointDetailValues values;
  values.several = 1;
  values.marker = last.position;
  return values;
}

PointDetailValues PathPointEditor::DetailForInsert(int index) const {
  const PathObject* path = Path();
  if (!path || index < 0 || index >= static_cast<int>(path->points.size())) return {};
  const PathPoint& p = path->points[index];
  // A new point can only start out as rapid or linear here, so arc points and statements are
  // offered as linear. A statement's value is still copied into the feed text, and Insert makes a
  // statement of it if it is left there.
  return PointDetailValues::FromPoint(p, p.type == PathPoint::kRapid ? 0 : 1);
}

bool PathPointEditor::IsStatementModify(const std::vector<int>& selected) const {
  const PathObject* path = Path();
  return path && selected.size() == 1 &&
         path->points[selected.front()].type == PathPoint::kStatement;
}

PointEditResult PathPointEditor::SetStatementValue(int index, std::wstring_view text) {
  // The text is checked before BeginChange, so a refused value leaves no undo state behind.
  const std::optional<int> value = ParseStatementValue(text);
  if (!value) return PointEditResult::Warning(kStatementRangeWarning);
  PathObject* path = BeginChange({index});
  if (!path) return {};
  path->points[index].feed = *value;
  // Finish is not used here: a statement's value moves no geometry, so only the modified flag and
  // the pane need updating.
  doc_.SetModifiedFlag();
  doc_.RefreshItems(path, nullptr);
  PointEditResult r;
  r.changed = true;
  r.select = {index};
  return r;
}

// Applies the dialog's texts in one of two ways. With one point every text is taken, so an emptied
// number becomes 0; with several points a blank text leaves that value alone in each point.
PointEditResult PathPointEditor::Modify(const std::vector<int>& selected,
                                        const PointDetailValues& v) {
  if (selected.empty() || !Path()) return {};
  PathObject* path = BeginChange(selected);
  std::vector<PathPoint>& points = path->points;
  const auto number = [](const std::wstring& text) { return DetailNumber(text); };
  if (selected.size() == 1) {
    PathPoint& p = points[selected.front()];
    // Only a change between rapid and linear is taken over. Arc points keep their type, since
    // retyping one of them would break up its arc.
    if ((p.type == PathPoint::kRapid || p.type == PathPoint::kLinear) &&
        (v.type == PathPoint::kRapid || v.type == PathPoint::kLinear)) {
      p.type = v.type;
    }
    // Statements start at 8000 and, as in path files, have no upper bound here.
    if (number(v.feed) >= PathPoint::kStatementFeed) p.type = PathPoint::kStatement;
    p.position = qorm::math::Point3(number(v.x), number(v.y), number(v.z));
    p.angles = Eigen::Vector3d(number(v.i), number(v.j), number(v.k));
    p.feed = number(v.feed);
    p.SetComment(v.comment);
    p.SetVariable(v.variable);
  } else {
    // A type of -1 means none was chosen, and the points then keep their types.
    const bool typeChosen = v.type == PathPoint::kRapid || v.type == PathPoint::kLinear;
    for (int index : selected) {
      PathPoint& p = points[index];
      // An arc point takes the chosen type only with its whole arc, so no arc is left
      // without its start, middle or end.
      if (typeChosen && (!IsArc(p) || WholeArcSelected(points, index, selected))) {
        p.type = v.type;
      }
      if (!IsBlank(v.x)) p.position.x() = number(v.x);
      if (!IsBlank(v.y)) p.position.y() = number(v.y);
      if (!IsBlank(v.z)) p.position.z() = number(v.z);
      if (!IsBlank(v.i)) p.angles.x() = number(v.i);
      if (!IsBlank(v.j)) p.angles.y() = number(v.j);
      if (!IsBlank(v.k)) p.angles.z() = number(v.k);
      // The test sees the type as set above: a statement that has just become linear takes the
      // typed feed, while one that stays a statement keeps its value.
      if (!IsBlank(v.feed) && IsMotion(p)) p.feed = number(v.feed);
      // Unlike the numbers, a comment made of blanks counts as typed and is stored. The variables
      // are not touched in this branch.
      if (!v.comment.empty()) p.SetComment(v.comment);
    }
  }
  Finish(true);
  PointEditResult r;
  r.changed = true;
  r.select = selected;
  return r;
}

bool PathPointEditor::CanInsert(const std::vector<int>& selected, PointEditResult& result) const {
  // The result is cleared first, so a beep left from an earlier call cannot carry over.
  result = {};
  const PathObject* path = Path();
  if (!path || selected.size() != 1) return false;
  const int type = path->points[selected.front()].type;
  // Insert places the new point before the selected one. Before a C2 or C3 that would split the
  // arc, whereas before a C1 it lands ahead of the whole arc.
  if (type == PathPoint::kArcMiddle || type == PathPoint::kArcEnd) {
    result.beep = true;
    return false;
  }
  return true;
}

PointEditResult PathPointEditor::Insert(int index, const PointDetailValues& v) {
  const PathObject* current = Path();
  if (!current || index < 0 || index >= static_cast<int>(current->points.size())) return {};
  PathPoint p;
  const double feed = DetailNumber(v.feed);
  // The feed decides first: a value from kStatementFeed up makes a statement whatever type was
  // chosen. Otherwise type 0 gives rapid and any other value, including none, gives linear.
  p.type = feed >= PathPoint::kStatementFeed ? PathPoint::kStatement
           : v.type != 0                     ? PathPoint::kLinear
                                             : PathPoint::kRapid;
  p.position = qorm::math::Point3(DetailNumber(v.x), DetailNumber(v.y), DetailNumber(v.z));
  p.angles = Eigen::Vector3d(DetailNumber(v.i), DetailNumber(v.j), DetailNumber(v.k));
  p.feed = feed;
  p.SetComment(v.comment);
  p.SetVariable(v.variable);
  PathObject* path = BeginChange();
  path->points.insert(path->points.begin() + index, std::move(p));
  Finish(true);
  PointEditResult r;
  r.changed = r.countChanged = true;
  // The new point has taken over this index, and the point that was selected is now one row
  // further down.
  r.select = {index};
  return r;
}

// --- List commands ---

PointEditResult PathPointEditor::Delete(const std::vector<int>& selected) {
  const PathObject* current = Path();
  if (!current || selected.empty()) return {};
  // Arcs are removed whole, so deleting a single arc point takes its partners with it.
  const std::vector<int> doomed = WithArcPartners(current->points, selected);
  PathObject* path = BeginChange();
  std::vector<PathPoint>& points = path->points;
  // One pass: every kept point moves down once.
  std::size_t write = 0, next = 0;
  for (std::size_t read = 0; read < points.size(); ++read) {
    // The doomed indices are ascending and unique, so one cursor is enough. With five points and
    // 1, 2 and 3 doomed, point 0 stays, point 4 moves to 1 and the size becomes 2.
    if (next < doomed.size() && doomed[next] == static_cast<int>(read)) {
      ++next;
      continue;
    }
    // The check avoids moving a point onto itself, which could lose its texts.
    if (write != read) points[write] = std::move(points[read]);
    ++write;
  }
  points.resize(write);
  Finish(true);
  PointEditResult r;
  r.changed = r.countChanged = r.resetList = true;
  // The row of the first selected point is kept if it still exists, otherwise the last row is
  // taken. Deleting the arc 1 to 3 of five points through its C2 at 2 leaves two points and
  // selects row 1.
  if (!points.empty()) r.select = {std::min(selected.front(), static_cast<int>(points.size()) - 1)};
  return r;
}

PointEditResult PathPointEditor::Move(const std::vector<int>& selected, int step) {
  const PathObject* current = Path();
  if (!current || selected.empty()) return {};
  const std::vector<PathPoint>& before = current->points;
  // Only a statement selected on its own is refused; within a larger selection it moves along.
  if (selected.size() == 1 && before[selected.front()].type == PathPoint::kStatement) {
    return PointEditResult::Warning(kStatementMoveWarning);
  }
  const std::vector<int> moving = WithArcPartners(before, selected);
  const int last = static_cast<int>(before.size()) - 1;
  // The outermost moving point decides. At the end of the list the command stops here, before an
  // undo state is taken.
  if ((step < 0 && moving.front() <= 0) || (step > 0 && moving.back() >= last)) return {};
  PathObject* path = BeginChange();
  std::vector<PathPoint>& points = path->points;
  PointEditResult r;
  if (step < 0) {
    // Ascending order lets each point step into the place its predecessor has just left. Moving 2
    // and 3 of A B C D gives A C B D, then A C D B, so the point in front ends up behind the
    // block.
    for (int index : moving) std::swap(points[index], points[index - 1]);
  } else {
    // Moving later needs the reverse order. With 0 and 1 of A B C D, an ascending run would swap A
    // past B and then carry A on again, giving B C A D instead of C A B D.
    for (auto it = moving.rbegin(); it != moving.rend(); ++it) {
      std::swap(points[*it], points[*it + 1]);
    }
  }
  // Only the order changed: the box stays, the drawn polyline follows the order.
  Finish(true);
  r.changed = true;
  r.select.reserve(moving.size());
  // The new selection holds the whole arcs that moved, including partners the user had not
  // selected.
  for (int index : moving) r.select.push_back(index + (step < 0 ? -1 : 1));
  r.focus = r.select.front();
  return r;
}

PointEditResult PathPointEditor::SetDisabled(const std::vector<int>& selected, bool disabled) {
  if (selected.empty() || !Path()) return {};
  PathObject* path = BeginChange();
  // Arc partners are not added here; only the selected points change, and their other flag bits
  // are preserved.
  for (int index : selected) {
    std::uint32_t& flags = path->points[index].flags;
    flags = disabled ? (flags | kPointDisabledFlag) : (flags & ~kPointDisabledFlag);
  }
  // The flag moves no point, so the boxes and the polyline are not rebuilt, but the hints still go
  // out.
  Finish(false);
  PointEditResult r;
  r.changed = true;
  r.select = selected;
  r.clearSelection = true;
  return r;
}

// --- Find ---

int PathPointEditor::FindPoint(int start, int direction) const {
  const PathObject* path = Path();
  if (!path) return -1;
  const PointFindState& find = GetPointFindState();
  const int n = static_cast<int>(path->points.size());
  const auto near = [&find](double coordinate) {
    return IsBetweenTolerant(coordinate - find.tolerance, find.value, coordinate + find.tolerance);
  };
  // A start outside the path ends the search at once with -1. The direction must not be 0, or a
  // point that does not match would be tested forever.
  for (int i = start; i >= 0 && i < n; i += direction) {
    const PathPoint& p = path->points[i];
    bool match = false;
    switch (find.target) {
      case PointFindState::kXYZ:
        // One matching coordinate is enough; the value is compared with X, Y and Z separately.
        match =
            IsMotion(p) && (near(p.position.x()) || near(p.position.y()) || near(p.position.z()));
        break;
      case PointFindState::kIJK:
        match = IsMotion(p) && (near(p.angles.x()) || near(p.angles.y()) || near(p.angles.z()));
        break;
      case PointFindState::kFeed:
        // There is no motion test here, so searching for 8500 also finds statements with that
        // value.
        match = near(p.feed);
        break;
      case PointFindState::kComment:
        // A case-sensitive search for the text anywhere in the comment.
        match = p.comment().find(find.text) != std::wstring::npos;
        break;
      default:
        return -1;
    }
    if (match) return i;
  }
  return -1;
}

namespace {

PointEditResult FoundResult(int index) {
  if (index < 0) {
    PointEditResult r;
    r.messageKind = PointEditResult::Message::kInformation;
    r.message = kNotFoundText;
    return r;
  }
  PointEditResult r;
  r.select = {index};
  return r;
}

}  // namespace

PointEditResult PathPointEditor::Find(const PointFindDialogValues& values,
                                      const std::vector<int>& selected) {
  // The state is filled before the search because FindPoint takes its criteria from there, and
  // FindNext reuses them later. The tolerance is stored unchecked, so CheckFindTolerance belongs
  // before this call.
  PointFindState& find = GetPointFindState();
  find.target = values.target;
  find.value = values.value;
  find.tolerance = values.tolerance;
  find.text = values.text;
  // The selected row itself is included, so Find may give the current point again; FindNext starts
  // one row beyond it.
  const int start = values.fromBeginning || selected.empty() ? 0 : selected.front();
  return FoundResult(FindPoint(start, 1));
}

PointEditResult PathPointEditor::FindNext(const std::vector<int>& selected, int direction) const {
  if (GetPointFindState().target == PointFindState::kNone || selected.empty()) return {};
  const int start = selected.front() + direction;
  if (start < 0 || start >= PointCount()) return {};
  return FoundResult(FindPoint(start, direction));
}

// --- Export ---

PointEditResult PathPointEditor::Export(const std::vector<int>& selected,
                                        const std::filesystem::path& file) const {
  const PathObject* path = Path();
  if (!path || selected.empty()) return {};
  // The complete text is built before the file is touched, and any result other than 0 counts as a
  // failure.
  if (scene_text::ReplaceFile(file, PointCsvBytes(*path, selected)) != 0) {
    return PointEditResult::Warning(kExportFailedText);
  }
  return {};
}

// --- Changes ---

PathObject* PathPointEditor::BeginChange(const std::vector<int>& indices) {
  if (!Path()) return nullptr;
  // The undo state is taken before the editable path is handed out, so it holds the points as they
  // were. Callers must make their changes only through the pointer returned afterwards.
  doc_.PushUndoState(SelectionRecord{0, indices});
  return doc_.EditPath(uuID_);
}

void PathPointEditor::Finish(bool geometry, std::initializer_list<int> hints) {
  // The document's edit access hands out the same object until the lists change again.
  PathObject* path = doc_.EditPath(uuID_);
  if (!path) return;
  // The geometry is rebuilt before the hints go out, so a view that redraws on a hint finds the
  // new polyline. The document's box follows the path's own box.
  if (geometry) {
    path->CalcBoundsBox();
    path->BuildVertexArray(GetViewerProfile().user.SceneSettings());
    doc_.CalcBoundsBox();
  }
  for (int hint : hints) doc_.UpdateViewsWithHint(hint);
  doc_.SetModifiedFlag();
  doc_.RefreshItems(path, nullptr);
}

}  // namespace lumivane
