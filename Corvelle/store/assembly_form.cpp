/*
 * Turns one assembly record into display text and grid rows and takes edits back into it. The
 * methods share `record`: Open prepares it, Rows and HolderRows read it, ReadGrid, TakeTool and
 * the holder commands change it, and CanSave judges it as it then stands. Text typed into the grid
 * therefore counts only after ReadGrid. The form keeps no selection of its own; the caller passes
 * a zero-based index and takes over the one returned.
 */
#include "Corvelle/store/assembly_form.h"

#include <algorithm>
#include <cmath>

#include "libQorm/cnc/names.h"
#include "libQorm/string/format.h"
#include "libQorm/string/number.h"

namespace qorm::cnc::editor {
namespace {

constexpr wchar_t kBasicGroup[] = L"基本情報";
constexpr wchar_t kParameterGroup[] = L"パラメータ";
constexpr int kWireType = 401;
constexpr int kSawBladeType = 501;

std::wstring Short(double value) {
  return NumberText(value);
}

}  // namespace

void AssemblyForm::Open() {
  if (edit_mode_ != 0) return;
  record.Reset();
  // Comes after Reset so that the ID ends up empty whatever Reset puts there; ToolLine reads an
  // empty ID as no tool.
  record.tool.ID.clear();
}

std::wstring AssemblyForm::ToolLine() const {
  const Tool& t = record.tool;
  if (t.ID.empty()) return kNoToolText;
  if (t.TYPE == kSawBladeType)
    return string::FormatText(L" %s/%s/径(%s)/厚み(%s)", t.GetTypeName(), t.NAME, Short(t.DIA),
                              Short(t.PARAM1));
  return string::FormatText(L" %s/%s/径(%s)/全長(%s)", t.GetTypeName(), t.NAME, Short(t.DIA),
                            Short(t.LENGTH));
}

std::vector<FormGroup> AssemblyForm::Rows() const {
  const Assembly& a = record;
  // `field` is the key under which ReadGrid looks the value up again, so a key has to change in
  // both methods or the edit is silently dropped.
  auto row = [](const wchar_t* caption, const wchar_t* field, RowKind kind, std::wstring value) {
    FormRow r;
    r.caption = caption;
    r.field = field;
    r.kind = kind;
    r.value = std::move(value);
    return r;
  };
  // Built outside the list because its flags differ from what the lambda leaves.
  FormRow id = row(L"識別ID", L"ID", RowKind::kText, a.ID);
  id.enabled = false;
  id.readOnly = true;
  // The projection alone shows exactly 3 decimals, and it alone changes the preview.
  FormRow projection =
      row(L"突出し長", L"PROJECTION", RowKind::kNumber, string::DoubleToText(3, a.PROJECTION));
  projection.shape = true;
  return {
      {kBasicGroup,
       {id, row(L"アセンブリ名", L"NAME", RowKind::kText, a.NAME),
        row(L"備考", L"COMMENT", RowKind::kText, a.COMMENT)}},
      {kParameterGroup,
       {row(L"T", L"TN", RowKind::kInt, IntText(a.TN)),
        row(L"D", L"TD", RowKind::kInt, IntText(a.TD)),
        row(L"H", L"TH", RowKind::kInt, IntText(a.TH)), projection}},
  };
}

// A missing row leaves its member as it was, so a partial set of values is fine. Numbers are not
// checked here; CanSave tests the projection.
void AssemblyForm::ReadGrid(const RowValues& values) {
  if (const std::wstring* text = FindValue(values, L"NAME")) record.NAME = *text;
  if (const std::wstring* text = FindValue(values, L"COMMENT")) record.COMMENT = *text;
  if (const std::wstring* text = FindValue(values, L"TN")) record.TN = string::TextToInt(*text);
  if (const std::wstring* text = FindValue(values, L"TD")) record.TD = string::TextToInt(*text);
  if (const std::wstring* text = FindValue(values, L"TH")) record.TH = string::TextToInt(*text);
  if (const std::wstring* text = FindValue(values, L"PROJECTION"))
    record.PROJECTION = string::TextToDouble(*text);
}

std::vector<std::vector<std::wstring>> AssemblyForm::HolderRows() const {
  std::vector<std::vector<std::wstring>> rows;
  rows.reserve(record.holders.size());
  // Row i describes record.holders[i], so a row index can serve directly as the selection.
  for (const Holder& h : record.holders)
    rows.push_back({GetHolderTypeName(h.TYPE), h.NAME, Short(h.GetHeight()),
                    GetHolderTypeName(h.TYPE2), std::wstring()});
  return rows;
}

bool AssemblyForm::TakeTool(const Tool& tool) {
  // Refused before the copy, so the earlier tool stays complete with its ID.
  if (tool.TYPE == kWireType) return false;
  record.tool = tool;
  return true;
}

// Every command needs a selected holder, so an empty list allows none and gets its first entry
// through AddHolder. With three holders, index 0 allows down but not up, and index 2 up but not
// down.
bool AssemblyForm::IsEnabled(HolderCommand command, int selection) const {
  if (!Selected(selection)) return false;
  switch (command) {
    case HolderCommand::kUp:
      return selection > 0;
    case HolderCommand::kDown:
      return selection < static_cast<int>(record.holders.size()) - 1;
    case HolderCommand::kInsert:
    case HolderCommand::kChange:
    case HolderCommand::kDelete:
      return true;
  }
  return false;
}

// With holders A, B and selection 1, inserting X gives A, X, B and returns 1, the place of X.
int AssemblyForm::InsertHolder(int selection, const Holder& holder) {
  if (!Selected(selection)) return -1;
  record.holders.insert(record.holders.begin() + selection, holder);
  return selection;
}

int AssemblyForm::ChangeHolder(int selection, const Holder& holder) {
  if (!Selected(selection)) return -1;
  record.holders[selection] = holder;
  return selection;
}

int AssemblyForm::Run(HolderCommand command, int selection) {
  // Also guards the indexing below: up needs a holder at selection - 1, down one at selection + 1.
  if (!IsEnabled(command, selection)) return selection;
  auto& holders = record.holders;
  switch (command) {
    case HolderCommand::kDelete:
      holders.erase(holders.begin() + selection);
      return -1;
    case HolderCommand::kUp:
      // With A, B, C and selection 2 this gives A, C, B and returns 1, so the selection follows C.
      std::swap(holders[selection], holders[selection - 1]);
      return selection - 1;
    case HolderCommand::kDown:
      std::swap(holders[selection], holders[selection + 1]);
      return selection + 1;
    case HolderCommand::kInsert:
    case HolderCommand::kChange:
      // These run the holder picker (InsertHolder, ChangeHolder).
      return selection;
  }
  return selection;
}

// NaN and infinity need their own test because neither compares as less than 0.001 and both would
// pass the second one. A projection of 0.0005 is refused, -50 is accepted.
bool AssemblyForm::CanSave() const {
  // "nan" or "inf" typed as the projection would move the holders nowhere.
  if (!std::isfinite(record.PROJECTION) || std::fabs(record.PROJECTION) < 0.001) return false;
  if (record.ID.empty()) return false;
  return record.tool.IsValid();
}

}  // namespace qorm::cnc::editor
