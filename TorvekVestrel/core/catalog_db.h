// The catalogue's local database "_catalog.db": one table `component` of 74 text columns.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "libQorm/filesystem/path.h"
#include "libQorm/util/sqlite.h"

namespace vestrel {

// The columns of `component`, in table order.
enum CatalogColumn : int {
  kColID,
  kColName,
  kColFilename,
  kColDescription,
  kColManufacturer,
  kColManufacturerSynonym,
  kColType,
  kColTypeOrg,
  kColTypeSynonym,
  kColPositionerType,
  kColAuthor,
  kColDate,
  kColDateUpload,
  kColRevision,
  kColTags,
  kColURL,
  kColComment,
  kColExtended,
  kColDummy1,
  kColDummy2,
  kColDummy3,
  kColRobotType,
  kColRobotPurpose,
  kColRobotMaxPayload,
  kColRobotReach,
  kColRobotAccuracy,
  kColRobotDummy1,
  kColRobotDummy2,
  kColRobotDummy3,
  kColRobotDummy4,
  kColRobotDummy5,
  kColPositioner_Type,  // column Positioner_Type; PositionerType is column 9
  kColPositionerMaxPayload,
  kColPositionerRange1,
  kColPositionerRange2,
  kColPositionerLength,
  kColPositionerStroke,
  kColPositionerDummy1,
  kColPositionerDummy2,
  kColPositionerDummy3,
  kColPositionerDummy4,
  kColPositionerDummy5,
  kColTorchType,
  kColTorchApplication,
  kColTorchShield,
  kColTorchTorchAngle,
  kColTorchCompatibleRobot,
  kColTorchDummy1,
  kColTorchDummy2,
  kColTorchDummy3,
  kColTorchDummy4,
  kColTorchDummy5,
  kColSpindleType,
  kColSpindlePurpose,
  kColSpindleToolAttachment,
  kColSpindleMaxSpindle,
  kColSpindleCoolingType,
  kColSpindleOutputPower,
  kColSpindleShaftRunout,
  kColSpindleDummy1,
  kColSpindleDummy2,
  kColSpindleDummy3,
  kColSpindleDummy4,
  kColSpindleDummy5,
  kColGripperType,
  kColGripperAirPressure,
  kColGripperStroke,
  kColGripperGrippingForce,
  kColGripperAccuracy,
  kColGripperDummy1,
  kColGripperDummy2,
  kColGripperDummy3,
  kColGripperDummy4,
  kColGripperDummy5,
  kCatalogColumnCount
};
static_assert(kCatalogColumnCount == 74);

// The column names in table order, as the table and its statements spell them.
const std::array<std::wstring_view, kCatalogColumnCount>& CatalogColumnNames();

// The CREATE TABLE statement of `component`: every column TEXT, ID, Name and Filename NOT
// NULL, ID the primary key.
std::wstring CatalogCreateTableSql();

// One row in memory: 74 texts addressed by CatalogColumn; a new record is all empty.
struct ComponentRecord {
  std::array<std::wstring, kCatalogColumnCount> fields;

  std::wstring& operator[](int column) { return fields.at(static_cast<size_t>(column)); }
  const std::wstring& operator[](int column) const {
    return fields.at(static_cast<size_t>(column));
  }
  friend bool operator==(const ComponentRecord&, const ComponentRecord&) = default;
};

// A statement with its bound values: every outside value travels as a value, never as SQL.
struct CatalogStatement {
  std::wstring sql;
  qorm::util::SqlValues values;
};

// The statements of the catalogue (the keyword search is built with the tree's search).
CatalogStatement SelectAllComponents();
CatalogStatement SelectComponentsOfType(const std::wstring& type);
CatalogStatement SelectComponentsOfManufacturer(const std::wstring& manufacturer);
// Rows whose DateUpload, or Date, is at least `cutoff`: a "%Y%m%d%H%M%S" local time read as a
// 14-digit number. It is bound as an integer and compared as text under the column's text
// affinity, so "2024/01/05" is never at least 20240101000000.
CatalogStatement SelectComponentsUploadedSince(std::int64_t cutoff);
CatalogStatement SelectComponentsDatedSince(std::int64_t cutoff);
// The keyword search: rows where any of `columns` is LIKE `pattern` (bound once per column,
// so "%" and "_" keep their LIKE meaning and ASCII letters match in any case), the
// conditions joined by OR in parentheses. With `restrictColumn` >= 0 (kColType or
// kColManufacturer) only rows whose column equals `restrictValue` (bound too) are searched.
CatalogStatement SelectComponentsMatching(const std::vector<int>& columns,
                                          const std::wstring& pattern, int restrictColumn = -1,
                                          const std::wstring& restrictValue = {});
CatalogStatement DeleteComponentsOfFile(const std::wstring& filename);
CatalogStatement InsertComponent(const ComponentRecord& record);

// The connection to "_catalog.db". Destroying it closes the connection.
class CCatalogDB {
 public:
  CCatalogDB() = default;
  virtual ~CCatalogDB() = default;
  CCatalogDB(const CCatalogDB&) = delete;
  CCatalogDB& operator=(const CCatalogDB&) = delete;

  qorm::util::SQLite& Connection() { return db_; }

 private:
  qorm::util::SQLite db_;
};

// The download folder joined with "_catalog.db"; empty for an empty folder.
qorm::filesystem::Path CatalogDB_dbPath(const qorm::filesystem::Path& downloadFolder);

// Opens (creating the folder with its parents, the file and the table when new) the
// database of the download folder. A file that is missing or 0 bytes long is new. An
// existing file must hold the table `component` with its 74 columns in order; otherwise the
// connection is closed and the file left untouched. Returns 0 when open with the table, 1 on
// failure (also for an empty folder text, which creates nothing).
int CatalogDB_open(CCatalogDB& db, const qorm::filesystem::Path& downloadFolder);

// Runs one "select * from component ..." statement and replaces the contents of `records` by
// one record per row, in order. 1 on failure, with `records` empty.
int CatalogDB_select(CCatalogDB& db, const CatalogStatement& statement,
                     std::vector<ComponentRecord>& records);

// Runs a statement that changes rows: 0 on success, 1 on failure.
int CatalogDB_execute(CCatalogDB& db, const CatalogStatement& statement);

// Replaces the rows of package `filename` by `record` in one transaction (a savepoint inside a
// caller's transaction): when the insert fails (an ID another package holds, say) both are
// rolled back and the old rows stay. Returns 0 on success, 1 on failure.
int CatalogDB_replacePackage(CCatalogDB& db, const std::wstring& filename,
                             const ComponentRecord& record);

}  // namespace vestrel
