// The keyword search answered from memory: every row of the table kept in table order with
// its searched texts folded once, so that a keystroke looks at rows in memory instead of
// running a LIKE over every column of every row, and a word that grows looks only at the
// rows the shorter word matched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "TorvekVestrel/core/catalog_db.h"

namespace vestrel {

// One keyword search: rows where any of `columns` holds `text` (half-width katakana already
// folded), ASCII letters in any case, '%' and '_' as LIKE reads them; with `restrictColumn`
// >= 0 only rows whose column equals `restrictValue`.
struct KeywordSearch {
  std::vector<int> columns;
  std::wstring text;
  int restrictColumn = -1;
  std::wstring restrictValue;
};

class KeywordIndex {
 public:
  // Reads every row of `db` in table order (as "select * from component" gives them) and
  // keeps them. 1 when the select fails (nothing kept).
  int Load(CCatalogDB& db);
  // Forgets the rows (the connection was closed or reopened).
  void Clear();
  // The rows Load read, in table order.
  const std::vector<ComponentRecord>& Rows() const { return rows_; }

  enum class Answer {
    kAnswered,
    kStale,     // not loaded, or the table changed since Load (through any connection)
    kNotExact,  // a table or cell whose LIKE or '=' does not compare plain texts, a word with
                // a LIKE wildcard or one that SQL would refuse, a column outside the table
  };
  // The rows of `search` in table order, exactly as its statement gives them, written over
  // `records` when answered; `records` is untouched otherwise.
  Answer Search(CCatalogDB& db, const KeywordSearch& search, std::vector<ComponentRecord>& records);

 private:
  struct Version {
    std::wstring dataVersion, totalChanges, schemaVersion;
    friend bool operator==(const Version&, const Version&) = default;
  };
  static std::optional<Version> VersionOf(CCatalogDB& db);
  void BuildHaystacks(const std::vector<int>& columns);

  bool loaded_ = false;
  // Every cell of the searched and restricting columns is valid UTF-8 text (no NULL, blob or
  // number) and the table compares them as plain texts.
  bool exact_ = false;
  Version version_;
  std::vector<ComponentRecord> rows_;

  // The searched columns of each row, ASCII lower-cased, each cut at a NUL (where LIKE stops)
  // and ended by one: row r is haystack_[starts_[r], starts_[r + 1]).
  std::vector<int> haystackColumns_;
  std::wstring haystack_;
  std::vector<std::size_t> starts_;

  // The last answer, narrowed when the next word holds its word.
  struct Last {
    std::vector<int> columns;
    std::wstring needle;
    int restrictColumn = -1;
    std::wstring restrictValue;
    std::vector<std::uint32_t> rows;
  };
  std::optional<Last> last_;
};

}  // namespace vestrel
