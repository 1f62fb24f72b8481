/*
 * Formats a record into groups of caption and value texts for read-only display. ToolProperties
 * and AssemblyProperties share the helpers for the general dimension rows, the maker group and the
 * extension group, while HolderProperties builds its own groups. The rows own their strings, so
 * they stay valid after the record is gone. The Blank functions supply records that the same three
 * functions can format when nothing is selected.
 */
#include "Corvelle/store/property_rows.h"

#include "Corvelle/store/browse_tree.h"
#include "libQorm/cnc/names.h"
#include "libQorm/string/number.h"

namespace qorm::cnc::browser {
namespace {

std::wstring Real(double value) {
  return string::DoubleToShortText(3, value);
}

std::wstring Tdh(int tn, int td, int th) {
  return std::to_wstring(tn) + L"/" + std::to_wstring(td) + L"/" + std::to_wstring(th);
}

// The dimension rows of a milling, drilling or other general tool; `tdh` heads them.
void AddGeneralRows(std::vector<PropertyRow>& rows, const Tool& t, std::wstring tdh) {
  // The text comes from the caller because an assembly shows its own TN, TD and TH, not those of
  // its embedded tool.
  rows.push_back({L"T/D/H", std::move(tdh), {}});
  rows.push_back({L"工具径", Real(t.DIA), {}});
  rows.push_back({L"工具径2", Real(t.DIA2), {}});
  rows.push_back({L"コーナーR", Real(t.CRAD), {}});
  // Only type 105 gets this row, so the positions of the rows after it depend on the type and a
  // fixed index does not find them.
  if (t.TYPE == 105) rows.push_back({L"刃先角", Real(t.FLUTEANGLE), {}});
  rows.push_back({L"テーパ角", Real(t.TAPERANGLE), {}});
  rows.push_back({L"刃数", std::to_wstring(t.FLUTE), {}});
  rows.push_back({L"刃長", Real(t.FLUTELENGTH), {}});
  rows.push_back({L"首下長", Real(t.SHOLDERLENGTH), {}});
  rows.push_back({L"首径", Real(t.NECKDIA), {}});
  rows.push_back({L"首テーパ角", Real(t.NECKTAPERANGLE), {}});
  rows.push_back({L"首接続長", Real(t.NECKLENGTH), {}});
  rows.push_back({L"首角度", Real(t.NECKANGLE), {}});
  rows.push_back({L"首部R", Real(t.NECKRAD), {}});
  rows.push_back({L"シャンクテーパ角", Real(t.SHANKTAPERANGLE), {}});
  rows.push_back({L"シャンク径", Real(t.SHANKDIA), {}});
  rows.push_back({L"全長", Real(t.LENGTH), {}});
}

PropertyGroup ToolMakerGroup(const wchar_t* caption, const Tool& t) {
  return {caption,
          {{L"メーカー", GetMakerName(t.MAKER), {}},
           {L"メーカー名(任意)", t.MAKERNAME, {}},
           {L"シリーズ名", t.SERIES, {}},
           {L"メーカー型番", t.MODEL, {}},
           {L"コード番号", t.CODE, {}},
           {L"コーティング", t.COATING, {}},
           {L"材質", GetMaterialName(t.MATERIAL), {}},
           {L"メーカー説明", t.MAKERCOMMENT, {}}}};
}

PropertyGroup ExtensionGroup(const Tool& t) {
  return {L"拡張パラメータ", {{L"取付方向", AttachDirText(t.GetAttachDir()), {}}}};
}

}  // namespace

std::vector<PropertyGroup> ToolProperties(const Tool& t) {
  std::vector<PropertyGroup> groups;
  groups.push_back({L"基本情報",
                    {{L"種別", GetToolTypeName(t.TYPE), {}},
                     {L"識別ID", t.ID, {}},
                     {L"名称", t.NAME, {}},
                     {L"備考", t.COMMENT, {}}}});
  PropertyGroup params{L"パラメータ", {}};
  // The same members carry different meanings by type: DIA is the wire diameter for 401, the blade
  // diameter for 501 and the nose radius for 301, and PARAM1 is a guide distance for 401 but the
  // blade thickness for 501. Check this switch before changing what a member holds.
  switch (t.TYPE) {
    case 401:
      params.rows = {{L"ワイヤー径", Real(t.DIA), {}},
                     {L"上下ガイド距離", Real(t.LENGTH), {}},
                     {L"下ガイド距離", Real(t.PARAM1), {}}};
      break;
    case 501:
      params.rows = {{L"鋸刃直径", Real(t.DIA), {}}, {L"鋸刃厚", Real(t.PARAM1), {}}};
      break;
    case 301:
      params.rows = {{L"形状", t.GetInsertShapeName(), {}},
                     {L"刃先位置", std::to_wstring(t.GetTypeGroup()), {}},
                     {L"ノーズR", Real(t.DIA), {}},
                     {L"刃長", Real(t.FLUTELENGTH), {}},
                     {L"刃先角", Real(t.FLUTEANGLE), {}},
                     {L"すくい角", Real(t.TAPERANGLE), {}}};
      break;
    // This type has no rows, yet the empty group is still pushed below, so the order of the groups
    // is the same for each type.
    case 999:
      break;
    default:
      AddGeneralRows(params.rows, t, Tdh(t.TN, t.TD, t.TH));
      break;
  }
  groups.push_back(std::move(params));
  groups.push_back(ToolMakerGroup(L"メーカー情報", t));
  groups.push_back(ExtensionGroup(t));
  return groups;
}

std::vector<PropertyGroup> HolderProperties(const Holder& h) {
  return {{L"基本情報", {{L"識別ID", h.ID, {}}, {L"名称", h.NAME, {}}, {L"備考", h.COMMENT, {}}}},
          {L"パラメータ",
           {{L"段数", std::to_wstring(h.SEGMENTS.size()), {}}, {L"高さ", Real(h.GetHeight()), {}}}},
          {L"メーカー情報",
           {{L"メーカー", GetMakerName(h.MAKER), {}},
            {L"メーカー名(任意)", h.MAKERNAME, {}},
            {L"シリーズ名", h.SERIES, {}},
            {L"メーカー型番", h.MODEL, {}},
            {L"コード番号", h.CODE, {}},
            {L"メーカー説明", h.MAKERCOMMENT, {}}}}};
}

std::vector<PropertyGroup> AssemblyProperties(const Assembly& a) {
  const Tool& t = a.tool;
  std::vector<PropertyGroup> groups;
  groups.push_back({L"基本情報",
                    {{L"種別", GetAssemblyTypeName(a.TYPE), {}},
                     {L"識別ID", a.ID, {}},
                     {L"アセンブリ名", a.NAME, {}},
                     {L"備考", a.COMMENT, {}}}});
  PropertyGroup params{L"パラメータ", {}};
  // The general rows are used whatever the tool's type, headed by the assembly's own numbers.
  AddGeneralRows(params.rows, t, Tdh(a.TN, a.TD, a.TH));
  params.rows.push_back({L"突出し長", Real(a.PROJECTION), {}});
  params.rows.push_back({L"工具ID", t.ID, {}});
  // One cell cannot show the stored line breaks: the ids are joined by a blank there, and the
  // stored text is offered whole.
  std::wstring ids;
  // Holders A1 and B2 give "A1 B2"; the separator goes in only once `ids` has text, so there is no
  // leading blank.
  for (const Holder& h : a.holders) {
    if (!ids.empty()) ids += L' ';
    ids += h.ID;
  }
  params.rows.push_back({L"ホルダーID", std::move(ids), a.GetHolderIdText()});
  params.rows.push_back({L"ホルダー段数", std::to_wstring(a.holders.size()), {}});
  groups.push_back(std::move(params));
  groups.push_back(ToolMakerGroup(L"工具メーカー情報", t));
  groups.push_back(ExtensionGroup(t));
  return groups;
}

// Members not set here keep the values of a default Tool, so a changed default there shows up in
// the blank display too.
Tool BlankTool() {
  Tool tool;
  tool.ID.clear();
  tool.EXTPARAM.clear();
  tool.FLUTE = 4;
  tool.FLUTEANGLE = 90.0;
  return tool;
}

Holder BlankHolder() {
  Holder holder;
  holder.ID.clear();
  return holder;
}

// The tool's id is cleared as well because AssemblyProperties shows it in a row of its own.
Assembly BlankAssembly() {
  Assembly assembly;
  assembly.ID.clear();
  assembly.tool.ID.clear();
  assembly.PROJECTION = 0.0;
  return assembly;
}

}  // namespace qorm::cnc::browser
