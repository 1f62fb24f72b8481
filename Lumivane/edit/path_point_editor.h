// The path-point editor's operations on one path of the document: row texts, find, modify,
// insert, delete, move, disable, export. The window (template 330) is a thin layer over it.
#pragma once

#include <Eigen/Core>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Lumivane/edit/point_detail_values.h"
#include "Lumivane/scene/path_point.h"
#include "libQorm/math/point3.h"

namespace lumivane {

class CLumivaneDoc;
class PathObject;

// The flag bit of a disabled point (drawn grey in the list, written with "/" in path files).
inline constexpr std::uint32_t kPointDisabledFlag = PathPoint::kFlagSlash;
// Statement values lie in this range.
inline constexpr int kStatementValueMin = 8000;
inline constexpr int kStatementValueMax = 8999;

// The list's columns: heading, alignment (-1 left, 0 centre, 1 right) and width at 96 DPI.
struct PointColumn {
  const wchar_t* heading;
  int align;
  int width;
};
inline constexpr PointColumn kPointColumns[] = {
    {L"No", 1, 36},       {L"Type", 0, 39},      {L"X", 1, 60},       {L"Y", 1, 60},
    {L"Z", 1, 60},        {L"I", 1, 60},         {L"J", 1, 60},       {L"K", 1, 60},
    {L"Feed/Val", 1, 60}, {L"Variable", -1, 90}, {L"Comment", -1, 70}};
inline constexpr int kPointColumnCount = 11;

// The text of one cell of row `index` (point `point`); empty for a column out of range.
std::wstring PointCellText(const PathPoint& point, int index, int column);

// True when value lies between low and high, each bound counting as reached within 1e-6.
bool IsBetweenTolerant(double low, double value, double high);

// What the find dialog last searched for: process-wide, shared by every editor.
struct PointFindState {
  enum Target { kNone = -1, kXYZ = 0, kIJK = 1, kFeed = 2, kComment = 3 };
  int target = kNone;
  double value = 0.0;
  double tolerance = 0.0;
  std::wstring text;
};
PointFindState& GetPointFindState();

// The find dialog's values (template 337), kept between uses for the whole run.
struct PointFindDialogValues {
  int target = PointFindState::kXYZ;
  double value = 0.0;
  double tolerance = 0.001;
  bool fromBeginning = false;
  std::wstring text;
};
PointFindDialogValues& GetPointFindDialogValues();
// The warning of the find dialog's OK, empty when the tolerance may be used (any tolerance
// for a comment search; 0.001 to 999.999 for the others).
std::wstring CheckFindTolerance(int target, double tolerance);

// The statement input's default, kept for the whole run; empty until a value was stored.
std::wstring& StatementInputDefault();

// How a command ended, for the window: what to show and which rows to select.
struct PointEditResult {
  enum class Message { kNone, kCaution, kWarning, kInformation };
  bool changed = false;       // the points changed (an undo state was taken)
  bool countChanged = false;  // rows were added or removed: the list count is reset
  bool beep = false;
  Message messageKind = Message::kNone;
  std::wstring message;
  // Rows selected afterwards; the last is the current point (the marker and slider follow
  // it) unless `focus` names another.
  std::vector<int> select;
  int focus = -1;
  // The selection is cleared after the rows were selected (disable and enable).
  bool clearSelection = false;
  // The list is emptied and refilled before `select` is applied.
  bool resetList = false;

  static PointEditResult Caution(std::wstring text);
  static PointEditResult Warning(std::wstring text);
};

inline constexpr wchar_t kStatementInputCaption[] = L"ステートメント値入力";
inline constexpr wchar_t kStatementInputPrompt[] =
    L"ステートメント値を入力してください。\n有効なステートメント値は8000～8999です。";
inline constexpr wchar_t kStatementRangeWarning[] =
    L"ステートメント値は 8000～8999の範囲で入力してください。";
inline constexpr wchar_t kDeleteQuestion[] = L"選択されたポイントを削除します。\nよろしいですか？";
inline constexpr wchar_t kStatementMoveWarning[] = L"ステートメント単体では移動できません。";
inline constexpr wchar_t kNotFoundText[] = L"見つかりませんでした。";  // string 308
inline constexpr wchar_t kExportFailedText[] = L"ポイントの出力に失敗しました。";
inline constexpr wchar_t kExportFilter[] = L"CSV Files (*.*)|*.*||";

// The statement value a text stands for: a decimal integer of 8000 to 8999 (blanks around
// it allowed); nothing for any other text.
std::optional<int> ParseStatementValue(std::wstring_view text);

// The CSV lines of the points `selected` (ascending indices) in the legacy code page with
// CR LF: type letter, x, y, z, i, j, k, feed ("%f"), the comment (quoted when it holds a
// comma, a quote, CR or LF) and the variable text.
std::string PointCsvBytes(const PathObject& path, const std::vector<int>& selected);

// The editor of one path. It keeps the path's uuID and looks the path up whenever it needs
// it, since an undo replaces the document's lists.
class PathPointEditor {
 public:
  // A new editor starts without a search (the find target goes back to none).
  PathPointEditor(CLumivaneDoc& doc, std::wstring uuID);

  CLumivaneDoc& doc() const { return doc_; }
  const std::wstring& uuID() const { return uuID_; }
  // The path, or null once the uuID names no path (the window then closes).
  const PathObject* Path() const;
  int PointCount() const;
  std::wstring CellText(int row, int column) const;
  bool IsRowDisabled(int row) const;
  // The window's title: the caption, a blank and the path's name.
  std::wstring Title() const;

  // Hint 16: the view shows the tool at this pose.
  void SendPointMarkerHint(double feed, const qorm::math::Point3& position,
                           const Eigen::Vector3d& angles) const;
  // A point chosen in the list: for a motion point hint 20 (the simulation moves there) and
  // true; false for a statement or an index outside the path.
  bool OnPointSelected(int index) const;
  // The marker on point `index` when it is a motion point (the list's current point).
  void ShowPointMarker(int index) const;

  // --- Modify and insert. The detail dialog is filled by these and read back by Modify*.
  // The dialog's values for modifying point `index` (one point) or the last of several.
  PointDetailValues DetailForModify(const std::vector<int>& selected) const;
  PointDetailValues DetailForInsert(int index) const;
  // True when exactly one statement is selected: the statement input replaces the dialog.
  bool IsStatementModify(const std::vector<int>& selected) const;
  // The statement input's OK: a warning (ask again) for a text that is no statement value,
  // otherwise the value is stored with an undo state.
  PointEditResult SetStatementValue(int index, std::wstring_view text);
  // The detail dialog's OK for the selected points (one or several).
  PointEditResult Modify(const std::vector<int>& selected, const PointDetailValues& values);
  // Insert needs exactly one selected point; on a C2 or C3 it only beeps. False when the
  // command does not go on to the dialog (`result` says what to do).
  bool CanInsert(const std::vector<int>& selected, PointEditResult& result) const;
  PointEditResult Insert(int index, const PointDetailValues& values);

  // --- List commands (selected: ascending indices).
  PointEditResult Delete(const std::vector<int>& selected);
  // step -1 earlier, +1 later.
  PointEditResult Move(const std::vector<int>& selected, int step);
  PointEditResult SetDisabled(const std::vector<int>& selected, bool disabled);

  // --- Find. Each gives the row found (selected alone) or the not-found message; nothing
  // for find next and previous before a search, without a selection or at the list's ends.
  // The index of the first match from `start` stepping by `direction`, -1 when none.
  int FindPoint(int start, int direction) const;
  // The find dialog's OK: the search state takes the values, then the search runs.
  PointEditResult Find(const PointFindDialogValues& values, const std::vector<int>& selected);
  PointEditResult FindNext(const std::vector<int>& selected, int direction) const;

  // --- Export: writes the selected points to `file` through a temporary file, so a
  // failure leaves an existing file as it was. The result carries the warning on failure.
  PointEditResult Export(const std::vector<int>& selected, const std::filesystem::path& file) const;

  // --- For the range operations.
  // Takes an undo state with `indices` and gives the path ready to change (null when gone).
  PathObject* BeginChange(const std::vector<int>& indices = {});
  // The end of every change: with `geometry` the boxes and the drawn polyline, then the
  // hints (4, 3, 12 unless given), the modified flag and the pane's texts.
  void Finish(bool geometry, std::initializer_list<int> hints = {4, 3, 12});

 private:
  CLumivaneDoc& doc_;
  std::wstring uuID_;
};

// The indices `selected` (ascending) with their arc partners, ascending, each once: for a
// C1 the next two points, for a C2 the one before and after, for a C3 the two before, as far
// as they lie inside the path.
std::vector<int> WithArcPartners(const std::vector<PathPoint>& points,
                                 const std::vector<int>& selected);

}  // namespace lumivane
