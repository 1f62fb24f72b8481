/*
 * Defines the columns of the tool, holder and assembly lists as constant tables, in which each
 * entry joins a header and its layout with a function that writes the cell and one that compares
 * two records. Templates generate most of these functions from a member pointer, and wrappers
 * apply the tool versions to the tool inside an assembly. Callers get spans over the tables and
 * can show or sort a column without knowing the member behind it. Comparisons return -1, 0 or 1
 * and work on the records, not on the finished cell texts.
 */
#include "Corvelle/store/browse_columns.h"

#include <cmath>

#include "libQorm/cnc/names.h"
#include "libQorm/string/number.h"

namespace qorm::cnc::browser {
namespace {

// Compares instead of subtracting, since the difference of two distant 32-bit integers could
// overflow.
int Sign(auto a, auto b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// A maker or material code of 0 shows nothing in the list.
std::wstring CodeText(int code, std::wstring (*name)(int)) {
  return code == 0 ? std::wstring() : name(code);
}

// Cells of a record's own members.
template <class R, double R::*M>
std::wstring RealText(const R& r) {
  return string::DoubleToShortText(3, r.*M);
}
template <class R, double R::*M>
int RealCompare(const R& a, const R& b) {
  return CompareReal(a.*M, b.*M);
}
template <class R, std::int32_t R::*M>
std::wstring IntText(const R& r) {
  return std::to_wstring(r.*M);
}
// Serves the code columns too: their cells show names, but the rows are ordered by the number.
template <class R, std::int32_t R::*M>
int IntCompare(const R& a, const R& b) {
  return Sign(a.*M, b.*M);
}
template <class R, std::wstring R::*M>
std::wstring Text(const R& r) {
  return r.*M;
}
template <class R, std::wstring R::*M>
int TextCompare(const R& a, const R& b) {
  return CompareUtf16(a.*M, b.*M);
}

// The member is a template argument, so RealText<R, M> and RealCompare<R, M> are plain functions
// whose addresses fit a constexpr table. Passing M once also keeps a column from showing one
// member and sorting by another.
template <class R, double R::*M>
constexpr ListColumn<R> Real(const wchar_t* header, int width, bool shown) {
  return {header, Align::kRight, width, shown, SortKind::kReal, RealText<R, M>, RealCompare<R, M>};
}
template <class R, std::int32_t R::*M>
constexpr ListColumn<R> Int(const wchar_t* header, int width) {
  return {header, Align::kRight, width, true, SortKind::kInteger, IntText<R, M>, IntCompare<R, M>};
}
template <class R, std::wstring R::*M>
constexpr ListColumn<R> TextColumn(const wchar_t* header, int width, bool shown) {
  return {header, Align::kLeft, width, shown, SortKind::kText, Text<R, M>, TextCompare<R, M>};
}

// Cells of an assembly's embedded tool.
template <auto Cell>
auto OfTool(const Assembly& a) {
  return Cell(a.tool);
}
// `Compare` is itself a function given as a template argument, so the assembly list orders tools
// by the same rule as the tool list.
template <auto Compare>
int OfTools(const Assembly& a, const Assembly& b) {
  return Compare(a.tool, b.tool);
}
// Lifts a tool member in two steps: RealText<Tool, M> writes the cell for a tool, and OfTool makes
// of it a function that takes an assembly.
template <double Tool::*M>
constexpr ListColumn<Assembly> ToolReal(const wchar_t* header, int width, bool shown) {
  return {header,
          Align::kRight,
          width,
          shown,
          SortKind::kReal,
          OfTool<RealText<Tool, M>>,
          OfTools<RealCompare<Tool, M>>};
}
template <std::wstring Tool::*M>
constexpr ListColumn<Assembly> ToolText(const wchar_t* header, int width, bool shown) {
  return {header,
          Align::kLeft,
          width,
          shown,
          SortKind::kText,
          OfTool<Text<Tool, M>>,
          OfTools<TextCompare<Tool, M>>};
}

std::wstring ToolTypeText(const Tool& t) {
  return GetToolTypeName(t.TYPE);
}
// Orders by the name the list shows, not by the type number, so types of the same name compare
// equal.
int ToolTypeCompare(const Tool& a, const Tool& b) {
  return CompareUtf16(GetToolTypeName(a.TYPE), GetToolTypeName(b.TYPE));
}
// Only the cell uses the name. The column sorts with IntCompare on MATERIAL, so its order need not
// be alphabetical, and records with code 0 still sort by that 0 behind their blank cell.
std::wstring MaterialText(const Tool& t) {
  return CodeText(t.MATERIAL, GetMaterialName);
}
std::wstring MakerText(const Tool& t) {
  return CodeText(t.MAKER, GetMakerName);
}

// Written out by hand are the entries whose cell is not the plain member: the type, and the
// material and maker codes. ToolListColumns hands out this very array, so the order here is the
// order the caller sees.
constexpr ListColumn<Tool> kToolColumns[] = {
    {L"種別", Align::kLeft, 120, true, SortKind::kTypeName, ToolTypeText, ToolTypeCompare},
    TextColumn<Tool, &Tool::NAME>(L"名称", 100, true),
    Real<Tool, &Tool::DIA>(L"工具径", 50, true),
    Real<Tool, &Tool::CRAD>(L"コーナーR", 60, true),
    Real<Tool, &Tool::FLUTELENGTH>(L"刃長", 50, true),
    Real<Tool, &Tool::LENGTH>(L"全長", 50, true),
    Int<Tool, &Tool::FLUTE>(L"刃数", 50),
    {L"材質", Align::kLeft, 70, true, SortKind::kCode, MaterialText,
     IntCompare<Tool, &Tool::MATERIAL>},
    {L"メーカー", Align::kLeft, 90, true, SortKind::kCode, MakerText,
     IntCompare<Tool, &Tool::MAKER>},
    TextColumn<Tool, &Tool::COMMENT>(L"備考", 100, true),
    TextColumn<Tool, &Tool::MAKERCOMMENT>(L"メーカー説明", 100, false),
    Real<Tool, &Tool::DIA2>(L"工具径2", 50, false),
    Real<Tool, &Tool::FLUTEANGLE>(L"刃先角", 50, false),
    Real<Tool, &Tool::TAPERANGLE>(L"テーパー角", 70, false),
    Real<Tool, &Tool::SHOLDERLENGTH>(L"首下長", 50, false),
    Real<Tool, &Tool::NECKDIA>(L"首径", 50, false),
    Real<Tool, &Tool::NECKTAPERANGLE>(L"首テーパー角", 70, false),
    Real<Tool, &Tool::NECKLENGTH>(L"首接続長", 50, false),
    Real<Tool, &Tool::NECKRAD>(L"首部R", 50, false),
    Real<Tool, &Tool::NECKANGLE>(L"首角度", 50, false),
    Real<Tool, &Tool::SHANKTAPERANGLE>(L"シャンクテーパー角", 70, false),
    Real<Tool, &Tool::SHANKDIA>(L"シャンク径", 70, false),
    TextColumn<Tool, &Tool::SERIES>(L"シリーズ名", 100, false),
    TextColumn<Tool, &Tool::CODE>(L"メーカー型番", 80, false),
    TextColumn<Tool, &Tool::COATING>(L"コーティング", 80, false),
};

std::wstring HolderTypeText(const Holder& h) {
  return GetHolderTypeName(h.TYPE);
}
int HolderTypeCompare(const Holder& a, const Holder& b) {
  return CompareUtf16(GetHolderTypeName(a.TYPE), GetHolderTypeName(b.TYPE));
}
std::wstring HolderToolSideText(const Holder& h) {
  return GetHolderTypeName(h.TYPE2);
}
int HolderToolSideCompare(const Holder& a, const Holder& b) {
  return CompareUtf16(GetHolderTypeName(a.TYPE2), GetHolderTypeName(b.TYPE2));
}
std::wstring HolderHeightText(const Holder& h) {
  return string::DoubleToShortText(3, h.GetHeight());
}
// The height comes from a method, which the member-pointer templates cannot take, so the cell and
// the comparison are written by hand and both have to call GetHeight.
int HolderHeightCompare(const Holder& a, const Holder& b) {
  return CompareReal(a.GetHeight(), b.GetHeight());
}
std::wstring HolderMakerText(const Holder& h) {
  return CodeText(h.MAKER, GetMakerName);
}

constexpr ListColumn<Holder> kHolderColumns[] = {
    {L"種別", Align::kLeft, 120, true, SortKind::kTypeName, HolderTypeText, HolderTypeCompare},
    TextColumn<Holder, &Holder::NAME>(L"名称", 100, true),
    {L"工具側", Align::kLeft, 100, true, SortKind::kTypeName, HolderToolSideText,
     HolderToolSideCompare},
    {L"高さ", Align::kRight, 60, true, SortKind::kReal, HolderHeightText, HolderHeightCompare},
    {L"メーカー", Align::kLeft, 100, true, SortKind::kCode, HolderMakerText,
     IntCompare<Holder, &Holder::MAKER>},
    TextColumn<Holder, &Holder::COMMENT>(L"備考", 100, true),
};

// Tool and Assembly both have NAME and COMMENT; the columns here take the assembly's own. Entries
// made with TextColumn, Int and Real read the assembly itself, while ToolReal, ToolText and the
// OfTool wrappers read its embedded tool.
constexpr ListColumn<Assembly> kAssemblyColumns[] = {
    {L"種別", Align::kLeft, 120, true, SortKind::kTypeName, OfTool<ToolTypeText>,
     OfTools<ToolTypeCompare>},
    TextColumn<Assembly, &Assembly::NAME>(L"アセンブリ名", 100, true),
    ToolReal<&Tool::DIA>(L"工具径", 60, true),
    ToolReal<&Tool::CRAD>(L"コーナーR", 60, true),
    ToolReal<&Tool::FLUTELENGTH>(L"刃長", 60, true),
    ToolReal<&Tool::LENGTH>(L"全長", 50, true),
    {L"刃数", Align::kRight, 50, true, SortKind::kInteger, OfTool<IntText<Tool, &Tool::FLUTE>>,
     OfTools<IntCompare<Tool, &Tool::FLUTE>>},
    {L"材質", Align::kRight, 70, true, SortKind::kCode, OfTool<MaterialText>,
     OfTools<IntCompare<Tool, &Tool::MATERIAL>>},
    Int<Assembly, &Assembly::TN>(L"T", 30),
    Int<Assembly, &Assembly::TD>(L"D", 30),
    Int<Assembly, &Assembly::TH>(L"H", 30),
    Real<Assembly, &Assembly::PROJECTION>(L"突出し長", 60, true),
    {L"工具メーカー", Align::kLeft, 100, true, SortKind::kCode, OfTool<MakerText>,
     OfTools<IntCompare<Tool, &Tool::MAKER>>},
    TextColumn<Assembly, &Assembly::COMMENT>(L"備考", 100, true),
    ToolText<&Tool::MAKERCOMMENT>(L"メーカー説明", 100, false),
    ToolReal<&Tool::DIA2>(L"工具径2", 50, false),
    ToolReal<&Tool::FLUTEANGLE>(L"刃先角", 50, false),
    ToolReal<&Tool::TAPERANGLE>(L"テーパー角", 70, false),
    ToolReal<&Tool::SHOLDERLENGTH>(L"首下長", 50, false),
    ToolReal<&Tool::NECKDIA>(L"首径", 50, false),
    ToolReal<&Tool::NECKTAPERANGLE>(L"首テーパー角", 70, false),
    ToolReal<&Tool::NECKLENGTH>(L"首接続長", 50, false),
    ToolReal<&Tool::NECKRAD>(L"首部R", 50, false),
    ToolReal<&Tool::NECKANGLE>(L"首角度", 50, false),
    ToolReal<&Tool::SHANKTAPERANGLE>(L"シャンクテーパー角", 70, false),
    ToolReal<&Tool::SHANKDIA>(L"シャンク径", 70, false),
    ToolText<&Tool::SERIES>(L"シリーズ名", 100, false),
    ToolText<&Tool::CODE>(L"メーカー型番", 80, false),
    ToolText<&Tool::COATING>(L"コーティング", 80, false),
};

// The next UTF-16 code unit of a wide text walked with `i` (index) and `low` (a pending low
// surrogate, 0 for none).
char16_t NextUnit(std::wstring_view text, size_t& i, char16_t& low) {
  // Delivers the second half of a pair and only now moves the index on. Until then `i` stays on
  // the character, so the caller's `i < size` test cannot end the walk between the halves.
  if (low != 0) {
    const char16_t unit = low;
    low = 0;
    ++i;
    return unit;
  }
  const auto c = static_cast<std::uint32_t>(text[i]);
  // One unit is enough below 0x10000. A value above 0x10FFFF is no Unicode character and becomes
  // the replacement character U+FFFD.
  if (c < 0x10000 || c > 0x10FFFF) {
    ++i;
    return static_cast<char16_t>(c < 0x10000 ? c : 0xFFFD);
  }
  // U+1F600 gives v = 0xF600, so the low half is 0xDC00 + 0x200 = 0xDE00 and the high half 0xD800
  // + 0x3D = 0xD83D. A low half is at least 0xDC00, which leaves 0 free to mean none pending.
  const std::uint32_t v = c - 0x10000;
  low = static_cast<char16_t>(0xDC00 + (v & 0x3FF));
  return static_cast<char16_t>(0xD800 + (v >> 10));
}

}  // namespace

// The span views a constant with static lifetime, so it stays valid for the whole run.
std::span<const ListColumn<Tool>> ToolListColumns() {
  return kToolColumns;
}
std::span<const ListColumn<Holder>> HolderListColumns() {
  return kHolderColumns;
}
std::span<const ListColumn<Assembly>> AssemblyListColumns() {
  return kAssemblyColumns;
}

// Orders by UTF-16 code units even where wchar_t has 32 bits. This differs from code point order:
// U+1F600 starts with 0xD83D and so sorts before U+FF21, although its code point is larger.
int CompareUtf16(std::wstring_view a, std::wstring_view b) {
  size_t i = 0, j = 0;
  char16_t lowA = 0, lowB = 0;
  while (i < a.size() && j < b.size()) {
    const char16_t ua = NextUnit(a, i, lowA);
    const char16_t ub = NextUnit(b, j, lowB);
    if (ua != ub) return ua < ub ? -1 : 1;
  }
  // Reached when all units compared were equal. The text with units left is the greater one: "AB"
  // against "ABC" gives -1, and two texts that end together give 0.
  const bool moreA = i < a.size(), moreB = j < b.size();
  return moreA == moreB ? 0 : (moreA ? 1 : -1);
}

// Differences below 1e-6 count as equal, so rounding noise does not separate rows: 10 and
// 10.0000004 give 0, while 10 and 10.001 give -1.
int CompareReal(double a, double b) {
  if (std::fabs(a - b) < 1e-6) return 0;
  return a < b ? -1 : 1;
}

}  // namespace qorm::cnc::browser
