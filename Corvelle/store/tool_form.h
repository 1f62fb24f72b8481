// The tool editor's model without UI: the type list with its headings and pictures, the
// defaults of a new tool per type, the grid rows per type, reading the rows back with the
// consistency rules, and the preview rotation of the attach direction.
#pragma once

#include <string>
#include <vector>

#include "Corvelle/store/form_rows.h"
#include "libQorm/cnc/stl_object.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/math/point3.h"

namespace qorm::cnc::editor {

// One mesh of the preview with its material preset.
struct PreviewPart {
  util::STLObject mesh;
  int preset = 0;
};

// One entry of the tool type list.
struct ToolTypeItem {
  int code = 0;
  std::wstring text;  // "[name]" for a heading, "  name" for a type
  bool heading = false;
  int bitmap = 0;  // the picture of the type's dimensions; 0 for a heading
};

class ToolForm {
 public:
  // `editMode` 0 edits a new tool, any other value an existing one (the record as given).
  explicit ToolForm(int editMode) : editMode_(editMode) {}

  // The record; for an existing tool the caller sets it before Start.
  Tool tool;

  int EditMode() const { return editMode_; }
  bool IsNew() const { return editMode_ == 0; }

  // Opening: a new tool becomes a ball end mill (102) with its defaults.
  void Start();

  // The types of the list, headings included, in list order.
  static const std::vector<ToolTypeItem>& TypeItems();
  // The index of the first item whose code is `code`; -1 when none.
  static int IndexOfType(int code);
  // The picture of a type; 0 for a type without a table entry (it has no rows either).
  static int BitmapOfType(int code);
  // The item a pick of item `index` selects: the item after a heading, else the item itself;
  // -1 for an index outside the list.
  static int ResolvePick(int index);

  // Resets the record keeping TYPE, then sets FLUTE 4 and the type's default dimensions.
  void ApplyTypeDefaults();
  // A type picked in the list (after ReadGrid): sets TYPE; a new tool takes the type's
  // defaults, which clears everything typed, an existing one keeps all its values.
  void ChangeType(int code);

  // The grid for the record's type: "基本情報", "パラメータ", "メーカー情報", "拡張パラメータ".
  // Empty for a type without a table entry.
  std::vector<FormGroup> Rows() const;

  // Copies the rows that exist back into the record (ID is never read), then applies the
  // consistency rules. With no parameter rows (a type without a table entry) the record
  // stays as it is.
  void ReadGrid(const RowValues& values);
  // Whether OK may end the editor with the record (Tool::IsValid).
  bool IsAcceptable() const { return tool.IsValid(); }

  // The meshes of the preview, turned by the attach rotation: parts 1, 2 and 3 with presets
  // 1, 5 and 2; a tool built as one piece (turning insert, wire, saw blade) gives part 0 with
  // preset 1 instead. A wire adds its lower guide (part 5) and its upper guide (part 4, moved
  // up by LENGTH) with preset 5. Empty meshes are left out.
  std::vector<PreviewPart> PreviewParts() const;

  // The rotation (radians about X, Y and Z, about the origin) that turns the preview of a
  // tool attached in direction `dir`; none for 0, 6 and unknown directions.
  static math::Size3 AttachRotation(int dir);

 private:
  void ApplyConsistencyRules();
  int editMode_ = 0;
};

}  // namespace qorm::cnc::editor
