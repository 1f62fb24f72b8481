/*
 * Turns the values of a path, a model or a tool into rows of text for a property grid, and the
 * edited rows back into values. Rows are found again by group and caption, not by position, so
 * their order can change without harming the read-back, while a caption must be the same in both
 * directions. Rows built as not editable are for display only and have no counterpart in the
 * read-back functions.
 */
#include "Lumivane/edit/object_property_rows.h"

#include <string_view>

#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/string/number.h"

namespace lumivane {

namespace {

// These groups and the captions below are lookup keys as well as visible text. A pair of group and
// caption must be unique within one dialog, since `Find` stops at the first match.
constexpr wchar_t kBasic[] = L"基本";
constexpr wchar_t kTool[] = L"工具";
constexpr wchar_t kOther[] = L"その他";

constexpr wchar_t kName[] = L"名前";
constexpr wchar_t kFile[] = L"パス";
constexpr wchar_t kColor[] = L"色";
constexpr wchar_t kToolNumber[] = L"工具番号";
constexpr wchar_t kToolName[] = L"工具名";
constexpr wchar_t kSpindle[] = L"回転数";
constexpr wchar_t kHead[] = L"ヘッド番号";
constexpr wchar_t kOpId[] = L"OP_ID";
constexpr wchar_t kType[] = L"タイプ";

// Builds a free-text row; passing false for `editable` makes it display only.
PropertyRow Text(const wchar_t* group, const wchar_t* caption, std::wstring value,
                 bool editable = true) {
  return {group, caption, std::move(value), editable, PropertyRowKind::kText};
}

// The row with `caption` under `group`; null when there is none.
const PropertyRow* Find(const std::vector<PropertyRow>& rows, std::wstring_view group,
                        std::wstring_view caption) {
  // The result points into `rows` and is valid only while that vector is unchanged.
  for (const PropertyRow& row : rows) {
    if (row.group == group && row.caption == caption) return &row;
  }
  return nullptr;
}

void ReadText(const std::vector<PropertyRow>& rows, const wchar_t* group, const wchar_t* caption,
              std::wstring& value) {
  if (const PropertyRow* row = Find(rows, group, caption)) value = row->value;
}

void ReadInt(const std::vector<PropertyRow>& rows, const wchar_t* group, const wchar_t* caption,
             std::int32_t& value) {
  if (const PropertyRow* row = Find(rows, group, caption)) {
    // A field that was emptied stores 0; the old number survives only when the whole row is
    // missing.
    value = qorm::string::TextToInt(row->value);
  }
}

}  // namespace

std::vector<PropertyRow> PathPropertyRows(const PathProperties& values) {
  std::vector<PropertyRow> rows;
  rows.push_back(Text(kBasic, kName, values.name));
  rows.push_back(Text(kBasic, kFile, qorm::filesystem::PathToWide(values.file), false));
  // One number carries both `hasColor` and `color`: a path without its own colour gives "-1", one
  // with colour 255 gives "255".
  rows.push_back({kBasic, kColor, std::to_wstring(values.hasColor ? values.color : kAutomaticColor),
                  true, PropertyRowKind::kColor});
  rows.push_back(Text(kTool, kToolNumber, std::to_wstring(values.toolNumber)));
  rows.push_back(Text(kTool, kToolName, values.toolName));
  rows.push_back(Text(kTool, kSpindle, std::to_wstring(values.spindleSpeed)));
  rows.push_back(Text(kTool, kHead, std::to_wstring(values.headNumber)));
  rows.push_back(Text(kOther, kOpId, values.op_id));
  // These last three captions are plain literals because no read-back looks them up.
  rows.push_back(Text(kOther, L"WCS", values.wcsName, false));
  rows.push_back(Text(kOther, L"Toolpath Group", values.toolpathGroup, false));
  rows.push_back(Text(kOther, L"Variables", values.variables, false));
  return rows;
}

std::vector<PropertyRow> ModelPropertyRows(const ModelProperties& values) {
  return {Text(kBasic, kName, values.name),
          Text(kBasic, kFile, qorm::filesystem::PathToWide(values.file), false)};
}

std::vector<PropertyRow> ToolPropertyRows(const ToolProperties& values) {
  // The type text starts with the digit that `ReadBackToolRows` takes as the flag, so the two type
  // texts must keep their leading "1" and "0".
  return {Text(kBasic, kName, values.name),
          Text(kBasic, kFile, qorm::filesystem::PathToWide(values.file), false),
          Text(kTool, kToolNumber, std::to_wstring(values.number)),
          {kTool, kType, values.partFlag ? kToolTypeTool : kToolTypeHolder, true,
           PropertyRowKind::kToolType}};
}

void ReadBackPathRows(const std::vector<PropertyRow>& rows, PathProperties& values) {
  ReadText(rows, kBasic, kName, values.name);
  ReadInt(rows, kTool, kToolNumber, values.toolNumber);
  ReadInt(rows, kTool, kHead, values.headNumber);
  ReadInt(rows, kTool, kSpindle, values.spindleSpeed);
  ReadText(rows, kTool, kToolName, values.toolName);
  ReadText(rows, kOther, kOpId, values.op_id);
  // "-1" clears `hasColor` and leaves the old `color` in place, unused while the flag is off.
  // "255" sets the flag and the colour 255. An emptied text reads as 0, which is a colour of its
  // own (black) and not the automatic one.
  if (const PropertyRow* row = Find(rows, kBasic, kColor)) {
    const int color = qorm::string::TextToInt(row->value);
    values.hasColor = color != kAutomaticColor;
    if (values.hasColor) values.color = color;
  }
}

void ReadBackModelRows(const std::vector<PropertyRow>& rows, ModelProperties& values) {
  // The name is the model's only editable row.
  ReadText(rows, kBasic, kName, values.name);
}

void ReadBackToolRows(const std::vector<PropertyRow>& rows, ToolProperties& values) {
  ReadText(rows, kBasic, kName, values.name);
  ReadInt(rows, kTool, kToolNumber, values.number);
  if (const PropertyRow* row = Find(rows, kTool, kType)) {
    // The integer value of the first character: "1" or "0" (anything else reads 0).
    values.partFlag = qorm::string::TextToInt(std::wstring_view(row->value).substr(0, 1));
  }
}

}  // namespace lumivane
