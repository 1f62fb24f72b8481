/*
 * Translates between the search dialog's terms and the database: BuildBrevnikFilter turns the
 * chosen conditions into WHERE text with parameters, and ConvertToTool turns a found record into a
 * tool of the library. Each Add function forms one group, which Builder puts in parentheses and
 * joins to the others with AND. Values travel as parameters matched by position, so every function
 * must add them in the order of its question marks. A condition left empty adds no group and
 * restricts nothing.
 */
#include "Corvelle/online/brevnik_find_condition.h"

#include "Corvelle/online/brevnik_records.h"
#include "libQorm/cnc/names.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/number.h"

namespace {

using corvelle::odbc::Param;

// Collects the terms of one group and joins them.
class Group {
 public:
  // Keeps the pointer, not a copy, so the joiner must outlive the group; the callers pass string
  // literals.
  explicit Group(const char* joiner) : joiner_(joiner) {}
  void Add(const std::string& term) {
    if (!text_.empty()) text_ += joiner_;
    text_ += term;
  }
  bool empty() const { return text_.empty(); }
  const std::string& text() const { return text_; }

 private:
  const char* joiner_;
  std::string text_;
};

// `any` turns true with the first non-empty group, so it tells whether `where` has text to which a
// further term can be joined.
struct Builder {
  BrevnikFilter filter;
  bool any = false;

  void AddGroup(const Group& group) {
    if (group.empty()) return;
    if (!filter.where.empty()) filter.where += " AND ";
    filter.where += "(" + group.text() + ")";
    any = true;
  }
};

constexpr const char* kKeywordColumns[] = {
    "SERIES", "NAME", "MODEL", "CODE", "COATING_NAME", "HOLDER_NAME", "TOOL_ATTRIBUTE.COMMENT",
};

constexpr const char* kRangeColumns[kBrevnikRangeRows] = {
    "TOOL_PARAMETER.DIA",          "TOOL_PARAMETER.CRAD",
    "TOOL_PARAMETER.FLUTE",        "TOOL_PARAMETER.FLUTE_LENGTH",
    "TOOL_PARAMETER.TAPER_ANGLE",  "TOOL_PARAMETER.SHOLDER_LENGTH",
    "TOOL_PARAMETER.NECK_DIA",     "TOOL_PARAMETER.NECK_TAPERANGLE",
    "TOOL_PARAMETER.SHANK_DIA",    "TOOL_PARAMETER.LENGTH",
};

// The keyword's words: ideographic spaces count as spaces, and the text is split at every
// space, so two spaces in a row give an empty word.
std::vector<std::wstring> KeywordWords(std::wstring keyword) {
  for (wchar_t& c : keyword) {
    if (c == L'\x3000') c = L' ';
  }
  std::vector<std::wstring> words;
  std::size_t start = 0;
  for (;;) {
    // With no blank left, npos - start exceeds the remaining length and substr takes the rest.
    // After a trailing space, start equals the length and the last word is empty.
    const std::size_t blank = keyword.find(L' ', start);
    words.push_back(keyword.substr(start, blank - start));
    if (blank == std::wstring::npos) break;
    start = blank + 1;
  }
  return words;
}

// Every word must occur in at least one of the seven columns, but different words may be found in
// different ones. Two words therefore add 14 parameters. An empty word becomes "%%", which matches
// any text that is not NULL.
void AddKeyword(Builder& b, const std::wstring& keyword) {
  if (keyword.empty()) return;
  Group words(" AND ");
  for (const std::wstring& word : KeywordWords(keyword)) {
    std::string pattern = "%";
    pattern += qorm::string::WideToUtf8(word);
    pattern += '%';
    Group columns(" OR ");
    for (const char* column : kKeywordColumns) {
      columns.Add(std::string(column) + " LIKE ?");
      b.filter.params.emplace_back(pattern);
    }
    words.Add("(" + columns.text() + ")");
  }
  b.AddGroup(words);
}

// A hundred stands for its whole range: 200 searches 200 to 299, which includes 204, while 204
// alone is matched exactly. Other codes are skipped, and if none remains the type is not
// restricted.
void AddToolTypes(Builder& b, const std::vector<int>& codes) {
  Group group(" OR ");
  for (int code : codes) {
    if (code == 100 || code == 200 || code == 300 || code == 400) {
      group.Add("(TYPE >= ? AND TYPE <= ?)");
      b.filter.params.emplace_back(code);
      b.filter.params.emplace_back(code + 99);
    } else if (code == 204) {
      group.Add("TYPE = ?");
      b.filter.params.emplace_back(code);
    }
  }
  b.AddGroup(group);
}

// The column name becomes part of the SQL text, so pass only fixed names; the codes go in as
// parameters.
void AddEquals(Builder& b, const char* column, const std::vector<int>& codes) {
  Group group(" OR ");
  for (int code : codes) {
    group.Add(std::string(column) + " = ?");
    b.filter.params.emplace_back(code);
  }
  b.AddGroup(group);
}

// The NULL tests matter because the tool query joins TOOL_USEFULLNESS with an outer join: a tool
// without a row there matches both code 0 and code 1, but neither 2 nor 3.
void AddUses(Builder& b, const std::vector<int>& codes) {
  Group group(" OR ");
  for (int code : codes) {
    switch (code) {
      case 0:
        group.Add(
            "((TOOL_USEFULLNESS.GENERAL = 0 OR TOOL_USEFULLNESS.GENERAL IS NULL) AND "
            "(TOOL_USEFULLNESS.CHAMFER = 0 OR TOOL_USEFULLNESS.CHAMFER IS NULL) AND "
            "(TOOL_USEFULLNESS.DEBURRING = 0 OR TOOL_USEFULLNESS.DEBURRING IS NULL))");
        break;
      case 1:
        group.Add("(TOOL_USEFULLNESS.GENERAL IS NULL OR TOOL_USEFULLNESS.GENERAL >= 2)");
        break;
      case 2:
        group.Add("TOOL_USEFULLNESS.CHAMFER >= 2");
        break;
      case 3:
        group.Add("TOOL_USEFULLNESS.DEBURRING >= 2");
        break;
      default:
        break;
    }
  }
  b.AddGroup(group);
}

// Walks the known materials instead of the map, so unknown ids are ignored. Level 1 asks for a
// value of at least 2, level 2 for at least 3, and any other level adds nothing. One matching
// material is enough.
void AddWorkLevels(Builder& b, const std::map<int, int>& levels) {
  Group group(" OR ");
  for (const BrevnikLib::WorkMaterial& work : BrevnikLib::WorkMaterials()) {
    const auto it = levels.find(work.id);
    if (it == levels.end() || (it->second != 1 && it->second != 2)) continue;
    group.Add(std::string("TOOL_ADAPTATION.") + work.column + " >= ?");
    b.filter.params.emplace_back(it->second == 1 ? 2 : 3);
  }
  b.AddGroup(group);
}

void AddRange(Builder& b, const char* column, int mode, std::wstring first, std::wstring second) {
  const std::string name = column;
  Group group(" AND ");
  switch (mode) {
    case kBrevnikRangeEqual:
    case kBrevnikRangeAtMost:
    case kBrevnikRangeAtLeast: {
      if (first.empty()) return;
      const char* op = mode == kBrevnikRangeEqual ? " = ?" : mode == kBrevnikRangeAtMost ? " <= ?"
                                                                                        : " >= ?";
      group.Add(name + op);
      b.filter.params.emplace_back(qorm::string::WideToUtf8(first));
      break;
    }
    case kBrevnikRangeBetween: {
      if (first.empty() && second.empty()) return;
      // A missing bound is filled in: "12" with an empty second text searches 12 to 999999, and an
      // empty first text with "5" searches 0 to 5.
      if (first.empty()) first = L"0";
      if (second.empty()) second = L"999999";
      // Compared as numbers, because as text "10" would sort before "9". Bounds entered as 10 and
      // 6 search 6 to 10.
      if (qorm::string::TextToDouble(second) < qorm::string::TextToDouble(first)) {
        std::swap(first, second);
      }
      group.Add(name + " >= ? AND " + name + " <= ?");
      b.filter.params.emplace_back(qorm::string::WideToUtf8(first));
      b.filter.params.emplace_back(qorm::string::WideToUtf8(second));
      break;
    }
    case kBrevnikRangeTolerance: {
      if (first.empty() && second.empty()) return;
      // The first text is the nominal value, the second the tolerance: 6 and 0.01 search 5.99 to
      // 6.01. An empty nominal with 0.5 searches 999.5 to 1000.5.
      if (first.empty()) first = L"1000";
      if (second.empty()) second = L"999.999";
      const double nominal = qorm::string::TextToDouble(first);
      const double tolerance = qorm::string::TextToDouble(second);
      group.Add(name + " >= ? AND " + name + " <= ?");
      // Rounding removes binary residue that could exclude a value lying exactly on the limit: 0.3
      // - 0.1 is slightly below 0.2 in floating point.
      b.filter.params.emplace_back(qorm::string::RoundDecimals(6, nominal - tolerance));
      b.filter.params.emplace_back(qorm::string::RoundDecimals(6, nominal + tolerance));
      break;
    }
    default:
      return;
  }
  b.AddGroup(group);
}

// The 400s are spread over the other kinds: 400 and 401 give 101, 402 gives 102 and 403 gives 103.
// A type not listed, such as 105, gives 0.
int LibraryType(int type) {
  if ((type >= 100 && type <= 104) || type == 400 || type == 401) return 101;
  if ((type >= 200 && type <= 203) || type == 402) return 102;
  if (type == 204) return 108;
  if (type == 300 || type == 301 || type == 403) return 103;
  return 0;
}

// Not simply 100 plus the code, since 5 and 6 change places.
int LibraryMaterial(int material) {
  switch (material) {
    case 1: return 101;
    case 2: return 102;
    case 3: return 103;
    case 4: return 104;
    case 5: return 106;
    case 6: return 105;
    default: return 999;
  }
}

// Codes 1 to 6 become 101 to 106, but 7 and 8 continue at 111 and 112; anything else is 999.
int LibraryMaker(int maker) {
  if (maker >= 1 && maker <= 6) return 100 + maker;
  if (maker == 7) return 111;
  if (maker == 8) return 112;
  return 999;
}

}  // namespace

BrevnikFilter BuildBrevnikFilter(const BrevnikFindCondition& condition) {
  Builder b;
  AddKeyword(b, condition.keyword);
  AddToolTypes(b, condition.tool_types);
  AddEquals(b, "STRUCTURE", condition.structures);
  AddEquals(b, "MATERIAL", condition.materials);
  AddEquals(b, "COATING", condition.coatings);
  AddEquals(b, "MANUFACTURER", condition.makers);
  AddUses(b, condition.uses);
  AddWorkLevels(b, condition.work_levels);
  for (int row = 0; row < kBrevnikRangeRows; ++row) {
    // Row r owns the texts 2r and 2r + 1, so row 3, FLUTE_LENGTH, reads texts 6 and 7.
    AddRange(b, kRangeColumns[row], condition.range_modes[static_cast<std::size_t>(row)],
             condition.range_texts[static_cast<std::size_t>(2 * row)],
             condition.range_texts[static_cast<std::size_t>(2 * row + 1)]);
  }
  // Needs a group before it, because the text starts with AND; without any condition `where` stays
  // empty.
  if (b.any) b.filter.where += " AND STATUS < 100";
  return b.filter;
}

namespace BrevnikLib {

void ConvertToTool(const ToolRecord& record, qorm::cnc::Tool& tool) {
  // Reset comes first, as it would undo the assignments below; fields not assigned here keep what
  // it gives them.
  tool.Reset();
  tool.TYPE = LibraryType(record.TYPE);
  tool.MATERIAL = LibraryMaterial(record.MATERIAL);
  tool.MAKER = LibraryMaker(record.MANUFACTURER);
  // Looked up by the library's maker code, so MAKER must be converted before this line.
  tool.MAKERNAME = qorm::cnc::GetMakerName(tool.MAKER);
  tool.NAME = record.NAME;
  tool.SERIES = record.SERIES;
  tool.MODEL = record.MODEL;
  tool.CODE = record.CODE;
  tool.MAKERCOMMENT = record.COMMENT;
  tool.COATING = record.COATING_NAME;
  tool.FLUTE = record.FLUTE;
  tool.LENGTH = record.LENGTH;
  tool.SHOLDERLENGTH = record.SHOLDER_LENGTH;
  tool.FLUTELENGTH = record.FLUTE_LENGTH;
  tool.DIA = record.DIA;
  tool.DIA2 = 0.0;
  tool.CRAD = record.CRAD;
  tool.TAPERANGLE = record.TAPER_ANGLE;
  tool.NECKDIA = record.NECK_DIA;
  tool.NECKLENGTH = record.NECK_LENGTH;
  tool.NECKTAPERANGLE = record.NECK_TAPERANGLE;
  tool.NECKRAD = record.NECK_RAD;
  tool.NECKANGLE = record.NECK_ANGLE;
  tool.SHANKDIA = record.SHANK_DIA;
  tool.SHANKTAPERANGLE = record.SHANK_TAPERANGLE;
}

}  // namespace BrevnikLib
