/*
 * Works out what the main window, the property dialog and the about box show, leaving the drawing
 * to their callers. The search step is the one function that changes its argument: it keeps its
 * memory in the caller's SearchBoxState, so the same object must be passed on each check.
 * PropertyRows combines fixed rows with those that a constant table lists for the record's
 * TypeOrg, and the remaining functions depend on their arguments alone.
 */
#include "TorvekVestrel/core/catalog_frame.h"

#include <algorithm>
#include <utility>

#include "TorvekVestrel/core/catalog_document.h"
#include "libQorm/platform/process.h"
#include "libQorm/string/code_page.h"

namespace vestrel {

namespace {

struct KindRow {
  const wchar_t* label;
  int column;
};

struct KindRows {
  const wchar_t* type_org;
  std::vector<KindRow> rows;
};

// Built on the first call and shared afterwards. The row order here is the order in the dialog,
// and the label pointers refer to string literals, so they stay valid.
const std::vector<KindRows>& RowsByKind() {
  static const std::vector<KindRows> kRows = {
      {L"robot",
       {{L"タイプ", kColRobotType},
        {L"用途", kColRobotPurpose},
        {L"可搬重量", kColRobotMaxPayload},
        {L"到達距離", kColRobotReach},
        {L"繰り返し精度", kColRobotAccuracy}}},
      {L"pos_rotational",
       {{L"タイプ", kColPositioner_Type},
        {L"可搬重量", kColPositionerMaxPayload},
        {L"動作範囲", kColPositionerRange1},
        {L"動作範囲(2軸目)", kColPositionerRange2}}},
      {L"pos_translational",
       {{L"タイプ", kColPositioner_Type},
        {L"可搬重量", kColPositionerMaxPayload},
        {L"全長", kColPositionerLength},
        {L"ストローク", kColPositionerStroke}}},
      {L"spindle",
       {{L"タイプ", kColSpindleType},
        {L"用途", kColSpindlePurpose},
        {L"工具装着種", kColSpindleToolAttachment},
        {L"最高回転数", kColSpindleMaxSpindle},
        {L"出力", kColSpindleOutputPower},
        {L"冷却", kColSpindleCoolingType},
        {L"軸振れ", kColSpindleShaftRunout}}},
      {L"torch",
       {{L"タイプ", kColTorchType},
        {L"適用", kColTorchApplication},
        {L"シールド", kColTorchShield},
        {L"トーチ角度", kColTorchTorchAngle},
        {L"ロボット対応", kColTorchCompatibleRobot}}},
      {L"gripper",
       {{L"タイプ", kColGripperType},
        {L"使用空気圧", kColGripperAirPressure},
        {L"ストローク", kColGripperStroke},
        {L"把持力", kColGripperGrippingForce},
        {L"繰り返し精度", kColGripperAccuracy}}},
  };
  return kRows;
}

}  // namespace

SearchStep MainFrame_searchStep(SearchBoxState& state, const std::wstring& boxText) {
  state.searchText = boxText;
  if (state.searchText == state.lastSearch) return SearchStep::kNothing;
  // Stored before the caller acts on the step, so the same text gives kSearch once and then
  // kNothing until it changes, even if that search fails.
  state.lastSearch = state.searchText;
  return state.searchText.empty() ? SearchStep::kRestore : SearchStep::kSearch;
}

SplitterWidths MainFrame_splitterWidths(int storedLeft, int storedRight) {
  const int left = std::max(storedLeft, 50);
  const int right = std::max(storedRight, 50);
  // Tests the stored right width, not the raised one. Stored 200 and 400 give 200 and 400; 200 and
  // 50 give 150 and 50; 30 and 20 give 0 and 50.
  return {storedRight > 50 ? left : left - 50, right};
}

std::vector<PropertyRow> PropertyRows(const ComponentRecord& record) {
  std::vector<PropertyRow> rows = {
      {L"名称", record[kColName]},        {L"ファイル名", record[kColFilename] + L".qwk"},
      {L"概要", record[kColDescription]}, {L"メーカー", record[kColManufacturer]},
      {L"種別", record[kColType]},
  };
  for (const KindRows& kind : RowsByKind()) {
    // An exact comparison, case included.
    if (record[kColTypeOrg] != kind.type_org) continue;
    for (const KindRow& row : kind.rows) rows.push_back({row.label, record[row.column]});
  }
  rows.push_back({L"掲載日", FormatDateUpload(record[kColDateUpload])});
  return rows;
}

std::wstring CommentText(const std::wstring& comment) {
  std::wstring text;
  text.reserve(comment.size());
  for (size_t i = 0; i < comment.size(); ++i) {
    // A backslash at the end or before another character is copied unchanged. Of two backslashes
    // followed by n, the first is copied and the second forms the break.
    if (comment[i] == L'\\' && i + 1 < comment.size() && comment[i + 1] == L'n') {
      text += L'\n';
      ++i;
    } else {
      text += comment[i];
    }
  }
  return text;
}

PropertyLink PropertyLinkOf(const std::wstring& url) {
  if (url.empty()) return PropertyLink::kHidden;
  return qorm::platform::IsWebLink(qorm::string::WideToUtf8(url)) ? PropertyLink::kOpens
                                                                  : PropertyLink::kShownInert;
}

std::wstring AboutLabel(const qorm::util::Version& v) {
  return std::wstring(kAppName) + L" Version " + std::to_wstring(v.major) + L'.' +
         std::to_wstring(v.minor) + std::to_wstring(v.build) + L" (Build:" +
         std::to_wstring(v.revision) + L')';
}

}  // namespace vestrel
