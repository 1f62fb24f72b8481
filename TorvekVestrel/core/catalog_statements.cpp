/*
 * Builds the SQL for the component table as text with ? placeholders, together with the values to
 * bind in the same order. The name table is the base: a name's position is its column index, used
 * alike for creating the table, inserting a record and choosing search columns. Texts from callers
 * travel as bound values, while the column names joined into the SQL come from fixed names in this
 * code.
 */
#include "TorvekVestrel/core/catalog_db.h"

namespace vestrel {

namespace {

// The order is binding: it must match the kCol constants and the record's indexes, and a name
// added in the middle shifts all later columns. Too few names would still compile, leaving empty
// ones at the end.
const std::array<std::wstring_view, kCatalogColumnCount> kNames = {
    L"ID",
    L"Name",
    L"Filename",
    L"Description",
    L"Manufacturer",
    L"Manufacturer_Synonym",
    L"Type",
    L"TypeOrg",
    L"Type_Synonym",
    L"PositionerType",
    L"Author",
    L"Date",
    L"DateUpload",
    L"Revision",
    L"Tags",
    L"URL",
    L"Comment",
    L"Extended",
    L"dummy1",
    L"dummy2",
    L"dummy3",
    L"Robot_Type",
    L"Robot_Purpose",
    L"Robot_MaxPayload",
    L"Robot_Reach",
    L"Robot_Accuracy",
    L"Robot_dummy1",
    L"Robot_dummy2",
    L"Robot_dummy3",
    L"Robot_dummy4",
    L"Robot_dummy5",
    L"Positioner_Type",
    L"Positioner_MaxPayload",
    L"Positioner_Range1",
    L"Positioner_Range2",
    L"Positioner_Length",
    L"Positioner_Stroke",
    L"Positioner_dummy1",
    L"Positioner_dummy2",
    L"Positioner_dummy3",
    L"Positioner_dummy4",
    L"Positioner_dummy5",
    L"Torch_Type",
    L"Torch_Application",
    L"Torch_Shield",
    L"Torch_TorchAngle",
    L"Torch_CompatibleRobot",
    L"Torch_dummy1",
    L"Torch_dummy2",
    L"Torch_dummy3",
    L"Torch_dummy4",
    L"Torch_dummy5",
    L"Spindle_Type",
    L"Spindle_Purpose",
    L"Spindle_ToolAttachment",
    L"Spindle_MaxSpindle",
    L"Spindle_CoolingType",
    L"Spindle_OutputPower",
    L"Spindle_ShaftRunout",
    L"Spindle_dummy1",
    L"Spindle_dummy2",
    L"Spindle_dummy3",
    L"Spindle_dummy4",
    L"Spindle_dummy5",
    L"Gripper_Type",
    L"Gripper_AirPressure",
    L"Gripper_Stroke",
    L"Gripper_GrippingForce",
    L"Gripper_Accuracy",
    L"Gripper_dummy1",
    L"Gripper_dummy2",
    L"Gripper_dummy3",
    L"Gripper_dummy4",
    L"Gripper_dummy5",
};

// A placeholder can stand for a value but not for a column, so the column is joined into the text
// and must be a fixed name. The value is bound and may contain quotes.
CatalogStatement WhereEquals(std::wstring_view column, const std::wstring& value) {
  return {L"select * from component where " + std::wstring(column) + L" = ?", {value}};
}

}  // namespace

const std::array<std::wstring_view, kCatalogColumnCount>& CatalogColumnNames() {
  return kNames;
}

std::wstring CatalogCreateTableSql() {
  std::wstring sql = L"CREATE TABLE `component` (";
  for (int i = 0; i < kCatalogColumnCount; ++i) {
    // The separator goes before each column but the first, which lets the primary key clause
    // follow with its own comma.
    if (i > 0) sql += L", ";
    sql += L'`';
    sql += kNames[static_cast<size_t>(i)];
    sql += L"` TEXT";
    if (i == kColID || i == kColName || i == kColFilename) sql += L" NOT NULL";
  }
  sql += L", PRIMARY KEY(`ID`))";
  return sql;
}

CatalogStatement SelectAllComponents() {
  return {L"select * from component", {}};
}

CatalogStatement SelectComponentsOfType(const std::wstring& type) {
  return WhereEquals(L"Type", type);
}

CatalogStatement SelectComponentsOfManufacturer(const std::wstring& manufacturer) {
  return WhereEquals(L"Manufacturer", manufacturer);
}

// The cutoff has the form YYYYMMDDhhmmss, as NewItemsCutoff makes it; a row dated exactly at the
// cutoff is included.
CatalogStatement SelectComponentsUploadedSince(std::int64_t cutoff) {
  return {L"select * from component where DateUpload >= ?", {cutoff}};
}

CatalogStatement SelectComponentsDatedSince(std::int64_t cutoff) {
  return {L"select * from component where Date >= ?", {cutoff}};
}

// Columns {1, 3} with restrictColumn 6 give "where Type = ? and (Name LIKE ? OR Description LIKE
// ?)", with the restricting value bound once and the pattern twice. The pattern is used as given,
// so the caller supplies the wildcards.
CatalogStatement SelectComponentsMatching(const std::vector<int>& columns,
                                          const std::wstring& pattern, int restrictColumn,
                                          const std::wstring& restrictValue) {
  CatalogStatement st{L"select * from component where ", {}};
  // An index outside the table, such as the -1 of an unrestricted search, leaves the restriction
  // out. Its value is added before the patterns because its placeholder comes first.
  if (restrictColumn >= 0 && restrictColumn < kCatalogColumnCount) {
    st.sql += std::wstring(kNames[static_cast<size_t>(restrictColumn)]) + L" = ? and ";
    st.values.emplace_back(restrictValue);
  }
  // AND binds tighter than OR; without the brackets the restriction would apply to the first
  // column alone.
  st.sql += L'(';
  bool first = true;
  for (int column : columns) {
    if (column < 0 || column >= kCatalogColumnCount) continue;
    // The flag follows the columns written, not the loop position, so a skipped first index leaves
    // no stray OR.
    if (!first) st.sql += L" OR ";
    first = false;
    st.sql += std::wstring(kNames[static_cast<size_t>(column)]) + L" LIKE ?";
    st.values.emplace_back(pattern);
  }
  // No column at all matches nothing, rather than making the statement malformed.
  if (first) st.sql += L"0";
  st.sql += L')';
  return st;
}

CatalogStatement DeleteComponentsOfFile(const std::wstring& filename) {
  return {L"delete from component where Filename = ?", {filename}};
}

CatalogStatement InsertComponent(const ComponentRecord& record) {
  CatalogStatement st;
  // Names no columns, so the values must match the table in number and order, as
  // CatalogCreateTableSql lays it out.
  st.sql = L"insert into component values (";
  for (int i = 0; i < kCatalogColumnCount; ++i) {
    st.sql += i == 0 ? L"?" : L", ?";
    st.values.emplace_back(record[i]);
  }
  st.sql += L')';
  return st;
}

}  // namespace vestrel
