// The tool library's store: one .tdb SQLite file with the tables "tools", "holders" and
// "assemblys", read into and written from tool, holder and assembly records.
#pragma once

#include <string>
#include <vector>

#include "libQorm/cnc/assembly.h"
#include "libQorm/cnc/holder.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/util/sqlite.h"

namespace qorm::cnc {

// Owns one connection and runs every operation at once (no cache); each statement commits on
// its own. Statuses are 0 for success and 1 for failure; counts are 0 on failure too. Every
// value taken from a record, a keyword or an id is bound as a statement parameter.
class Corvelle {
 public:
  Corvelle() = default;
  virtual ~Corvelle();
  Corvelle(const Corvelle&) = delete;
  Corvelle& operator=(const Corvelle&) = delete;

  // Closes an open connection and opens the file (created when missing). Another instance
  // may hold the file locked for a moment: statements wait up to 2 s for its lock.
  int Open(const std::wstring& path);
  // The same with a private in-memory database.
  int OpenInMemory();
  // Opening a library: Open, then each table that counts no rows is created (an existing
  // empty table makes its create statement fail harmlessly). Returns Open's status.
  int OpenLibrary(const std::wstring& path);
  // Whether a connection is open (a file or memory).
  bool IsOpen() const { return db_.IsOpen(); }

  int CreateToolsTable();
  int CreateHoldersTable();
  int CreateAssembliesTable();

  // The number of rows; 0 for an empty table and for a failure.
  int CountTools();
  int CountHolders();
  int CountAssemblies();

  // Empty `out`, run `query` (a select of every column of its table, with placeholders for
  // `values`) and append one record per row in row order; the number of records, 0 when the
  // query fails. An assembly's tool and holders are fetched by the ids it names (a few ids
  // per statement); those not found are skipped (the tool stays a default tool with an id
  // of its own).
  int LoadTools(const std::wstring& query, std::vector<Tool>& out,
                const util::SqlValues& values = {});
  int LoadHolders(const std::wstring& query, std::vector<Holder>& out,
                  const util::SqlValues& values = {});
  int LoadAssemblies(const std::wstring& query, std::vector<Assembly>& out,
                     const util::SqlValues& values = {});

  // Every row, in the table's order.
  int GetAllTools(std::vector<Tool>& out);
  int GetAllHolders(std::vector<Holder>& out);
  int GetAllAssemblies(std::vector<Assembly>& out);

  // The rows of one tree category code, in the table's order.
  int GetToolsByType(int code, std::vector<Tool>& out);
  int GetHoldersByType(int code, std::vector<Holder>& out);
  int GetAssembliesByToolType(int code, std::vector<Assembly>& out);

  // The rows in which one of the searched columns is LIKE "%keyword%" (ASCII case folded;
  // '%' and '_' in the keyword stay wildcards; reals compared in their text form).
  int FindTools(const std::wstring& keyword, std::vector<Tool>& out);
  int FindHolders(const std::wstring& keyword, std::vector<Holder>& out);
  int FindAssemblies(const std::wstring& keyword, std::vector<Assembly>& out);

  // Inserts one row; 1 on failure, a duplicate ID included.
  int InsertTool(const Tool& tool);
  int InsertHolder(const Holder& holder);
  int InsertAssembly(const Assembly& assembly);

  // Sets every column of the row with the record's ID; 1 on failure and when no row has
  // that ID (another instance may have deleted it), so an edit is never lost silently.
  int UpdateTool(const Tool& tool);
  int UpdateHolder(const Holder& holder);
  int UpdateAssembly(const Assembly& assembly);

  // The first row with that ID into `out`: 0, or 1 with `out` untouched when there is none.
  int GetToolById(const std::wstring& id, Tool& out);
  int GetHolderById(const std::wstring& id, Holder& out);
  int GetAssemblyById(const std::wstring& id, Assembly& out);

  // Deletes the row with that ID; the status of the statement (0 also when there was none).
  // Assemblies naming a deleted tool or holder stay as they are.
  int DeleteTool(const std::wstring& id);
  int DeleteHolder(const std::wstring& id);
  int DeleteAssembly(const std::wstring& id);

 private:
  int AfterOpen(int status);
  int Count(const wchar_t* table);
  int Update(const std::wstring& sql, util::SqlValues values, const std::wstring& id);

  util::SQLite db_;
};

}  // namespace qorm::cnc
