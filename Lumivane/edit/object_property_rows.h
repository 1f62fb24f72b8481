// The rows of the object property dialogs (path, model, tool) and how their texts are read
// back into the dialogs' values. The wx dialogs show these rows in a property grid.
#pragma once

#include <string>
#include <vector>

#include "Lumivane/doc/object_edit_dialogs.h"

namespace lumivane {

// The captions of the grid's header.
inline constexpr wchar_t kPropertyColumnCaption[] = L"プロパティ";
inline constexpr wchar_t kValueColumnCaption[] = L"値";
// The colour row's entries: the settings' colour (value -1) and the colour dialog.
inline constexpr wchar_t kAutomaticColorText[] = L"設定に従う";
inline constexpr wchar_t kOtherColorText[] = L"Other";
inline constexpr int kAutomaticColor = -1;
// The tool row's two types, in the order the choice offers them.
inline constexpr wchar_t kToolTypeTool[] = L"1: 工具";
inline constexpr wchar_t kToolTypeHolder[] = L"0: ホルダー";

// How a row is edited.
enum class PropertyRowKind {
  kText,      // free text (numbers are typed as text too)
  kColor,     // a colour value: -1 for the settings' colour, else 0x00BBGGRR
  kToolType,  // one of kToolTypeTool and kToolTypeHolder, no free text
};

struct PropertyRow {
  std::wstring group;
  std::wstring caption;
  std::wstring value;  // the colour row: the colour as a decimal number ("-1" for none)
  bool editable = true;
  PropertyRowKind kind = PropertyRowKind::kText;
};

// The rows of each dialog in their order, filled from the caller's values.
std::vector<PropertyRow> PathPropertyRows(const PathProperties& values);
std::vector<PropertyRow> ModelPropertyRows(const ModelProperties& values);
std::vector<PropertyRow> ToolPropertyRows(const ToolProperties& values);

// OK: the rows' current values (in the order of the rows above) back into the values. Only
// the editable rows are read; integers are read as atoi reads them (a text without a leading
// number gives 0); the colour row's -1 clears the path's own colour, any other number sets
// it; the tool flag is the digit that starts the type row. A missing row leaves its value as
// it was.
void ReadBackPathRows(const std::vector<PropertyRow>& rows, PathProperties& values);
void ReadBackModelRows(const std::vector<PropertyRow>& rows, ModelProperties& values);
void ReadBackToolRows(const std::vector<PropertyRow>& rows, ToolProperties& values);

}  // namespace lumivane
