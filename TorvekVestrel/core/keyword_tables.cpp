/*
 * Turns the raw category and maker codes of a package into display names, and those names into
 * search words. The lookups chain: a code is reduced by KeywordKey, finds its name in one table,
 * and that name is the key into the matching synonym table. NormalizeComponent runs the chain over
 * a record in place. The tables are constant statics, so the pointers handed out stay valid while
 * the program runs.
 */
#include "TorvekVestrel/core/keyword_tables.h"

#include <map>

#include "libQorm/string/string_helpers.h"

namespace vestrel {

namespace {

using Table = std::map<std::wstring, std::wstring>;

// Keys must have the form KeywordKey produces, lower-case without blanks, or no lookup from
// NormalizeComponent reaches them.
const Table& CategoryNames() {
  static const Table table = {
      {L"robot", L"ロボット"},
      {L"pos_rotational", L"ポジショナー"},
      {L"pos_translational", L"レール"},
      {L"spindle", L"スピンドル"},
      {L"torch", L"トーチ"},
      {L"gripper", L"グリッパー"},
      {L"tool", L"エンドエフェクタ"},
  };
  return table;
}

// Keyed by the names that CategoryNames yields, so a name changed there must change here too, or
// its records lose their search words.
const Table& CategorySynonyms() {
  static const Table table = {
      {L"ロボット", L"robot robots robo robotarm arm manipulator"},
      {L"ポジショナー",
       L"positioner position locator location rotation place rotary 回転 位置 ポジション"},
      {L"レール", L"rail translational"},
      {L"エンドエフェクタ",
       L"tool tools endeffector end effector effect hand tip element エフェクター 工具 ツール "
       L"先端"},
      {L"スピンドル", L"spindle 回転 エンドミル"},
      {L"トーチ", L"torch arc weld welding hand tip element 溶接 トーチ アーク 先端"},
      {L"グリッパー", L"gripper grip グリッパ グリップ 掴む 保持"},
  };
  return table;
}

// Several codes may share one name: "daihen", "otc" and "otcdaihen" all give ダイヘン, which puts
// their records under one maker.
const Table& MakerNames() {
  static const Table table = {
      {L"abb", L"ABB"},
      {L"denso", L"デンソーウェーブ"},
      {L"epson", L"エプソン"},
      {L"fanuc", L"ファナック"},
      {L"kuka", L"KUKA"},
      {L"kawasaki", L"川崎重工"},
      {L"mitsubishi", L"三菱電機"},
      {L"nachi", L"不二越"},
      {L"daihen", L"ダイヘン"},
      {L"otc", L"ダイヘン"},
      {L"otcdaihen", L"ダイヘン"},
      {L"otc/nachi", L"ダイヘン/不二越"},
      {L"nachi/otc", L"ダイヘン/不二越"},
      {L"panasonic", L"パナソニック"},
      {L"schunk", L"SCHUNK"},
      {L"yaskawa", L"安川電機"},
      {L"motoman", L"安川電機"},
      {L"renishaw", L"レニショー"},
      {L"renishow", L"レニショー"},
      {L"kitagawa", L"北川鉄工所"},
      {L"sugino", L"スギノマシン"},
      {L"nakanishi", L"ナカニシ"},
      {L"yamaha", L"ヤマハ"},
      {L"siasun", L"SIASUN"},
      {L"torvek", L"Torvek"},
      {L"torvekcorporation", L"Torvek"},
      {L"velmora", L"VELMORA"},
  };
  return table;
}

// Unlike the category synonyms, this table has an entry for その他, so a record without a maker still
// gets the words "other etc".
const Table& MakerSynonyms() {
  static const Table table = {
      {L"ABB", L"abb"},
      {L"デンソーウェーブ", L"denso densowave"},
      {L"エプソン", L"epson セイコーエプソン"},
      {L"ファナック", L"fanuc"},
      {L"KUKA", L"kuka くか くーか クカ クーカ"},
      {L"川崎重工", L"kawasaki かわさき カワサキ"},
      {L"三菱電機", L"mitsubishi みつびし ミツビシ"},
      {L"不二越", L"nachi ふじこし なち ナチ"},
      {L"ダイヘン", L"daihen otc otcdaihen nachidaihen だいへん 大阪変圧器"},
      {L"ダイヘン/不二越",
       L"daihen otc otcdaihen otcnachi だいへん 大阪変圧器 不二越 nachi ふじこし なち ナチ"},
      {L"パナソニック", L"panasonic ぱなそにっく 松下"},
      {L"SCHUNK", L"schunk"},
      {L"安川電機", L"yaskawa motoman ヤスカワ やすかわ モトマン"},
      {L"レニショー", L"renishaw れにしょー レニショウ"},
      {L"北川鉄工所", L"kitagawa きたがわ"},
      {L"スギノマシン", L"sugino すぎのましん"},
      {L"ナカニシ", L"nakanishi なかにし"},
      {L"ヤマハ", L"yamaha ヤマハ発動機"},
      {L"SIASUN", L"siasun 新松机器人自動化"},
      {L"Torvek",
       L"torvek torvekcorporation torvekengineering torvekengineeringcorporation トルヴェク"},
      {L"VELMORA", L"ヴェルモラ"},
      {L"その他", L"other etc"},
  };
  return table;
}

// Uses find rather than operator[], which would insert missing keys and does not compile on a
// const map.
const std::wstring* Find(const Table& table, const std::wstring& key) {
  const auto it = table.find(key);
  return it == table.end() ? nullptr : &it->second;
}

constexpr std::wstring_view kOther = L"その他";

}  // namespace

const std::wstring* FindCategoryName(const std::wstring& code) {
  return Find(CategoryNames(), code);
}
const std::wstring* FindCategorySynonyms(const std::wstring& name) {
  return Find(CategorySynonyms(), name);
}
const std::wstring* FindMakerName(const std::wstring& code) {
  return Find(MakerNames(), code);
}
const std::wstring* FindMakerSynonyms(const std::wstring& name) {
  return Find(MakerSynonyms(), name);
}

// For example " OTC / Nachi " becomes "otc/nachi", which is a key of MakerNames.
std::wstring KeywordKey(std::wstring_view text) {
  std::wstring key = qorm::string::ToLower(qorm::string::Trim(text));
  std::erase_if(key, [](wchar_t c) { return c == L' ' || c == L'\t'; });
  return key;
}

// Run it once per record: on a second run the name ロボット would be looked up as a code, not be
// found, and become その他. The references below point into the record, so assigning to them changes
// it directly.
void NormalizeComponent(ComponentRecord& record, const std::wstring& toolKind) {
  using qorm::string::ToLower;
  std::wstring& kind = record[kColPositionerType];
  if (ToLower(kind) == L"unknown") kind.clear();

  std::wstring& type = record[kColType];
  // An empty type leaves TypeOrg as the caller set it.
  if (type.empty()) {
    type = kOther;
  } else {
    const std::wstring t = ToLower(type);
    // "Positioner" with kind "Rotational" becomes pos_rotational and then ポジショナー; without a known
    // kind it stays a plain positioner, which has no table entry and ends as その他.
    if (t == L"positioner") {
      const std::wstring k = ToLower(kind);
      if (k == L"rotational") type = L"pos_rotational";
      if (k == L"translational") type = L"pos_translational";
    } else if (t == L"tool" &&
               (toolKind == L"spindle" || toolKind == L"torch" || toolKind == L"gripper")) {
      type = toolKind;
    }
    // Must be taken before the name overwrites the type, as the code cannot be recovered from the
    // name afterwards.
    record[kColTypeOrg] = ToLower(type);
    const std::wstring* name = FindCategoryName(KeywordKey(type));
    type = name != nullptr ? *name : std::wstring(kOther);
  }

  std::wstring& maker = record[kColManufacturer];
  if (!maker.empty()) {
    const std::wstring* name = FindMakerName(KeywordKey(maker));
    // An unknown maker is stored trimmed, so that its tree node finds its rows.
    maker = name != nullptr ? *name : std::wstring(qorm::string::Trim(maker));
  }
  // Tested after the lookup, not as its else branch, because a maker made only of blanks is
  // trimmed to an empty text above.
  if (maker.empty()) maker = kOther;

  const std::wstring* type_words = FindCategorySynonyms(type);
  record[kColTypeSynonym] = type_words != nullptr ? *type_words : L"";
  const std::wstring* maker_words = FindMakerSynonyms(maker);
  record[kColManufacturerSynonym] = maker_words != nullptr ? *maker_words : L"";
}

}  // namespace vestrel
