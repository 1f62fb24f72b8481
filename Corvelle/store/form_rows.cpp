/*
 * Builds form rows and the texts inside them, and reads a code back out of a coded text. ListRow
 * extends TextRow. CodeText and CodeOfText are a pair, so a changed format in one needs the same
 * change in the other.
 */
#include "Corvelle/store/form_rows.h"

#include "libQorm/cnc/names.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::cnc::editor {

std::wstring IntText(int value) {
  return string::FormatText(L"%d", value);
}

std::wstring NumberText(double value) {
  return string::DoubleToShortText(3, value);
}

std::wstring CodeText(int code, const std::wstring& name) {
  return string::FormatText(L"(%03d) %s", code, name);
}

std::vector<std::wstring> MakerChoices() {
  std::vector<std::wstring> choices;
  for (const auto& [code, name] : GetMakerMap()) choices.push_back(CodeText(code, name));
  return choices;
}

int CodeOfText(const std::wstring& text) {
  // "(007) ABC" gives "007" and so 7; the name after the bracket plays no part in the result.
  return string::TextToInt(string::ExtractBetween(L"(", L")", 0, text));
}

FormRow TextRow(const wchar_t* caption, const wchar_t* field, const std::wstring& value) {
  FormRow row;
  row.caption = caption;
  row.field = field;
  row.value = value;
  return row;
}

FormRow ListRow(const wchar_t* caption, const wchar_t* field, std::wstring value,
                std::vector<std::wstring> choices) {
  FormRow row = TextRow(caption, field, std::move(value));
  row.kind = RowKind::kList;
  row.choices = std::move(choices);
  return row;
}

}  // namespace qorm::cnc::editor
