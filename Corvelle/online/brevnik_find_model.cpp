/*
 * Supplies the fixed texts and codes of the online search conditions dialog and turns the dialog's
 * state into a BrevnikFindCondition. The tables fix the position of each box, item and row, and
 * the model stores its flags, modes and texts by those same positions, so table order and state
 * must change together. Construction runs Reset, which sizes the flag lists from the check box
 * table. Condition then copies the public members into an independent record for the search.
 */
#include "Corvelle/online/brevnik_find_model.h"

namespace BrevnikLib {

const std::array<FindCheckBox, kFindCheckBoxes>& FindCheckBoxes() {
  // The box order must match FindCheckBoxIndex, which indexes both this array and checks. An
  // item's position selects its flag; its code is what goes into the condition.
  static const std::array<FindCheckBox, kFindCheckBoxes> kBoxes = {{
      {61033, L"工具種別",
       {{L"フラット", 100}, {L"ボール", 200}, {L"ラジアス", 300}, {L"テーパー", 400},
        {L"ロリポップミル", 204}}},
      {61034, L"工具材質",
       {{L"不明", 0}, {L"超硬", 1}, {L"ハイス", 2}, {L"焼結ダイヤ", 3}, {L"CBN", 4},
        {L"タングステン", 5}, {L"セラミック", 6}, {L"その他", 99}}},
      {61035, L"メーカー",
       {{L"オーエスジー", 1}, {L"MOLDINO", 2}, {L"三菱マテリアル", 3}, {L"ユニオンツール", 4},
        {L"日進工具", 6}, {L"ジーベック", 7}, {L"TOWA", 8}}},
      {61036, L"構造",
       {{L"ソリッド型", 0}, {L"ヘッド交換型", 1}, {L"チップ交換型", 2},
        {L"ヘッド/チップ交換型", 3}}},
      {61040, L"コーティング", {{L"無し", 0}, {L"有り", 1}}},
      {61068, L"用途", {{L"不明", 0}, {L"一般", 1}, {L"面取り", 2}, {L"バリ取り", 3}}},
  }};
  return kBoxes;
}

const std::array<FindRangeRow, kBrevnikRangeRows>& FindRangeRows() {
  // Row r also selects range_modes[r] and the texts 2r and 2r + 1, so 刃長 in row 3 owns texts 6 and
  // 7.
  static const std::array<FindRangeRow, kBrevnikRangeRows> kRows = {{
      {L"工具径(D)", 61061, 61085, 61062},
      {L"コーナーR(R)", 61069, 61071, 61087},
      {L"刃数", 61070, 61086, 61088},
      {L"刃長(L2)", 61074, 61075, 61089},
      {L"テーパー角(θ)", 61072, 61073, 61090},
      {L"首下長(L1)", 61076, 61077, 61091},
      {L"首径(D2)", 61078, 61079, 61092},
      {L"首テーパー角(θ2)", 61080, 61081, 61093},
      {L"シャンク径(D1)", 61098, 64099, 61100},
      {L"全長(L)", 61082, 61083, 61094},
  }};
  return kRows;
}

const std::array<const wchar_t*, 5>& FindRangeModeTexts() {
  // Positions equal the BrevnikRangeMode values: "±" at position 2 is kBrevnikRangeTolerance.
  static const std::array<const wchar_t*, 5> kTexts = {L"一致", L"～", L"±", L"以下", L"以上"};
  return kTexts;
}

const std::array<const wchar_t*, kWorkMaterials>& UsefullWorkLabels() {
  // Ids start at 1, so the label of id n sits at n - 1: 樹脂 at index 16 is id 17.
  static const std::array<const wchar_t*, kWorkMaterials> kLabels = {
      L"低炭素鋼",         L"炭素鋼",           L"合金鋼",           L"プリハードン鋼",
      L"焼入れ鋼 ～45HRC", L"焼入れ鋼 ～55HRC", L"焼入れ鋼 ～60HRC", L"焼入れ鋼 ～65HRC",
      L"焼入れ鋼 65HRC超", L"ステンレス鋼",     L"鋳鉄",             L"銅合金",
      L"アルミ合金",       L"グラファイト",     L"チタン合金",       L"耐熱合金",
      L"樹脂"};
  return kLabels;
}

const std::array<const wchar_t*, 3>& UsefullWorkLevelTexts() {
  static const std::array<const wchar_t*, 3> kTexts = {L"--", L"可～最適", L"最適"};
  return kTexts;
}

BrevnikFindModel::BrevnikFindModel() { Reset(); }

void BrevnikFindModel::Reset() {
  keyword.clear();
  for (std::wstring& text : range_texts) text.clear();
  range_modes.fill(kBrevnikRangeEqual);
  work_levels.clear();
  for (int id = 1; id <= kWorkMaterials; ++id) work_levels[id] = 0;
  for (int box = 0; box < kFindCheckBoxes; ++box) {
    // assign sets the length as well as the values, so this also works on the empty lists of a new
    // model; the material box gets 8 flags.
    checks[box].assign(FindCheckBoxes()[box].items.size(), 1);
  }
}

bool BrevnikFindModel::SecondEditEnabled(int row) const {
  if (row < 0 || row >= kBrevnikRangeRows) return false;
  const int mode = range_modes[row];
  return mode == kBrevnikRangeBetween || mode == kBrevnikRangeTolerance;
}

int BrevnikFindModel::PictureId() const {
  const std::vector<int>& flags = checks[kFindToolType];
  int ticked = -1;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] == 0) continue;
    // A second ticked item settles the result, as after Reset, when all five are ticked.
    if (ticked >= 0) return kPictureOther;
    ticked = static_cast<int>(i);
  }
  // Without this exit, -1 would index the items below.
  if (ticked < 0) return kPictureOther;
  switch (FindCheckBoxes()[kFindToolType].items[ticked].code) {
    case 100: return kPictureFlat;
    case 200: return kPictureBall;
    case 300: return kPictureRadius;
    case 204: return kPictureLollipop;
    default: return kPictureOther;
  }
}

std::wstring BrevnikFindModel::KeywordFromEdit(const std::wstring& edit_text, bool showing_hint) {
  return showing_hint ? std::wstring() : edit_text;
}

BrevnikFindCondition BrevnikFindModel::Condition() const {
  BrevnikFindCondition c;
  c.keyword = keyword;
  auto codes = [this](int box) {
    std::vector<int> out;
    const auto& items = FindCheckBoxes()[box].items;
    // Both lengths bound the loop because checks is public and may be shorter than the table.
    // Material flags set at positions 1 and 7 alone give the codes 1 and 99.
    for (std::size_t i = 0; i < items.size() && i < checks[box].size(); ++i) {
      if (checks[box][i] != 0) out.push_back(items[i].code);
    }
    return out;
  };
  c.tool_types = codes(kFindToolType);
  c.structures = codes(kFindStructure);
  c.materials = codes(kFindMaterial);
  c.coatings = codes(kFindCoating);
  c.makers = codes(kFindMaker);
  c.uses = codes(kFindUse);
  c.work_levels = work_levels;
  c.range_modes = range_modes;
  c.range_texts = range_texts;
  return c;
}

}  // namespace BrevnikLib
