// The columns of the tool library's three tables, each bound to the record member it stores:
// one table per record kind drives the table's DDL, its insert, update and select statements
// and the mapping between rows and records.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "libQorm/cnc/assembly.h"
#include "libQorm/cnc/holder.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/util/sqlite.h"

namespace qorm::cnc::store {

enum class SqlType { kText, kInteger, kReal };

template <class Record>
struct Column {
  const wchar_t* name;
  SqlType type;
  // The value written for the record; reals are rounded to 6 decimals.
  util::SqlValue (*get)(const Record&);
  // Sets the member from the row's text; null for a column that is written but not read back.
  void (*set)(Record&, std::wstring_view);
};

// The tables' columns in their stored order.
std::span<const Column<Tool>> ToolColumns();
std::span<const Column<Holder>> HolderColumns();
// The copied tool columns, TOOLID and HOLDERID have no setter: the store resolves the tool
// and the holders from TOOLID and HOLDERID itself.
std::span<const Column<Assembly>> AssemblyColumns();
inline constexpr size_t kAssemblyToolIdColumn = 16;
inline constexpr size_t kAssemblyHolderIdColumn = 17;

// Parses a stored integer or real as a decimal number with '.' whatever the locale: the
// longest leading number of the text; 0 when it does not begin with one.
int ParseInt(std::wstring_view text);
double ParseReal(std::wstring_view text);

// "name type not null, ..." with "primary key" on the first column, for a create statement.
template <class Record>
std::wstring ColumnDefinitions(std::span<const Column<Record>> columns);
// "name, name, ..." in column order.
template <class Record>
std::wstring ColumnList(std::span<const Column<Record>> columns);
// "name = ?, name = ?, ..." in column order.
template <class Record>
std::wstring Assignments(std::span<const Column<Record>> columns);
// "?, ?, ..." one per column.
template <class Record>
std::wstring Placeholders(std::span<const Column<Record>> columns);
// The record's values in column order.
template <class Record>
util::SqlValues ValuesOf(std::span<const Column<Record>> columns, const Record& record);
// Sets every member that has a setter from the row (a short row leaves the rest untouched).
template <class Record>
void ReadRow(std::span<const Column<Record>> columns, const std::vector<std::wstring>& row,
             Record& record);

}  // namespace qorm::cnc::store
