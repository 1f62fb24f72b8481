/*
 * Builds the SQL for the three tables from their column descriptions and runs it on one
 * connection. The statements of a table share one column span, so column names, bound values and
 * row cells line up by position. The Get and Find methods put together a select, a filter where
 * needed and the table's order, then hand them to a Load method; LoadAssemblies goes back to the
 * database for the tools and holders its rows name. One of the Open methods must come first, since
 * the rest work on the connection it sets up.
 */
#include "Corvelle/store/corvelle.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "Corvelle/store/record_columns.h"
#include "libQorm/cnc/names.h"
#include "libQorm/platform/guid_text.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::cnc {
namespace {

using store::AssemblyColumns;
using store::HolderColumns;
using store::ToolColumns;

// Table names cannot be bound as parameters, so they are joined into the SQL text and must stay
// constants. They are also part of the file format: with another spelling, the tables of existing
// libraries would not be found.
constexpr wchar_t kTools[] = L"tools";
constexpr wchar_t kHolders[] = L"holders";
constexpr wchar_t kAssemblies[] = L"assemblys";

// The order texts start with a space because they are appended straight after a table name or a
// filter. Each later column only breaks ties left by the ones before it.
constexpr wchar_t kToolOrder[] =
    L" order by TYPE, DIA, DIA2, CRAD, FLUTEANGLE, MATERIAL, FLUTE, LENGTH, MAKER, MAKERNAME, "
    L"NAME";
constexpr wchar_t kHolderOrder[] = L" order by TYPE, TYPE2, MAKER, MAKERNAME, NAME";
constexpr wchar_t kAssemblyOrder[] =
    L" order by TYPE, TOOLTYPE, DIA, DIA2, CRAD, PROJECTION, MATERIAL, FLUTE, MAKER, MAKERNAME, "
    L"NAME";

// The columns a keyword is searched in, in the order they are tested.
constexpr std::wstring_view kToolSearch[] = {L"NAME",   L"MAKERNAME",   L"SERIES",  L"MODEL",
                                             L"CODE",   L"COATING",     L"COMMENT", L"MAKERCOMMENT",
                                             L"LENGTH", L"FLUTELENGTH", L"DIA",     L"DIA2",
                                             L"CRAD",   L"PARAM1",      L"PARAM2",  L"PARAM3"};
// Each name must be a real column of its table; one wrong name makes the whole statement fail, and
// the search then returns no records.
constexpr std::wstring_view kHolderSearch[] = {L"NAME",   L"MAKERNAME", L"SERIES",       L"MODEL",
                                               L"CODE",   L"COMMENT",   L"MAKERCOMMENT", L"PARAM1",
                                               L"PARAM2", L"PARAM3"};
constexpr std::wstring_view kAssemblySearch[] = {L"NAME",   L"MAKERNAME", L"COMMENT",    L"DIA",
                                                 L"DIA2",   L"CRAD",      L"PROJECTION", L"PARAM1",
                                                 L"PARAM2", L"PARAM3"};

// How long a statement waits for another connection's lock before it fails.
constexpr wchar_t kBusyTimeout[] = L"PRAGMA busy_timeout = 2000";

template <class Record>
std::wstring SelectAll(std::span<const store::Column<Record>> columns, const wchar_t* table) {
  // The columns are listed by name so that cells arrive in the order of the span, whatever order
  // the file's table has. LoadAssemblies relies on this when it picks cells by a fixed index.
  return L"select " + store::ColumnList(columns) + L" from " + table;
}

template <class Record>
std::wstring CreateTable(std::span<const store::Column<Record>> columns, const wchar_t* table) {
  return std::wstring(L"create table ") + table + L" (" + store::ColumnDefinitions(columns) + L")";
}

template <class Record>
std::wstring InsertInto(std::span<const store::Column<Record>> columns, const wchar_t* table) {
  // The column list and the placeholders come from the same span as the bound values, so the nth
  // value lands in the nth column.
  return std::wstring(L"insert into ") + table + L" (" + store::ColumnList(columns) +
         L") values (" + store::Placeholders(columns) + L")";
}

template <class Record>
std::wstring UpdateSet(std::span<const store::Column<Record>> columns, const wchar_t* table) {
  // The ID placeholder comes after those of the assignments, so the id has to be the last bound
  // value; Update appends it there.
  return std::wstring(L"update ") + table + L" set " + store::Assignments(columns) +
         L" where ID = ?";
}

// " where A like ?1 or B like ?1 ..." : one bound pattern tested against every column.
std::wstring KeywordFilter(std::span<const std::wstring_view> columns) {
  // The number in ?1 lets one bound value serve all the columns; a plain ? would need a value for
  // each. The span must not be empty, or a bare "where" would be left.
  std::wstring where = L" where ";
  for (size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) where += L" or ";
    where += columns[i];
    where += L" like ?1";
  }
  return where;
}

util::SqlValues KeywordPattern(const std::wstring& keyword) {
  // The keyword "mill" becomes "%mill%", which matches it anywhere in the text.
  return {L"%" + keyword + L"%"};
}

// " where <column> between ? and ?" for a whole family, else " where <column> = ?".
std::wstring RangeFilter(const wchar_t* column, int code, bool wholeFamily,
                         util::SqlValues& values) {
  if (wholeFamily) {
    // Both ends are included: code 200 selects 200 to 299, the family code itself among them. The
    // code is widened before 99 is added, so the sum cannot overflow an int.
    values = {std::int64_t{code}, std::int64_t{code} + 99};
    return std::wstring(L" where ") + column + L" between ? and ?";
  }
  // Assignment replaces whatever the caller had in the values, so they always match the number of
  // placeholders in the returned text.
  values = {std::int64_t{code}};
  return std::wstring(L" where ") + column + L" = ?";
}

// A default record to copy for each row: constructing one runs its reset (a fresh GUID and
// the attach-direction text), which would cost more than reading the row. Every row sets the
// ID column, so no two loaded records share the prototype's ID.
template <class Record>
const Record& Prototype() {
  // Built on the first call for each record type and then kept; callers get a const reference and
  // must copy it.
  static const Record prototype;
  return prototype;
}

template <class Record>
int LoadRows(util::SQLite& db, const std::wstring& query, const util::SqlValues& values,
             std::span<const store::Column<Record>> columns, std::vector<Record>& out) {
  // Cleared before the query runs, so a failure leaves an empty vector and not the records of an
  // earlier load.
  out.clear();
  util::SqlRows rows;
  if (db.Query(query, values, rows) != 0) return 0;
  out.reserve(rows.size());
  for (const auto& row : rows) {
    // The copy is made in place and its columns are then overwritten from the row; what the
    // columns do not cover keeps the prototype's value.
    Record& record = out.emplace_back(Prototype<Record>());
    store::ReadRow(columns, row, record);
  }
  return static_cast<int>(out.size());
}

// Ids per lookup statement; far below SQLite's limit of bound parameters.
constexpr size_t kIdsPerLookup = 500;

// The records of the given ids by ID, fetched a chunk of ids per statement. An id that no
// row has (or whose chunk failed to load) is missing from the map.
template <class Record>
std::unordered_map<std::wstring, Record> LoadByIds(util::SQLite& db,
                                                   std::span<const store::Column<Record>> columns,
                                                   const wchar_t* table,
                                                   const std::vector<std::wstring>& ids) {
  std::unordered_map<std::wstring, Record> found;
  std::vector<Record> chunk;
  for (size_t first = 0; first < ids.size(); first += kIdsPerLookup) {
    // The last chunk may be shorter: 1200 ids are fetched by three statements of 500, 500 and 200
    // ids.
    const size_t count = std::min(kIdsPerLookup, ids.size() - first);
    std::wstring sql = SelectAll(columns, table) + L" where ID in (";
    util::SqlValues values;
    values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      // Three ids give "?, ?, ?", one placeholder for each value added below.
      sql += i == 0 ? L"?" : L", ?";
      values.emplace_back(ids[first + i]);
    }
    sql += L")";
    // The result can be ignored: LoadRows empties the chunk first, so after a failure the loop
    // below has nothing to add.
    LoadRows(db, sql, values, columns, chunk);
    for (Record& record : chunk) {
      // The key is a copy of its own because the record is moved into the map by the same call. If
      // two rows had the same ID, try_emplace would keep the first.
      std::wstring id = record.ID;
      found.try_emplace(std::move(id), std::move(record));
    }
  }
  return found;
}

// Appends `id` once (an empty id names nothing).
void AddId(const std::wstring& id, std::unordered_set<std::wstring>& seen,
           std::vector<std::wstring>& ids) {
  // The insert reports true only for an id not seen before, so the list holds no duplicates and
  // keeps the order of first appearance.
  if (!id.empty() && seen.insert(id).second) ids.push_back(id);
}

}  // namespace

Corvelle::~Corvelle() {
  db_.Close();
}

int Corvelle::AfterOpen(int status) {
  // A viewer instance that meets another's write lock waits for it instead of showing an
  // empty list; the wrapper itself sets no time-out.
  if (status == 0) db_.Execute(kBusyTimeout);
  // The status is that of the open alone; a failure to set the time-out is not reported.
  return status;
}

int Corvelle::Open(const std::wstring& path) {
  // The old connection is closed before the new path is tried, so it is gone even if the new file
  // cannot be opened.
  db_.Close();
  return AfterOpen(db_.Open(path));
}

int Corvelle::OpenInMemory() {
  db_.Close();
  return AfterOpen(db_.Open(L":memory:"));
}

int Corvelle::OpenLibrary(const std::wstring& path) {
  const int status = Open(path);
  // Count gives 0 for a missing table as well as for an empty one, and this is how a new file gets
  // its tables. The results of the create calls are dropped, since failure is normal for an
  // existing empty table.
  if (CountTools() == 0) CreateToolsTable();
  if (CountHolders() == 0) CreateHoldersTable();
  if (CountAssemblies() == 0) CreateAssembliesTable();
  return status;
}

int Corvelle::CreateToolsTable() {
  return db_.Execute(CreateTable(ToolColumns(), kTools));
}

int Corvelle::CreateHoldersTable() {
  return db_.Execute(CreateTable(HolderColumns(), kHolders));
}

int Corvelle::CreateAssembliesTable() {
  return db_.Execute(CreateTable(AssemblyColumns(), kAssemblies));
}

int Corvelle::Count(const wchar_t* table) {
  util::SqlRows rows;
  // The two emptiness tests guard the read of the first cell below.
  if (db_.Query(std::wstring(L"select count(*) from ") + table, rows) != 0 || rows.empty() ||
      rows[0].empty()) {
    return 0;
  }
  return store::ParseInt(rows[0][0]);
}

int Corvelle::CountTools() {
  return Count(kTools);
}

int Corvelle::CountHolders() {
  return Count(kHolders);
}

int Corvelle::CountAssemblies() {
  return Count(kAssemblies);
}

int Corvelle::LoadTools(const std::wstring& query, std::vector<Tool>& out,
                        const util::SqlValues& values) {
  return LoadRows(db_, query, values, ToolColumns(), out);
}

int Corvelle::LoadHolders(const std::wstring& query, std::vector<Holder>& out,
                          const util::SqlValues& values) {
  return LoadRows(db_, query, values, HolderColumns(), out);
}

// Works in two passes over the same rows: the first gathers the tool and holder ids, the second
// builds the assemblies from the records fetched in between. Ten assemblies that share one tool
// thus cost one fetched tool row, not ten lookups.
int Corvelle::LoadAssemblies(const std::wstring& query, std::vector<Assembly>& out,
                             const util::SqlValues& values) {
  util::SqlRows rows;
  out.clear();
  if (db_.Query(query, values, rows) != 0) return 0;
  // The tools and holders the rows name are fetched together, a chunk of ids per statement,
  // rather than one lookup per reference.
  std::vector<std::vector<std::wstring>> holder_ids(rows.size());
  std::vector<std::wstring> tool_list, holder_list;
  std::unordered_set<std::wstring> tools_seen, holders_seen;
  for (size_t r = 0; r < rows.size(); ++r) {
    // This single size test covers both reads below, so the tool ID column must not come after the
    // holder ID column. A row that is too short keeps an empty holder list.
    if (rows[r].size() <= store::kAssemblyHolderIdColumn) continue;
    AddId(rows[r][store::kAssemblyToolIdColumn], tools_seen, tool_list);
    // One cell holds the holder ids separated by line feeds, so "A\nB" gives the ids A and B. The
    // split list is kept per row because the second pass needs its order and its repeats, which
    // the shared list drops.
    string::SplitString(rows[r][store::kAssemblyHolderIdColumn], L"\n", holder_ids[r]);
    for (const std::wstring& id : holder_ids[r]) AddId(id, holders_seen, holder_list);
  }
  const auto tools = LoadByIds(db_, ToolColumns(), kTools, tool_list);
  const auto holders = LoadByIds(db_, HolderColumns(), kHolders, holder_list);

  out.reserve(rows.size());
  for (size_t r = 0; r < rows.size(); ++r) {
    // The row index r ties the row, its holder ids and its new record together, so no row may be
    // skipped in this pass.
    Assembly& assembly = out.emplace_back(Prototype<Assembly>());
    store::ReadRow(AssemblyColumns(), rows[r], assembly);
    // References are not enforced: a tool or holder that is gone is skipped, and the tool
    // stays a default one with an id of its own.
    const auto tool = rows[r].size() > store::kAssemblyToolIdColumn
                          ? tools.find(rows[r][store::kAssemblyToolIdColumn])
                          : tools.end();
    if (tool != tools.end()) {
      // Copied and not moved, because other assemblies may name the same tool.
      assembly.tool = tool->second;
    } else {
      // The default tool came with the copy of the prototype; without a fresh ID, all assemblies
      // lacking their tool would share the same tool ID.
      assembly.tool.ID = mfc::NewGuidText();
    }
    // Holders are added in the order of the cell, and an id listed twice adds its holder twice.
    for (const std::wstring& id : holder_ids[r]) {
      if (const auto holder = holders.find(id); holder != holders.end()) {
        assembly.holders.push_back(holder->second);
      }
    }
  }
  return static_cast<int>(out.size());
}

int Corvelle::GetAllTools(std::vector<Tool>& out) {
  return LoadTools(SelectAll(ToolColumns(), kTools) + kToolOrder, out);
}

int Corvelle::GetAllHolders(std::vector<Holder>& out) {
  return LoadHolders(SelectAll(HolderColumns(), kHolders) + kHolderOrder, out);
}

int Corvelle::GetAllAssemblies(std::vector<Assembly>& out) {
  return LoadAssemblies(SelectAll(AssemblyColumns(), kAssemblies) + kAssemblyOrder, out);
}

int Corvelle::GetToolsByType(int code, std::vector<Tool>& out) {
  util::SqlValues values;
  // A category code selects its whole family of types, any other code exactly one type.
  const std::wstring where = RangeFilter(L"TYPE", code, IsCategoryCode(code), values);
  return LoadTools(SelectAll(ToolColumns(), kTools) + where + kToolOrder, out, values);
}

int Corvelle::GetHoldersByType(int code, std::vector<Holder>& out) {
  util::SqlValues values;
  std::wstring where;
  // Holders of category 200 are told apart by TYPE2, the others by TYPE. In each branch only the
  // family codes (200, or 100 and 900) span a range; a code such as 101 must match exactly.
  if (GetHolderCategory(code) == 200) {
    where = RangeFilter(L"TYPE2", code, code == 200, values);
  } else {
    where = RangeFilter(L"TYPE", code, code == 100 || code == 900, values);
  }
  return LoadHolders(SelectAll(HolderColumns(), kHolders) + where + kHolderOrder, out, values);
}

int Corvelle::GetAssembliesByToolType(int code, std::vector<Assembly>& out) {
  util::SqlValues values;
  // The tool type is a column of the assembly table itself, so the filter needs no join with the
  // tools.
  const std::wstring where = RangeFilter(L"TOOLTYPE", code, IsCategoryCode(code), values);
  return LoadAssemblies(SelectAll(AssemblyColumns(), kAssemblies) + where + kAssemblyOrder, out,
                        values);
}

int Corvelle::FindTools(const std::wstring& keyword, std::vector<Tool>& out) {
  // The filter must stand before the order text, as SQL requires; the pattern is its only bound
  // value.
  return LoadTools(SelectAll(ToolColumns(), kTools) + KeywordFilter(kToolSearch) + kToolOrder, out,
                   KeywordPattern(keyword));
}

int Corvelle::FindHolders(const std::wstring& keyword, std::vector<Holder>& out) {
  return LoadHolders(
      SelectAll(HolderColumns(), kHolders) + KeywordFilter(kHolderSearch) + kHolderOrder, out,
      KeywordPattern(keyword));
}

int Corvelle::FindAssemblies(const std::wstring& keyword, std::vector<Assembly>& out) {
  return LoadAssemblies(
      SelectAll(AssemblyColumns(), kAssemblies) + KeywordFilter(kAssemblySearch) + kAssemblyOrder,
      out, KeywordPattern(keyword));
}

int Corvelle::InsertTool(const Tool& tool) {
  return db_.Execute(InsertInto(ToolColumns(), kTools), store::ValuesOf(ToolColumns(), tool));
}

int Corvelle::InsertHolder(const Holder& holder) {
  return db_.Execute(InsertInto(HolderColumns(), kHolders),
                     store::ValuesOf(HolderColumns(), holder));
}

int Corvelle::InsertAssembly(const Assembly& assembly) {
  // Only the assembly row is written. Its tool and holders need inserts of their own, or a later
  // load will not find them by their ids.
  return db_.Execute(InsertInto(AssemblyColumns(), kAssemblies),
                     store::ValuesOf(AssemblyColumns(), assembly));
}

int Corvelle::Update(const std::wstring& sql, util::SqlValues values, const std::wstring& id) {
  // The values are taken by value so that the id can be added at the end, where it meets the
  // placeholder of "where ID = ?".
  values.emplace_back(id);
  if (db_.Execute(sql, values) != 0) return 1;
  // An update that matched no row (the row was deleted meanwhile) is a failure, not a silent
  // loss of the edit; SQLite counts a matched row even when its values are unchanged.
  util::SqlRows rows;
  // The function changes() reports on the latest insert, update or delete of this connection, so
  // no other such statement may run between the update and this query.
  if (db_.Query(L"select changes()", rows) != 0 || rows.empty() || rows[0].empty()) return 1;
  return store::ParseInt(rows[0][0]) > 0 ? 0 : 1;
}

int Corvelle::UpdateTool(const Tool& tool) {
  // The record's ID serves as the search key too, so this cannot rename a row: a record given a
  // new ID no longer matches its old row.
  return Update(UpdateSet(ToolColumns(), kTools), store::ValuesOf(ToolColumns(), tool), tool.ID);
}

int Corvelle::UpdateHolder(const Holder& holder) {
  return Update(UpdateSet(HolderColumns(), kHolders), store::ValuesOf(HolderColumns(), holder),
                holder.ID);
}

int Corvelle::UpdateAssembly(const Assembly& assembly) {
  return Update(UpdateSet(AssemblyColumns(), kAssemblies),
                store::ValuesOf(AssemblyColumns(), assembly), assembly.ID);
}

int Corvelle::GetToolById(const std::wstring& id, Tool& out) {
  // Loading goes into a local vector because LoadTools empties its target; this is what keeps the
  // caller's record unchanged when nothing is found. A failed query and an unknown ID both give 1.
  std::vector<Tool> found;
  if (LoadTools(SelectAll(ToolColumns(), kTools) + L" where ID = ?" + kToolOrder, found, {id}) ==
      0) {
    return 1;
  }
  out = std::move(found.front());
  return 0;
}

int Corvelle::GetHolderById(const std::wstring& id, Holder& out) {
  std::vector<Holder> found;
  if (LoadHolders(SelectAll(HolderColumns(), kHolders) + L" where ID = ?" + kHolderOrder, found,
                  {id}) == 0) {
    return 1;
  }
  // Reached only with a count above zero, so the first element exists.
  out = std::move(found.front());
  return 0;
}

int Corvelle::GetAssemblyById(const std::wstring& id, Assembly& out) {
  std::vector<Assembly> found;
  // Goes through LoadAssemblies, so a found assembly arrives with its tool and holders filled in,
  // at the cost of further queries.
  if (LoadAssemblies(SelectAll(AssemblyColumns(), kAssemblies) + L" where ID = ?" + kAssemblyOrder,
                     found, {id}) == 0) {
    return 1;
  }
  out = std::move(found.front());
  return 0;
}

int Corvelle::DeleteTool(const std::wstring& id) {
  // The first piece is made a std::wstring because two plain character arrays cannot be joined
  // with +.
  return db_.Execute(std::wstring(L"delete from ") + kTools + L" where ID = ?", {id});
}

int Corvelle::DeleteHolder(const std::wstring& id) {
  return db_.Execute(std::wstring(L"delete from ") + kHolders + L" where ID = ?", {id});
}

int Corvelle::DeleteAssembly(const std::wstring& id) {
  // Removes the assembly row alone; the tool and holders it names keep their own rows.
  return db_.Execute(std::wstring(L"delete from ") + kAssemblies + L" where ID = ?", {id});
}

}  // namespace qorm::cnc
