/*
 * Translates numeric codes into display texts through constant tables and one shared search. Each
 * public function passes its own table to Lookup, which scans the rows in order and falls back to
 * the last one. That row therefore has to stay last when codes are added.
 */
#include "Corvelle/online/brevnik_codes.h"

#include <span>

namespace BrevnikLib {

namespace {

// One table row; english may be null in a table that is read only with language 0.
struct CodeText {
  int code;
  const wchar_t* japanese;
  const wchar_t* english;
};

// The row of `code`, or the table's last row (its text for every other code).
std::wstring Lookup(std::span<const CodeText> table, int code, int language) {
  // Starting on the fallback row means a search without a hit needs no further step. The table
  // must have at least one row, for back() here and for size() - 1 below.
  const CodeText* row = &table.back();
  // The last row is left out of the scan, so its code 0 never matches: in kStructures code 0 finds
  // the first row, ソリッド型, while code 7 ends on the last.
  for (const CodeText& entry : table.first(table.size() - 1)) {
    if (entry.code == code) {
      row = &entry;
      break;
    }
  }
  // The chosen pointer is turned into a std::wstring, so it must not be null.
  return language == 0 ? row->japanese : row->english;
}

constexpr CodeText kMaterials[] = {
    {0, L"不明", L"Unknown"},
    {1, L"超硬", L"Carbide"},
    {2, L"ハイス", L"HSS"},
    {3, L"焼結ダイア", L"SDT"},
    {4, L"CBN", L"CBN"},
    {5, L"タングステン", L"TUNGSTEN"},
    {6, L"セラミック", L"CERAMIC"},
    {99, L"その他", L"Other"},
    {0, L"Unknown Material Type", L"Unknown Material Type"},
};

// Code 0 has no row of its own among the scanned ones, so it gets the fallback text 不明 like any
// other unlisted code.
constexpr CodeText kStatuses[] = {
    {1, L"通常", L"Normal"},
    {2, L"生産中止/販売終了", L"End of sale"},
    {3, L"在庫のみ", L"Stock only"},
    {4, L"受注生産", L"BTO"},
    {5, L"型番変更あり", L"Changed"},
    {100, L"無効データ", L"Invalid"},
    {101, L"仮登録", L"Temporary"},
    {900, L"工具情報に異常あり", L"Parameter Error"},
    {901, L"工具情報に警告あり", L"Parameter Warning"},
    {902, L"工具情報に注意あり", L"Parameter Caution"},
    {0, L"不明", L"Unknown ToolStatus"},
};

constexpr CodeText kStructures[] = {
    {0, L"ソリッド型", L"Solid"},
    {1, L"ヘッド交換型", L"Head Exchange"},
    {2, L"チップ交換型", L"Tip Exchange"},
    {3, L"ヘッド/チップ交換型", L"Head and Tip Exchange"},
    {0, L"Unknown Structure Type", L"Unknown Structure Type"},
};

constexpr CodeText kToolTypes[] = {
    {0, L"不明", L"Unknown"},
    {100, L"スクエアエンドミル", L"Square Endmill"},
    {101, L"ロングネックスクエア", L"Longneck Square"},
    {102, L"ラフィングスクエア", L"Roughing Square"},
    {103, L"スロッチングスクエア", L"Slotting Square"},
    {104, L"NC用スクエア", L"NC Square"},
    {200, L"ボールエンドミル", L"Ball Endmill"},
    {201, L"ロングネックボール", L"Longneck Ball"},
    {202, L"ラフィングボール", L"Roughing Ball"},
    {203, L"スロッチングボール", L"Slotting Ball"},
    {204, L"ロングネックロリポップ", L"Longneck Lolipop"},
    {300, L"ラジアスエンドミル", L"Radius Endmill"},
    {301, L"ロングネックラジアス", L"Longneck Radius"},
    {302, L"ラフィングラジアス", L"Roughing Radius"},
    {400, L"テーパーエンドミル", L"Taper Endmill"},
    {401, L"テーパースクエア", L"Taper Square"},
    {402, L"テーパーボール", L"Taper Ball"},
    {403, L"テーパーラジアス", L"Taper Radius"},
    {999, L"定形外", L"Nonstandard"},
    {0, L"Unknown Tool Type", L"Unknown Tool Type"},
};

// The null English texts are never read, because GetBrevnikMakerName always passes language 0. An
// English lookup would need this column filled first.
constexpr CodeText kMakers[] = {
    {1, L"オーエスジー", nullptr},
    {2, L"MOLDINO", nullptr},
    {3, L"三菱マテリアル", nullptr},
    {4, L"ユニオンツール", nullptr},
    {5, L"不二越", nullptr},
    {6, L"日進工具", nullptr},
    {7, L"ジーベック", nullptr},
    {8, L"TOWA", nullptr},
    {98, L"サンプル", nullptr},
    {99, L"その他", nullptr},
    {0, L"不明", nullptr},
};

}  // namespace

std::wstring GetBrevnikMaterialText(int code, int language) {
  return Lookup(kMaterials, code, language);
}

std::wstring GetBrevnikStatusText(int code, int language) {
  return Lookup(kStatuses, code, language);
}

std::wstring GetBrevnikStructureText(int code, int language) {
  return Lookup(kStructures, code, language);
}

std::wstring GetBrevnikToolTypeText(int code, int language) {
  return Lookup(kToolTypes, code, language);
}

std::wstring GetBrevnikMakerName(int code) { return Lookup(kMakers, code, 0); }

}  // namespace BrevnikLib
