// The holder editor without its window: the grid rows of a holder, the segment list and the
// segment commands with the selection each leaves, and the checks of OK and of a segment value.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Corvelle/store/form_rows.h"
#include "libQorm/cnc/holder.h"

namespace qorm::cnc::editor {

// The warning of a holder (or assembly) that OK refuses.
inline constexpr wchar_t kHolderParameterWarning[] =
    L"入力されたホルダーパラメータに問題があります。\n内容を確認して下さい。";

// What runs the segment editor: append, insert before the selection, edit the selection.
enum class SegmentEdit { kAdd, kInsert, kProperties };

// The segment commands of the list's popup.
enum class SegmentCommand { kInsert, kToFirst, kUp, kDown, kToLast, kDelete, kProperties };

// The smallest and largest value of a segment's diameters and height.
inline constexpr double kSegmentMin = 0.01;
inline constexpr double kSegmentMax = 999.999;

class HolderForm {
 public:
  // 0 edits a new holder, any other value an existing one (the caller fills `record`).
  explicit HolderForm(int edit_mode = 0) : edit_mode_(edit_mode) {}

  int EditMode() const { return edit_mode_; }

  // At opening: a new holder is reset (a new ID) and gets one segment, upper 30, lower 30,
  // height 15. An existing holder stays as the caller gave it.
  void Open();

  // The grid: "基本情報" (ID disabled, name, comment), "パラメータ" (spindle and tool side
  // lists) and "メーカー情報" (maker list and the maker's texts).
  std::vector<FormGroup> Rows() const;
  // Copies the texts of the rows present in `values` back: the texts as they stand, the three
  // list rows as the code between "(" and ")". ID is never read.
  void ReadGrid(const RowValues& values);

  // One row per segment in list order: upper diameter, height, lower diameter (3 decimals,
  // trailing zeros removed).
  std::vector<std::vector<std::wstring>> SegmentRows() const;

  // Whether a popup command applies to `selection` (-1 for none).
  bool IsEnabled(SegmentCommand command, int selection) const;

  // The values the segment editor opens with: zeros to add, the selected segment's to insert
  // or edit; none when the edit needs a selection and there is none.
  std::optional<HolderSegment> EditorValues(SegmentEdit edit, int selection) const;
  // Applies what the segment editor returned; returns the index to select afterwards (the new
  // segment, or the edited one). Does nothing and returns -1 when the edit needs a selection
  // and there is none.
  int ApplyEdit(SegmentEdit edit, int selection, const HolderSegment& segment);

  // The moves and the delete; each returns the index to select afterwards: the moved segment
  // at its new place, -1 after a delete. A command that does not apply changes nothing and
  // returns `selection`.
  int Run(SegmentCommand command, int selection);

  // OK: reads nothing, tests that the holder has at least one segment.
  bool CanSave() const { return !record.SEGMENTS.empty(); }

  // The segment editor's field check, reading the text as its numeric edit shows it: an
  // arithmetic expression is evaluated ("20+5" is 25), any other text gives its leading number
  // (0 for none); the value, rounded to 3 decimals, must lie in kSegmentMin..kSegmentMax.
  // False, with `value` untouched, outside that range and for an expression that cannot be
  // evaluated (1/0).
  static bool ReadSegmentValue(std::wstring_view text, double& value);

  Holder record;

 private:
  bool Selected(int selection) const {
    return selection >= 0 && selection < static_cast<int>(record.SEGMENTS.size());
  }

  int edit_mode_;
};

}  // namespace qorm::cnc::editor
