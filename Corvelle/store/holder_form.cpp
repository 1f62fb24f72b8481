/*
 * Edits one holder held in `record`, which the form's methods read or change in place. Open
 * prepares it, Rows and SegmentRows turn it into texts, and ReadGrid copies the grid's texts back
 * by the same field keys. Add, insert and properties go through EditorValues and then ApplyEdit,
 * while Run does the moves and the delete. Selections are indexes into SEGMENTS, so the index
 * returned by a change replaces the one passed in.
 */
#include "Corvelle/store/holder_form.h"

#include <algorithm>
#include <cmath>

#include "libQorm/cnc/names.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_calculator.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::cnc::editor {
namespace {

constexpr wchar_t kBasicGroup[] = L"基本情報";
constexpr wchar_t kParameterGroup[] = L"パラメータ";
constexpr wchar_t kMakerGroup[] = L"メーカー情報";

// The codes the spindle-side and tool-side lists offer (no category headings).
const std::vector<int> kSpindleSideCodes = {0, 101, 102, 103, 104, 105, 106, 107, 999};
const std::vector<int> kToolSideCodes = {0, 201, 202, 203, 204, 205, 207, 208, 999};

std::wstring Short(double value) {
  return NumberText(value);
}

std::vector<std::wstring> HolderTypeChoices(const std::vector<int>& codes) {
  std::vector<std::wstring> choices;
  for (int code : codes) choices.push_back(CodeText(code, GetHolderTypeName(code)));
  return choices;
}

void ReadText(const RowValues& values, const wchar_t* field, std::wstring& out) {
  if (const std::wstring* text = FindValue(values, field)) out = *text;
}

void ReadCode(const RowValues& values, const wchar_t* field, std::int32_t& out) {
  // A row missing from `values` leaves the member alone, while a present text without brackets
  // stores 0.
  if (const std::wstring* text = FindValue(values, field)) out = CodeOfText(*text);
}

}  // namespace

void HolderForm::Open() {
  if (edit_mode_ != 0) return;
  record.Reset();
  // The values are upper diameter, lower diameter and height, whereas SegmentRows shows the height
  // in the middle.
  record.SEGMENTS.push_back({30.0, 30.0, 15.0});
}

std::vector<FormGroup> HolderForm::Rows() const {
  const Holder& h = record;
  FormRow id = TextRow(L"識別ID", L"ID", h.ID);
  id.enabled = false;
  id.readOnly = true;
  return {
      {kBasicGroup, {id, TextRow(L"名称", L"NAME", h.NAME), TextRow(L"備考", L"COMMENT", h.COMMENT)}},
      {kParameterGroup,
       {ListRow(L"主軸側", L"TYPE", CodeText(h.TYPE, GetHolderTypeName(h.TYPE)),
             HolderTypeChoices(kSpindleSideCodes)),
        ListRow(L"工具側", L"TYPE2", CodeText(h.TYPE2, GetHolderTypeName(h.TYPE2)),
             HolderTypeChoices(kToolSideCodes))}},
      {kMakerGroup,
       {ListRow(L"メーカー", L"MAKER", CodeText(h.MAKER, GetMakerName(h.MAKER)), MakerChoices()),
        TextRow(L"メーカー名(任意)", L"MAKERNAME", h.MAKERNAME), TextRow(L"シリーズ", L"SERIES", h.SERIES),
        TextRow(L"メーカー型番", L"MODEL", h.MODEL), TextRow(L"コード番号", L"CODE", h.CODE),
        TextRow(L"メーカー説明", L"MAKERCOMMENT", h.MAKERCOMMENT)}},
  };
}

void HolderForm::ReadGrid(const RowValues& values) {
  ReadText(values, L"NAME", record.NAME);
  ReadText(values, L"COMMENT", record.COMMENT);
  ReadCode(values, L"TYPE", record.TYPE);
  ReadCode(values, L"TYPE2", record.TYPE2);
  ReadCode(values, L"MAKER", record.MAKER);
  ReadText(values, L"MAKERNAME", record.MAKERNAME);
  ReadText(values, L"SERIES", record.SERIES);
  ReadText(values, L"MODEL", record.MODEL);
  ReadText(values, L"CODE", record.CODE);
  ReadText(values, L"MAKERCOMMENT", record.MAKERCOMMENT);
}

std::vector<std::vector<std::wstring>> HolderForm::SegmentRows() const {
  std::vector<std::vector<std::wstring>> rows;
  rows.reserve(record.SEGMENTS.size());
  for (const HolderSegment& s : record.SEGMENTS)
    rows.push_back({Short(s.topDiameter), Short(s.height), Short(s.bottomDiameter)});
  return rows;
}

bool HolderForm::IsEnabled(SegmentCommand command, int selection) const {
  // Refuses -1 and an index past the end, so the cases below work on a valid one. In a list of one
  // segment no move applies, since 0 is neither above 0 nor below `last`.
  if (!Selected(selection)) return false;
  const int last = static_cast<int>(record.SEGMENTS.size()) - 1;
  switch (command) {
    case SegmentCommand::kToFirst:
    case SegmentCommand::kUp:
      return selection > 0;
    case SegmentCommand::kDown:
    case SegmentCommand::kToLast:
      return selection < last;
    case SegmentCommand::kInsert:
    case SegmentCommand::kDelete:
    case SegmentCommand::kProperties:
      return true;
  }
  return false;
}

std::optional<HolderSegment> HolderForm::EditorValues(SegmentEdit edit, int selection) const {
  // Adding is answered before the selection test because it works with no selection and on an
  // empty list.
  if (edit == SegmentEdit::kAdd) return HolderSegment{};
  if (!Selected(selection)) return std::nullopt;
  return record.SEGMENTS[selection];
}

int HolderForm::ApplyEdit(SegmentEdit edit, int selection, const HolderSegment& segment) {
  auto& segments = record.SEGMENTS;
  switch (edit) {
    case SegmentEdit::kAdd:
      segments.push_back(segment);
      return static_cast<int>(segments.size()) - 1;
    case SegmentEdit::kInsert:
      if (!Selected(selection)) return -1;
      // The new segment takes the selected index and the old one moves down: inserting X at 1 in
      // A, B, C gives A, X, B, C, and 1 is returned.
      segments.insert(segments.begin() + selection, segment);
      return selection;
    case SegmentEdit::kProperties:
      if (!Selected(selection)) return -1;
      segments[selection] = segment;
      return selection;
  }
  return -1;
}

int HolderForm::Run(SegmentCommand command, int selection) {
  if (!IsEnabled(command, selection)) return selection;
  auto& segments = record.SEGMENTS;
  // Valid only because IsEnabled has already accepted the index; with -1, forming this iterator
  // would be undefined.
  const auto at = segments.begin() + selection;
  switch (command) {
    case SegmentCommand::kToFirst:
      // Rotating keeps the order of the others, which a swap with the first segment would not:
      // moving C to the front of A, B, C, D gives C, A, B, D.
      std::rotate(segments.begin(), at, at + 1);
      return 0;
    case SegmentCommand::kUp:
      std::iter_swap(at, at - 1);
      return selection - 1;
    case SegmentCommand::kDown:
      std::iter_swap(at, at + 1);
      return selection + 1;
    case SegmentCommand::kToLast:
      std::rotate(at, at + 1, segments.end());
      return static_cast<int>(segments.size()) - 1;
    case SegmentCommand::kDelete:
      segments.erase(at);
      return -1;
    case SegmentCommand::kInsert:
    case SegmentCommand::kProperties:
      // These run the segment editor (EditorValues, ApplyEdit).
      return selection;
  }
  return selection;
}

bool HolderForm::ReadSegmentValue(std::wstring_view text, double& value) {
  const std::wstring_view trimmed = string::Trim(text);
  if (trimmed.empty()) return false;
  double read = 0.0;
  string::StringCalculator calculator;
  // A text accepted as an expression that then fails to evaluate is refused outright, not passed
  // on to the number reading below.
  if (calculator.SetExpression(std::wstring(trimmed)) == 0) {
    if (calculator.Calculate(read) != 0) return false;
  } else {
    read = string::TextToDouble(trimmed);  // not an expression: its leading number, as the edit
  }
  // The field shows 3 decimals; the value is what it shows.
  read = string::RoundDecimals(3, read);
  // The range is tested on the rounded value, so 0.0096 becomes 0.01 and passes while 0.0094
  // becomes 0.009 and fails. NaN needs the isfinite test because it compares false against both
  // limits.
  if (!std::isfinite(read) || read < kSegmentMin || read > kSegmentMax) return false;
  value = read;
  return true;
}

}  // namespace qorm::cnc::editor
