/*
 * Describes each record type as a table of columns and derives both the SQL text fragments and the
 * value transfer from that table. A Column pairs a name and SQL type with a getter and an optional
 * setter. ColumnDefinitions, ColumnList, Assignments and Placeholders build text from the table,
 * ValuesOf runs the getters and ReadRow the setters. They walk the columns in table order, which
 * keeps names, placeholders, bound values and read rows in step, so a row given to ReadRow must
 * hold its values in that order.
 */
#include "Corvelle/store/record_columns.h"

#include <charconv>
#include <type_traits>

#include "libQorm/string/number.h"

namespace qorm::cnc::store {
namespace {

constexpr int kRealDecimals = 6;

// The narrow form of a stored number: SQLite's text of a number is ASCII; any other
// character ends the number.
std::string NumberText(std::wstring_view text) {
  std::string narrow;
  narrow.reserve(text.size());
  for (wchar_t c : text) {
    // Stops instead of skipping, so a stray character cannot join two numbers: 12, a full-width
    // character and 3 read as 12, not 123.
    if (c <= 0 || c >= 0x80) break;
    narrow += static_cast<char>(c);
  }
  return narrow;
}

util::SqlValue RealValue(double value) {
  // With 6 decimals, 0.1234567 is stored as 0.123457.
  return string::RoundDecimals(kRealDecimals, value);
}

template <class T>
constexpr SqlType TypeOf() {
  if constexpr (std::is_same_v<T, std::wstring>) {
    return SqlType::kText;
  } else if constexpr (std::is_same_v<T, double>) {
    return SqlType::kReal;
  } else {
    // Stops the build for a member of another type, such as bool, rather than storing it silently
    // as an integer.
    static_assert(std::is_same_v<T, std::int32_t>);
    return SqlType::kInteger;
  }
}

template <class T>
util::SqlValue ValueOf(const T& value) {
  if constexpr (std::is_same_v<T, std::wstring>) {
    return value;
  } else if constexpr (std::is_same_v<T, double>) {
    return RealValue(value);
  } else {
    return static_cast<std::int64_t>(value);
  }
}

template <class T>
void Assign(T& member, std::wstring_view text) {
  if constexpr (std::is_same_v<T, std::wstring>) {
    member.assign(text);
  } else if constexpr (std::is_same_v<T, double>) {
    member = ParseReal(text);
  } else {
    member = ParseInt(text);
  }
}

// A column that stores the record member of the same name.
template <class Record, auto Member>
constexpr Column<Record> MemberColumn(const wchar_t* name) {
  using T = std::remove_cvref_t<decltype(std::declval<Record&>().*Member)>;
  // `Member` is a template argument, so the lambdas need no capture and each column gets its own
  // pair of functions.
  return {name, TypeOf<T>(), [](const Record& r) { return ValueOf(r.*Member); },
          [](Record& r, std::wstring_view text) { Assign(r.*Member, text); }};
}

// An assembly column copied from its tool's member: written, ignored on read.
template <auto Member>
constexpr Column<Assembly> ToolCopyColumn(const wchar_t* name) {
  using T = std::remove_cvref_t<decltype(std::declval<Tool&>().*Member)>;
  return {name, TypeOf<T>(), [](const Assembly& a) { return ValueOf(a.tool.*Member); }, nullptr};
}

// The member's spelling becomes the column name: DIA gives both L"DIA" and &Tool::DIA. Renaming a
// member therefore renames its column in the SQL text.
#define QORM_COLUMN(Record, member) MemberColumn<Record, &Record::member>(L## #member)
#define QORM_TOOL_COLUMN(member) QORM_COLUMN(Tool, member)
#define QORM_HOLDER_COLUMN(member) QORM_COLUMN(Holder, member)
#define QORM_ASSEMBLY_COLUMN(member) QORM_COLUMN(Assembly, member)

// ID has to stay first because ColumnDefinitions makes column 0 the primary key. Moving another
// line changes the order of the values that ReadRow expects.
constexpr Column<Tool> kToolColumns[] = {
    QORM_TOOL_COLUMN(ID),
    QORM_TOOL_COLUMN(TYPE),
    QORM_TOOL_COLUMN(MAKER),
    QORM_TOOL_COLUMN(MATERIAL),
    QORM_TOOL_COLUMN(NAME),
    QORM_TOOL_COLUMN(MAKERNAME),
    QORM_TOOL_COLUMN(MAKERCOMMENT),
    QORM_TOOL_COLUMN(SERIES),
    QORM_TOOL_COLUMN(MODEL),
    QORM_TOOL_COLUMN(CODE),
    QORM_TOOL_COLUMN(COATING),
    QORM_TOOL_COLUMN(COMMENT),
    QORM_TOOL_COLUMN(TN),
    QORM_TOOL_COLUMN(TD),
    QORM_TOOL_COLUMN(TH),
    QORM_TOOL_COLUMN(FLUTE),
    QORM_TOOL_COLUMN(LENGTH),
    QORM_TOOL_COLUMN(SHOLDERLENGTH),
    QORM_TOOL_COLUMN(FLUTELENGTH),
    QORM_TOOL_COLUMN(DIA),
    QORM_TOOL_COLUMN(DIA2),
    QORM_TOOL_COLUMN(CRAD),
    QORM_TOOL_COLUMN(FLUTEANGLE),
    QORM_TOOL_COLUMN(TAPERANGLE),
    QORM_TOOL_COLUMN(NECKDIA),
    QORM_TOOL_COLUMN(NECKLENGTH),
    QORM_TOOL_COLUMN(NECKTAPERANGLE),
    QORM_TOOL_COLUMN(NECKRAD),
    QORM_TOOL_COLUMN(NECKANGLE),
    QORM_TOOL_COLUMN(SHANKDIA),
    QORM_TOOL_COLUMN(SHANKTAPERANGLE),
    QORM_TOOL_COLUMN(PARAM1),
    QORM_TOOL_COLUMN(PARAM2),
    QORM_TOOL_COLUMN(PARAM3),
    QORM_TOOL_COLUMN(SPINDLE),
    QORM_TOOL_COLUMN(FEED),
    QORM_TOOL_COLUMN(FEEDZ),
    QORM_TOOL_COLUMN(EXTPARAM),
    QORM_TOOL_COLUMN(EXTSHANK),
};
static_assert(std::size(kToolColumns) == 39);

// SEGMENTS is not bound to its member directly: the list of segments is stored as a single text
// from GetSegmentsText and handed back to SetSegmentsText on read.
constexpr Column<Holder> kHolderColumns[] = {
    QORM_HOLDER_COLUMN(ID),
    QORM_HOLDER_COLUMN(TYPE),
    QORM_HOLDER_COLUMN(TYPE2),
    QORM_HOLDER_COLUMN(MAKER),
    QORM_HOLDER_COLUMN(NAME),
    QORM_HOLDER_COLUMN(MAKERNAME),
    QORM_HOLDER_COLUMN(MAKERCOMMENT),
    QORM_HOLDER_COLUMN(SERIES),
    QORM_HOLDER_COLUMN(MODEL),
    QORM_HOLDER_COLUMN(CODE),
    QORM_HOLDER_COLUMN(COMMENT),
    {L"SEGMENTS", SqlType::kText,
     [](const Holder& h) -> util::SqlValue { return h.GetSegmentsText(); },
     [](Holder& h, std::wstring_view text) { h.SetSegmentsText(std::wstring(text)); }},
    QORM_HOLDER_COLUMN(PARAM1),
    QORM_HOLDER_COLUMN(PARAM2),
    QORM_HOLDER_COLUMN(PARAM3),
    QORM_HOLDER_COLUMN(EXTPARAM),
    QORM_HOLDER_COLUMN(EXTSHANK),
};
static_assert(std::size(kHolderColumns) == 17);

// Only the assembly's own members have setters. The tool copies, TOOLID and HOLDERID are written
// but not read back, so ReadRow leaves `tool` and `holders` as they were. A caller that needs them
// can take the two id texts from the row at the indexes asserted below.
constexpr Column<Assembly> kAssemblyColumns[] = {
    QORM_ASSEMBLY_COLUMN(ID),
    QORM_ASSEMBLY_COLUMN(TYPE),
    ToolCopyColumn<&Tool::TYPE>(L"TOOLTYPE"),
    QORM_ASSEMBLY_COLUMN(NAME),
    ToolCopyColumn<&Tool::MAKER>(L"MAKER"),
    ToolCopyColumn<&Tool::MAKERNAME>(L"MAKERNAME"),
    ToolCopyColumn<&Tool::MATERIAL>(L"MATERIAL"),
    QORM_ASSEMBLY_COLUMN(COMMENT),
    ToolCopyColumn<&Tool::DIA>(L"DIA"),
    ToolCopyColumn<&Tool::DIA2>(L"DIA2"),
    ToolCopyColumn<&Tool::CRAD>(L"CRAD"),
    QORM_ASSEMBLY_COLUMN(TN),
    QORM_ASSEMBLY_COLUMN(TD),
    QORM_ASSEMBLY_COLUMN(TH),
    ToolCopyColumn<&Tool::FLUTE>(L"FLUTE"),
    QORM_ASSEMBLY_COLUMN(PROJECTION),
    {L"TOOLID", SqlType::kText, [](const Assembly& a) -> util::SqlValue { return a.tool.ID; },
     nullptr},
    {L"HOLDERID", SqlType::kText,
     [](const Assembly& a) -> util::SqlValue { return a.GetHolderIdText(); }, nullptr},
    QORM_ASSEMBLY_COLUMN(PARAM1),
    QORM_ASSEMBLY_COLUMN(PARAM2),
    QORM_ASSEMBLY_COLUMN(PARAM3),
    QORM_ASSEMBLY_COLUMN(EXTPARAM),
};
static_assert(std::size(kAssemblyColumns) == 22);
// TOOLID is at index 16 and HOLDERID at 17, counting from 0; a column put in before them breaks
// the build until the constants follow.
static_assert(std::wstring_view(kAssemblyColumns[kAssemblyToolIdColumn].name) == L"TOOLID");
static_assert(std::wstring_view(kAssemblyColumns[kAssemblyHolderIdColumn].name) == L"HOLDERID");

#undef QORM_COLUMN
#undef QORM_TOOL_COLUMN
#undef QORM_HOLDER_COLUMN
#undef QORM_ASSEMBLY_COLUMN

const wchar_t* TypeName(SqlType type) {
  switch (type) {
    case SqlType::kInteger:
      return L"integer";
    case SqlType::kReal:
      return L"real";
    case SqlType::kText:
      break;
  }
  return L"text";
}

template <class Record, class Piece>
std::wstring Join(std::span<const Column<Record>> columns, Piece piece) {
  std::wstring text;
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) text += L", ";
    piece(text, i, columns[i]);
  }
  return text;
}

}  // namespace

std::span<const Column<Tool>> ToolColumns() {
  // The span views a static table, so it stays valid for the whole run and callers may keep it.
  return kToolColumns;
}

std::span<const Column<Holder>> HolderColumns() {
  return kHolderColumns;
}

std::span<const Column<Assembly>> AssemblyColumns() {
  return kAssemblyColumns;
}

int ParseInt(std::wstring_view text) {
  const std::string narrow = NumberText(text);
  int value = 0;
  // Only the error code is tested, not where reading stopped, so "12.7" gives 12. Empty text, a
  // leading blank or plus sign, and a value beyond int such as 99999999999 give 0.
  if (std::from_chars(narrow.data(), narrow.data() + narrow.size(), value).ec != std::errc()) {
    return 0;
  }
  return value;
}

double ParseReal(std::wstring_view text) {
  const std::string narrow = NumberText(text);
  double value = 0.0;
  // Reading does not depend on the locale, so the decimal sign is a point. "1.5x" gives 1.5, and
  // "1e400" is out of range and gives 0.
  if (std::from_chars(narrow.data(), narrow.data() + narrow.size(), value).ec != std::errc()) {
    return 0.0;
  }
  return value;
}

template <class Record>
std::wstring ColumnDefinitions(std::span<const Column<Record>> columns) {
  return Join(columns, [](std::wstring& text, size_t i, const Column<Record>& column) {
    text += column.name;
    text += L' ';
    text += TypeName(column.type);
    // For holders the text starts "ID text primary key not null, TYPE integer not null".
    text += i == 0 ? L" primary key not null" : L" not null";
  });
}

template <class Record>
std::wstring ColumnList(std::span<const Column<Record>> columns) {
  return Join(columns, [](std::wstring& text, size_t, const Column<Record>& column) {
    text += column.name;
  });
}

template <class Record>
std::wstring Assignments(std::span<const Column<Record>> columns) {
  return Join(columns, [](std::wstring& text, size_t, const Column<Record>& column) {
    text += column.name;
    text += L" = ?";
  });
}

template <class Record>
std::wstring Placeholders(std::span<const Column<Record>> columns) {
  return Join(columns, [](std::wstring& text, size_t, const Column<Record>&) { text += L'?'; });
}

template <class Record>
util::SqlValues ValuesOf(std::span<const Column<Record>> columns, const Record& record) {
  util::SqlValues values;
  // Reserves one slot more than the columns, so one further value can be appended without a
  // reallocation.
  values.reserve(columns.size() + 1);
  for (const Column<Record>& column : columns) values.push_back(column.get(record));
  return values;
}

template <class Record>
void ReadRow(std::span<const Column<Record>> columns, const std::vector<std::wstring>& row,
             Record& record) {
  // A short row leaves the members of the missing columns unchanged, and surplus values are
  // ignored.
  const size_t n = std::min(columns.size(), row.size());
  for (size_t i = 0; i < n; ++i) {
    if (columns[i].set) columns[i].set(record, row[i]);
  }
}

// The templates are defined in this source file, so other files can link only to the
// instantiations listed here. A further record type needs its own line below.
#define QORM_INSTANTIATE(Record)                                                     \
  template std::wstring ColumnDefinitions(std::span<const Column<Record>>);          \
  template std::wstring ColumnList(std::span<const Column<Record>>);                 \
  template std::wstring Assignments(std::span<const Column<Record>>);                \
  template std::wstring Placeholders(std::span<const Column<Record>>);               \
  template util::SqlValues ValuesOf(std::span<const Column<Record>>, const Record&); \
  template void ReadRow(std::span<const Column<Record>>, const std::vector<std::wstring>&, Record&);
QORM_INSTANTIATE(Tool)
QORM_INSTANTIATE(Holder)
QORM_INSTANTIATE(Assembly)
#undef QORM_INSTANTIATE

}  // namespace qorm::cnc::store
