// The editable rows of the tool library's record editors: what a property grid shows for one
// record (groups of captioned rows with their value texts and drop-down lists) and the texts
// read back from it. No UI: the editor dialogs turn these into grid rows.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qorm::cnc::editor {

// How a row is edited: free text, an integer, a number, or one entry of its list.
enum class RowKind { kText, kInt, kNumber, kList };

struct FormRow {
  std::wstring caption;
  // The key the form reads the row back by (a column name such as "DIA", or a name of the
  // form's own for a part of a field); unique within one form.
  std::wstring field;
  RowKind kind = RowKind::kText;
  // The shown value. A list row's value is one of its choices as the form writes it; a value
  // that is not among them (an unknown code) is shown as it is.
  std::wstring value;
  std::vector<std::wstring> choices;  // list rows only
  // A change of this row changes the record's shape: the editor rebuilds its preview.
  bool shape = false;
  // Shown greyed and not editable.
  bool enabled = true;
  // Shown but not editable (the record's id).
  bool readOnly = false;
};

struct FormGroup {
  std::wstring caption;
  std::vector<FormRow> rows;
};

// Field key -> the row's text as the grid holds it; only the rows that exist are present.
using RowValues = std::map<std::wstring, std::wstring>;

// The value text of a row that exists, or null.
inline const std::wstring* FindValue(const RowValues& values, const std::wstring& field) {
  const auto it = values.find(field);
  return it != values.end() ? &it->second : nullptr;
}

// A free-text row, and a list row whose value is one of `choices`.
FormRow TextRow(const wchar_t* caption, const wchar_t* field, const std::wstring& value);
FormRow ListRow(const wchar_t* caption, const wchar_t* field, std::wstring value,
                std::vector<std::wstring> choices);

// Value texts shared by the editors: integers "%d", other numbers with 3 decimals and no
// trailing zeros or point, coded values "(%03d) %s" (code and name).
std::wstring IntText(int value);
std::wstring NumberText(double value);
std::wstring CodeText(int code, const std::wstring& name);
// The list of every maker (GetMakerMap, in code order) as CodeText entries.
std::vector<std::wstring> MakerChoices();
// The integer between the first "(" and the next ")" of a row text (read as atoi reads it);
// 0 when there is none.
int CodeOfText(const std::wstring& text);

}  // namespace qorm::cnc::editor
