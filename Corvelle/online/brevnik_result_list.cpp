/*
 * Prepares found tool records for display: list cells, sort order, server ordering, property rows
 * and the product link. A column id ties these together, since it is the position in the column
 * table and the case in ValueOf, from which both cell text and comparison start. Cells replace two
 * numeric codes with words and round reals, while sorting works on the unrounded values. The
 * property rows format the record directly, and the product link falls back to the maker's page
 * through the conversion to a library tool.
 */
#include "Corvelle/online/brevnik_result_list.h"

#include <cmath>

#include "Corvelle/online/brevnik_codes.h"
#include "Corvelle/online/brevnik_find_condition.h"
#include "libQorm/cnc/names.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/platform/process.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/number.h"

namespace BrevnikLib {
namespace {

enum class Kind { kReal, kInt, kText };

// kind tells which one of the three value fields is meaningful; the others keep neutral values.
struct ColumnValue {
  Kind kind;
  double real = 0.0;
  int number = 0;
  std::wstring text;
};

ColumnValue Real(double x) { return {Kind::kReal, x, 0, {}}; }
ColumnValue Int(int n) { return {Kind::kInt, 0.0, n, {}}; }
ColumnValue Text(std::wstring s) { return {Kind::kText, 0.0, 0, std::move(s)}; }

// The value of column `id` that both the cell text and the sorting use.
ColumnValue ValueOf(const ToolRecord& r, int id) {
  // Columns 5, 6, 7 and 12 yield the display text of their code, so they sort by that text.
  // Columns 13 and 27 stay numbers here to sort by value, and ResultCellText supplies their words.
  // An unknown id yields an empty text, which makes its cell empty and any two records equal.
  switch (id) {
    case 0: return Real(r.DIA);
    case 1: return Real(r.CRAD);
    case 2: return Real(r.FLUTE_LENGTH);
    case 3: return Real(r.LENGTH);
    case 4: return Int(r.FLUTE);
    case 5: return Text(GetBrevnikToolTypeText(r.TYPE, 0));
    case 6: return Text(GetBrevnikMaterialText(r.MATERIAL, 0));
    case 7: return Text(GetBrevnikMakerName(r.MANUFACTURER));
    case 8: return Text(r.NAME);
    case 9: return Text(r.SERIES);
    case 10: return Text(r.MODEL);
    case 11: return Text(r.CODE);
    case 12: return Text(GetBrevnikStructureText(r.STRUCTURE, 0));
    case 13: return Int(r.COATING);
    case 14: return Text(r.COATING_NAME);
    case 15: return Real(r.TAPER_ANGLE);
    case 16: return Real(r.TWIST_ANGLE);
    case 17: return Real(r.RAMPING_ANGLE);
    case 18: return Real(r.HELICAL_RAD);
    case 19: return Real(r.SHOLDER_LENGTH);
    case 20: return Real(r.NECK_DIA);
    case 21: return Real(r.NECK_TAPERANGLE);
    case 22: return Real(r.NECK_LENGTH);
    case 23: return Real(r.NECK_RAD);
    case 24: return Real(r.NECK_ANGLE);
    case 25: return Real(r.SHANK_DIA);
    case 26: return Real(r.SHANK_TAPERANGLE);
    case 27: return Int(r.STATUS);
    case 28: return Text(r.COMMENT);
    default: return Text({});
  }
}

std::u16string ToUtf16(const std::wstring& text) {
  std::u16string out;
  out.reserve(text.size());
  for (wchar_t ch : text) {
    const auto c = static_cast<char32_t>(ch);
    // Where wchar_t has 32 bits, a character beyond the BMP is split into a surrogate pair:
    // U+1F600 less 0x10000 is 0xF600, giving 0xD83D and 0xDE00. Where it has 16 bits, the units
    // are already UTF-16 and this branch is not taken.
    if (c > 0xFFFF) {
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

// Texts compare by UTF-16 code units, so characters beyond the BMP (surrogate pairs) sort
// before U+E000 ... U+FFFF.
int CompareUtf16(const std::wstring& a, const std::wstring& b) {
  const int c = ToUtf16(a).compare(ToUtf16(b));
  // compare may return any negative or positive number; reducing it to -1, 0 or 1 lets the caller
  // negate it without overflow.
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::wstring Short3(double x) { return qorm::string::DoubleToShortText(3, x); }

}  // namespace

const std::vector<ResultColumn>& ResultColumns() {
  // Each id must equal its position, because ResultOrdering uses the id as an index. A new column
  // also needs a case in ValueOf and a higher kResultColumns. The first ten columns are the ones
  // shown at first.
  static const std::vector<ResultColumn> kColumns = {
      {0, L"工具径", true, 60, true, "DIA"},
      {1, L"コーナーR", true, 70, true, "CRAD"},
      {2, L"刃長", true, 50, true, "FLUTE_LENGTH"},
      {3, L"全長", true, 50, true, "LENGTH"},
      {4, L"刃数", true, 50, true, "FLUTE"},
      {5, L"種別", false, 120, true, "TYPE"},
      {6, L"材質", false, 70, true, "MATERIAL"},
      {7, L"メーカー", false, 90, true, "MANUFACTURER"},
      {8, L"名称", false, 120, true, "NAME"},
      {9, L"シリーズ名", false, 120, true, "SERIES"},
      {10, L"メーカー型番", false, 100, false, "MODEL"},
      {11, L"コード番号", false, 100, false, "CODE"},
      {12, L"構造", false, 70, false, "STRUCTURE"},
      {13, L"コーティング", false, 50, false, "COATING"},
      {14, L"コーティング名", false, 80, false, "COATING_NAME"},
      {15, L"テーパー角", true, 70, false, "TAPER_ANGLE"},
      {16, L"ねじれ角", true, 70, false, "TWIST_ANGLE"},
      {17, L"ランピング角", true, 70, false, "RAMPING_ANGLE"},
      {18, L"ヘリカル半径", true, 70, false, "HELICAL_RAD"},
      {19, L"首下長", true, 70, false, "SHOLDER_LENGTH"},
      {20, L"首径", true, 70, false, "NECK_DIA"},
      {21, L"首テーパー角", true, 70, false, "NECK_TAPERANGLE"},
      {22, L"首接続長", true, 70, false, "NECK_LENGTH"},
      {23, L"首部R", true, 70, false, "NECK_RAD"},
      {24, L"首角度", true, 70, false, "NECK_ANGLE"},
      {25, L"シャンク径", true, 70, false, "SHANK_DIA"},
      {26, L"シャンクテーパー角", true, 70, false, "SHANK_TAPERANGLE"},
      {27, L"ステータス", false, 70, false, "STATUS"},
      {28, L"コメント", false, 200, false, "COMMENT"},
  };
  return kColumns;
}

std::wstring ResultCellText(const ToolRecord& record, int id) {
  // These two columns are handled before ValueOf, which would give them as bare numbers.
  if (id == 13) return record.COATING == 1 ? L"有り" : L"無し";
  if (id == 27) return GetBrevnikStatusText(record.STATUS, 0);
  const ColumnValue v = ValueOf(record, id);
  switch (v.kind) {
    // Rounding affects the text only: 1.231 and 1.234 both show as 1.23 but still sort apart.
    case Kind::kReal: return qorm::string::DoubleToShortText(2, v.real);
    case Kind::kInt: return std::to_wstring(v.number);
    case Kind::kText: return v.text;
  }
  return {};
}

int CompareResultRecords(const ToolRecord& a, const ToolRecord& b, int id, bool ascending) {
  const ColumnValue va = ValueOf(a, id);
  const ColumnValue vb = ValueOf(b, id);
  int result = 0;
  // Both values come from the same id and so have the same kind; checking one is enough.
  switch (va.kind) {
    case Kind::kReal:
      // Reals closer than 1e-6 leave the result at 0, so 6.0 and 6.0000005 count as equal.
      if (std::fabs(va.real - vb.real) >= 1e-6) result = va.real < vb.real ? -1 : 1;
      break;
    case Kind::kInt:
      result = va.number < vb.number ? -1 : (va.number > vb.number ? 1 : 0);
      break;
    case Kind::kText:
      result = CompareUtf16(va.text, vb.text);
      break;
  }
  return ascending ? result : -result;
}

std::vector<std::string> ResultOrdering(const std::vector<int>& shown_ids) {
  std::vector<std::string> columns;
  for (int id : shown_ids) {
    // The range check protects the table index. Order and repeats of the given ids carry over: 3,
    // 40, 0 gives LENGTH, DIA.
    if (id >= 0 && id < kResultColumns) columns.push_back(ResultColumns()[id].server_column);
  }
  return columns;
}

std::vector<PropertyGroup> ToolPropertyGroups(const ToolRecord* record) {
  const ToolRecord empty;
  // A null record is replaced by a default one, so the row expressions below can read r without a
  // check of their own.
  const ToolRecord& r = record ? *record : empty;
  // Blanks the texts formatted from the default record, such as its zero dimensions. The groups
  // and row names remain, so the property list keeps its layout when no tool is given.
  auto value = [record](std::wstring text) { return record ? text : std::wstring(); };
  std::wstring coating = r.COATING != 0 ? L"有り (" + r.COATING_NAME + L")" : L"無し";
  std::vector<PropertyGroup> groups(2);
  groups[0].name = L"基本情報";
  groups[0].rows = {
      {L"メーカー", value(GetBrevnikMakerName(r.MANUFACTURER))},
      {L"種別", value(GetBrevnikToolTypeText(r.TYPE, 0))},
      {L"シリーズ名", value(r.SERIES)},
      {L"名称", value(r.NAME)},
      {L"メーカー型番", value(r.MODEL)},
      {L"コード番号", value(r.CODE)},
      {L"構造", value(GetBrevnikStructureText(r.STRUCTURE, 0))},
      {L"材質", value(GetBrevnikMaterialText(r.MATERIAL, 0))},
      {L"コーティング", value(coating)},
      {L"ステータス", value(GetBrevnikStatusText(r.STATUS, 0))},
  };
  groups[1].name = L"パラメータ";
  groups[1].rows = {
      {L"工具径", value(Short3(r.DIA))},
      {L"コーナーR", value(Short3(r.CRAD))},
      {L"テーパー角", value(Short3(r.TAPER_ANGLE))},
      {L"刃数", value(std::to_wstring(r.FLUTE))},
      {L"刃長", value(Short3(r.FLUTE_LENGTH))},
      {L"首下長", value(Short3(r.SHOLDER_LENGTH))},
      {L"首径", value(Short3(r.NECK_DIA))},
      {L"首テーパー角", value(Short3(r.NECK_TAPERANGLE))},
      {L"首接続長", value(Short3(r.NECK_LENGTH))},
      {L"首角度", value(Short3(r.NECK_ANGLE))},
      {L"首部R", value(Short3(r.NECK_RAD))},
      {L"ねじれ角", value(Short3(r.TWIST_ANGLE))},
      {L"シャンクテーパー角", value(Short3(r.SHANK_TAPERANGLE))},
      {L"シャンク径", value(Short3(r.SHANK_DIA))},
      {L"全長", value(Short3(r.LENGTH))},
  };
  return groups;
}

namespace {

// The maker's page is looked up by the library's maker code, not the server's. Running the full
// conversion takes that code from ConvertToTool, so no second translation table is needed here.
int LibraryMaker(const ToolRecord& record) {
  qorm::cnc::Tool tool;
  ConvertToTool(record, tool);
  return tool.MAKER;
}

ProductLink LinkOfText(std::wstring text) {
  ProductLink link;
  // The test has to come before the move below, which leaves text unspecified.
  link.is_link = !text.empty() && qorm::platform::IsWebLink(qorm::string::WideToUtf8(text));
  link.text = std::move(text);
  return link;
}

}  // namespace

ProductLink ProductLinkOf(const ToolRecord& record) {
  // A nonempty URL always wins, even when it is not a web address; it then shows as plain text and
  // the maker's page is not tried.
  if (!record.URL.empty()) return LinkOfText(record.URL);
  return LinkOfText(qorm::cnc::GetMakerWebPage(LibraryMaker(record)));
}

ProductLink ProductLinkOf(const ToolRecord& record, std::string_view maker_pages) {
  if (!record.URL.empty()) return LinkOfText(record.URL);
  return LinkOfText(qorm::cnc::GetMakerWebPage(LibraryMaker(record), maker_pages));
}

}  // namespace BrevnikLib
