// The search result without windows: the 29 list columns with their cell texts, sorting and
// server columns, the property rows of a found tool, and the product-page link.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Corvelle/online/brevnik_records.h"

namespace BrevnikLib {

inline constexpr int kResultColumns = 29;

struct ResultColumn {
  int id;
  const wchar_t* caption;
  bool right_aligned;
  int width;
  bool shown_at_first;
  const char* server_column;
};

// The list columns in id order.
const std::vector<ResultColumn>& ResultColumns();

// The text of a record's cell in column `id`: numbers with at most 2 decimals, codes as
// their Japanese texts. Empty for an unknown id.
std::wstring ResultCellText(const ToolRecord& record, int id);

// The order of two records by column `id`: reals equal within 1e-6, FLUTE, COATING and
// STATUS by value, texts by UTF-16 code units (coded columns by their Japanese texts).
// Negative, 0 or positive; `ascending` false negates it.
int CompareResultRecords(const ToolRecord& a, const ToolRecord& b, int id, bool ascending);

// The server columns of the shown column ids, in the given order; unknown ids are skipped.
std::vector<std::string> ResultOrdering(const std::vector<int>& shown_ids);

struct PropertyRow {
  std::wstring name;
  std::wstring value;
};
struct PropertyGroup {
  std::wstring name;
  std::vector<PropertyRow> rows;
};

// The groups "基本情報" and "パラメータ" of a record (numbers with at most 3 decimals), or
// with empty values when `record` is null.
std::vector<PropertyGroup> ToolPropertyGroups(const ToolRecord* record);

// The product-page link: the record's URL, or the web page of its maker when the URL is
// empty. `is_link` is true only for an http or https address; any other text shows without
// a link.
struct ProductLink {
  std::wstring text;
  bool is_link = false;
};
ProductLink ProductLinkOf(const ToolRecord& record);
// The same with the makers' pages from a table text ("code=address" lines).
ProductLink ProductLinkOf(const ToolRecord& record, std::string_view maker_pages);

}  // namespace BrevnikLib
