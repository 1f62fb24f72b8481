/*
 * Turns one result row of the online tool database into a typed record. The caller supplies a
 * ColumnReader that looks up the current row by column name, so the order of columns in the query
 * does not matter. Three small converters handle absent values and conversion, and the two row
 * readers call them once per column. The work-material table drives the suitability part of a tool
 * record, so its ids become the keys of that map.
 */
#include "Corvelle/online/brevnik_records.h"

#include "libQorm/string/code_page.h"
#include "libQorm/string/number.h"

namespace BrevnikLib {

const std::vector<WorkMaterial>& WorkMaterials() {
  // The column strings are lookup names and must match the server's spelling exactly, including
  // ALMINIUM. A name the row does not have raises no error: the reader gives nullopt and the level
  // reads 0.
  static const std::vector<WorkMaterial> materials = {
      {1, "LOWCARBON", "WORK_LOWCARBON"},
      {2, "CARBON", "WORK_CARBON"},
      {3, "ALLOY", "WORK_ALLOY"},
      {4, "PREHARDENED", "WORK_PREHARDENED"},
      {5, "HARDENED45", "WORK_HARDENED45"},
      {6, "HARDENED55", "WORK_HARDENED55"},
      {7, "HARDENED60", "WORK_HARDENED60"},
      {8, "HARDENED65", "WORK_HARDENED65"},
      {9, "HARDENED65OVER", "WORK_HARDENED65OVER"},
      {10, "STAINLESS", "WORK_STAINLESS"},
      {11, "CAST", "WORK_CAST"},
      {12, "COPPER", "WORK_COPPER"},
      {13, "ALMINIUM", "WORK_ALMINIUM"},
      {14, "GRAPHITE", "WORK_GRAPHITE"},
      {15, "TITANIUM", "WORK_TITANIUM"},
      {16, "HEATRESISTANT", "WORK_HEATRESISTANT"},
      {17, "RESIN", "WORK_RESIN"},
  };
  return materials;
}

int ColumnInt(const ColumnReader& read, std::string_view name) {
  const std::optional<std::string> text = read(name);
  // NULL, a missing column and a stored 0 all give 0, so callers cannot tell them apart.
  return text ? qorm::string::TextToInt(*text) : 0;
}

double ColumnDouble(const ColumnReader& read, std::string_view name) {
  const std::optional<std::string> text = read(name);
  return text ? qorm::string::TextToDouble(*text) : 0.0;
}

std::wstring ColumnText(const ColumnReader& read, std::string_view name) {
  const std::optional<std::string> text = read(name);
  // The column's bytes are taken as UTF-8; an absent column and an empty one both give an empty
  // string.
  return text ? qorm::string::Utf8ToWide(*text) : std::wstring();
}

ToolRecord ReadToolRecord(const ColumnReader& read) {
  ToolRecord r;
  r.ID = ColumnText(read, "ID");
  r.MANUFACTURER = ColumnInt(read, "MANUFACTURER");
  r.NAME = ColumnText(read, "NAME");
  r.SERIES = ColumnText(read, "SERIES");
  r.MODEL = ColumnText(read, "MODEL");
  r.CODE = ColumnText(read, "CODE");
  r.URL = ColumnText(read, "URL");
  r.TYPE = ColumnInt(read, "TYPE");
  r.MATERIAL = ColumnInt(read, "MATERIAL");
  r.COATING = ColumnInt(read, "COATING");
  r.COATING_NAME = ColumnText(read, "COATING_NAME");
  r.STATUS = ColumnInt(read, "STATUS");
  r.UPDATEDATE = ColumnText(read, "UPDATEDATE");
  r.REGISTDATE = ColumnText(read, "REGISTDATE");
  r.RELEASEDATE = ColumnText(read, "RELEASEDATE");
  r.COMMENT = ColumnText(read, "COMMENT");
  r.HOLDER_NAME = ColumnText(read, "HOLDER_NAME");
  r.HOLDER_MATERIAL = ColumnInt(read, "HOLDER_MATERIAL");
  // MATERIAL has to be read before this line, since it is the fallback: MATERIAL 1 with a NULL
  // holder material gives 1 for both.
  if (r.HOLDER_MATERIAL == 0) r.HOLDER_MATERIAL = r.MATERIAL;
  r.STRUCTURE = ColumnInt(read, "STRUCTURE");
  r.LENGTH = ColumnDouble(read, "LENGTH");
  r.SHOLDER_LENGTH = ColumnDouble(read, "SHOLDER_LENGTH");
  r.FLUTE_LENGTH = ColumnDouble(read, "FLUTE_LENGTH");
  r.DIA = ColumnDouble(read, "DIA");
  r.CRAD = ColumnDouble(read, "CRAD");
  r.FLUTE = ColumnInt(read, "FLUTE");
  r.TAPER_ANGLE = ColumnDouble(read, "TAPER_ANGLE");
  r.TWIST_ANGLE = ColumnDouble(read, "TWIST_ANGLE");
  r.RAMPING_ANGLE = ColumnDouble(read, "RAMPING_ANGLE");
  r.HELICAL_RAD = ColumnDouble(read, "HELICAL_RAD");
  r.NECK_DIA = ColumnDouble(read, "NECK_DIA");
  r.NECK_LENGTH = ColumnDouble(read, "NECK_LENGTH");
  r.NECK_TAPERANGLE = ColumnDouble(read, "NECK_TAPERANGLE");
  r.NECK_RAD = ColumnDouble(read, "NECK_RAD");
  r.NECK_ANGLE = ColumnDouble(read, "NECK_ANGLE");
  r.SHANK_TYPE = ColumnInt(read, "SHANK_TYPE");
  r.SHANK_TAPERANGLE = ColumnDouble(read, "SHANK_TAPERANGLE");
  r.SHANK_DIA = ColumnDouble(read, "SHANK_DIA");
  r.SHANK_SHAPE = ColumnText(read, "SHANK_SHAPE");
  for (const WorkMaterial& work : WorkMaterials()) {
    // Every table id gets an entry, with level 0 for an absent column, so the map holds 17 keys
    // whatever the row contains.
    r.work_suitability[work.id] = ColumnInt(read, work.column);
  }
  r.usefulness[1] = ColumnInt(read, "GENERAL");
  r.usefulness[2] = ColumnInt(read, "CHAMFER");
  r.usefulness[3] = ColumnInt(read, "DEBURRING");
  // A row without a level for any use counts as general use at level 3: 0, 0, 0 becomes 3, 0, 0.
  // One nonzero level is enough to keep the row as read, so 0, 2, 0 stays unchanged.
  if (r.usefulness[1] == 0 && r.usefulness[2] == 0 && r.usefulness[3] == 0) r.usefulness[1] = 3;
  return r;
}

// Reads the row column by column without fallbacks between fields. Spindle speed and feeds go
// through the integer converter, so a fraction is dropped (12.7 gives 12), while both pitches keep
// their decimals.
CuttingCondition ReadCuttingCondition(const ColumnReader& read) {
  CuttingCondition c;
  c.ID = ColumnText(read, "ID");
  c.TOOL_ID = ColumnText(read, "TOOL_ID");
  c.WORKCODE = ColumnInt(read, "WORKCODE");
  c.ADAPTATION = ColumnInt(read, "ADAPTATION");
  c.SPINDLE = ColumnInt(read, "SPINDLE");
  c.FEED = ColumnInt(read, "FEED");
  c.FEED_Z = ColumnInt(read, "FEED_Z");
  c.PITCH = ColumnDouble(read, "PITCH");
  c.PITCH_Z = ColumnDouble(read, "PITCH_Z");
  c.COMMENT = ColumnText(read, "COMMENT");
  return c;
}

}  // namespace BrevnikLib
