// Records of the online tool database (tools, cutting conditions, work materials), the fixed
// work-material table, and the reading of one result row into a tool record.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace BrevnikLib {

// One tool of a search result; the members are named after the server's columns.
struct ToolRecord {
  std::wstring ID;
  int MANUFACTURER = 0;
  std::wstring NAME;
  std::wstring SERIES;
  std::wstring MODEL;
  std::wstring CODE;
  std::wstring URL;
  int TYPE = 0;
  int MATERIAL = 0;
  int COATING = 0;
  std::wstring COATING_NAME;
  int STATUS = 0;
  std::wstring UPDATEDATE;
  std::wstring REGISTDATE;
  std::wstring RELEASEDATE;
  std::wstring COMMENT;
  std::wstring HOLDER_NAME;
  int HOLDER_MATERIAL = 0;
  int STRUCTURE = 0;
  double LENGTH = 0.0;
  double SHOLDER_LENGTH = 0.0;
  double FLUTE_LENGTH = 0.0;
  double DIA = 0.0;
  double CRAD = 0.0;
  int FLUTE = 0;
  double TAPER_ANGLE = 0.0;
  double TWIST_ANGLE = 0.0;
  double RAMPING_ANGLE = 0.0;
  double HELICAL_RAD = 0.0;
  double NECK_DIA = 0.0;
  double NECK_LENGTH = 0.0;
  double NECK_TAPERANGLE = 0.0;
  double NECK_RAD = 0.0;
  double NECK_ANGLE = 0.0;
  int SHANK_TYPE = 0;
  double SHANK_TAPERANGLE = 0.0;
  double SHANK_DIA = 0.0;
  std::wstring SHANK_SHAPE;
  // Work-material id 1 ... 17 → the level of its suitability column.
  std::map<int, int> work_suitability;
  // Use 1 ... 3 → the level of GENERAL, CHAMFER, DEBURRING.
  std::map<int, int> usefulness;
};

// One row of cutting conditions.
struct CuttingCondition {
  std::wstring ID;
  std::wstring TOOL_ID;
  int WORKCODE = 0;
  int ADAPTATION = 0;
  int SPINDLE = 0;
  int FEED = 0;
  int FEED_Z = 0;
  double PITCH = 0.0;
  double PITCH_Z = 0.0;
  std::wstring COMMENT;
};

// One work material of the server's WORK table.
struct WorkRecord {
  int WORKCODE = 0;
  std::wstring NAME_JP;
  std::wstring NAME_EN;
  std::wstring COMMENT;
};

// One of the 17 work materials: its id, its suitability column in TOOL_ADAPTATION and the
// table of its cutting conditions.
struct WorkMaterial {
  int id;
  const char* column;
  const char* table;
};

// The 17 work materials in id order.
const std::vector<WorkMaterial>& WorkMaterials();

// The text of a column of the current row by its name; nullopt for NULL or a missing column.
using ColumnReader = std::function<std::optional<std::string>(std::string_view name)>;

// A column read as the server sent it: integers and reals as atoi/atof read them ('.' as the
// decimal point whatever the locale), so an empty or NULL column gives 0.
int ColumnInt(const ColumnReader& read, std::string_view name);
double ColumnDouble(const ColumnReader& read, std::string_view name);
std::wstring ColumnText(const ColumnReader& read, std::string_view name);

// The tool record of one row of the page query: HOLDER_MATERIAL takes MATERIAL when it
// reads 0; the suitability map gets ids 1 to 17; the usefulness map gets uses 1 to 3, and
// use 1 becomes 3 when all three read 0.
ToolRecord ReadToolRecord(const ColumnReader& read);

// One row of the cutting-condition query.
CuttingCondition ReadCuttingCondition(const ColumnReader& read);

}  // namespace BrevnikLib
