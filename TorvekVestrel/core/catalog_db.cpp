#include "TorvekVestrel/core/catalog_db.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "libQorm/filesystem/file_ops.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"

namespace vestrel {

namespace {

constexpr std::wstring_view kDbName = L"_catalog.db";

// True when the open database holds `component` with exactly the catalogue's columns in
// order. A file that is no SQLite database fails the query.
bool HasCatalogTable(qorm::util::SQLite& db) {
  qorm::util::SqlRows rows;
  if (db.Query(L"PRAGMA table_info(component)", rows) != 0) return false;
  if (rows.size() != static_cast<size_t>(kCatalogColumnCount)) return false;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].size() < 2 || rows[i][1] != CatalogColumnNames()[i]) return false;
  }
  return true;
}

}  // namespace

qorm::filesystem::Path CatalogDB_dbPath(const qorm::filesystem::Path& downloadFolder) {
  qorm::filesystem::Path path = downloadFolder;
  return path.Append(kDbName);
}

int CatalogDB_open(CCatalogDB& catalog, const qorm::filesystem::Path& downloadFolder) {
  if (qorm::string::Trim(downloadFolder.GetText()).empty()) return 1;
  const qorm::filesystem::Path path = CatalogDB_dbPath(downloadFolder);
  const std::filesystem::path file = path.ToFsPath();
  const std::filesystem::path folder = file.parent_path();
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec) &&
      qorm::filesystem::CreateDirectories(qorm::filesystem::Path(folder)) != 0) {
    return 1;
  }
  const bool is_new =
      !std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0;
  qorm::util::SQLite& db = catalog.Connection();
  db.Close();
  if (db.Open(path.GetText()) != 0) {
    db.Close();
    return 1;
  }
  const bool ok = is_new ? db.Execute(CatalogCreateTableSql()) == 0 : HasCatalogTable(db);
  if (!ok) {
    db.Close();
    return 1;
  }
  return 0;
}

int CatalogDB_select(CCatalogDB& catalog, const CatalogStatement& statement,
                     std::vector<ComponentRecord>& records) {
  // Each cell is converted once, straight into its record. The records of the last query
  // are written over and their strings reused, so a search of a loaded catalogue neither
  // moves records nor allocates for most cells.
  size_t count = 0;
  const int result = catalog.Connection().QueryEach(
      statement.sql, statement.values, [&records, &count](std::span<const std::string_view> cells) {
        if (count == records.size()) records.emplace_back();
        ComponentRecord& record = records[count++];
        for (size_t i = 0; i < record.fields.size(); ++i) {
          if (i < cells.size()) {
            qorm::string::Utf8ToWide(cells[i], record.fields[i]);
          } else {
            record.fields[i].clear();
          }
        }
      });
  if (result != 0) {
    records.clear();
    return 1;
  }
  records.resize(count);
  return 0;
}

int CatalogDB_execute(CCatalogDB& catalog, const CatalogStatement& statement) {
  return catalog.Connection().Execute(statement.sql, statement.values);
}

int CatalogDB_replacePackage(CCatalogDB& catalog, const std::wstring& filename,
                             const ComponentRecord& record) {
  // A savepoint is a transaction of its own outside one, and nests inside a caller's.
  qorm::util::SQLite& db = catalog.Connection();
  if (db.Execute(L"SAVEPOINT replace_package") != 0) return 1;
  if (CatalogDB_execute(catalog, DeleteComponentsOfFile(filename)) == 0 &&
      CatalogDB_execute(catalog, InsertComponent(record)) == 0 &&
      db.Execute(L"RELEASE replace_package") == 0) {
    return 0;
  }
  db.Execute(L"ROLLBACK TO replace_package; RELEASE replace_package");
  return 1;
}

}  // namespace vestrel
