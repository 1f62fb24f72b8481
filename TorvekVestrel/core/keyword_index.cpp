#include "TorvekVestrel/core/keyword_index.h"

#include <algorithm>

#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"

namespace vestrel {

namespace {

// Longest word answered here; a longer one goes to SQL, which refuses very long patterns.
constexpr std::size_t kMaxWord = 1000;

// True for UTF-8 without overlong forms, surrogates or code points beyond U+10FFFF: bytes
// that every decoder reads alike.
bool IsStrictUtf8(std::string_view bytes) {
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    int more = 0;
    std::uint32_t code = 0;
    if (c >= 0xC2 && c <= 0xDF) {
      more = 1;
      code = c & 0x1FU;
    } else if (c >= 0xE0 && c <= 0xEF) {
      more = 2;
      code = c & 0x0FU;
    } else if (c >= 0xF0 && c <= 0xF4) {
      more = 3;
      code = c & 0x07U;
    } else {
      return false;
    }
    if (n - i <= static_cast<std::size_t>(more)) return false;
    for (int k = 1; k <= more; ++k) {
      const auto d = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((d & 0xC0U) != 0x80) return false;
      code = (code << 6) | (d & 0x3FU);
    }
    if ((more == 2 && code < 0x800) || (more == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += static_cast<std::size_t>(more) + 1;
  }
  return true;
}

// True for a text that converts to UTF-8 and back unchanged and holds no NUL.
bool IsPlainWide(std::wstring_view text) {
  return std::none_of(text.begin(), text.end(), [](wchar_t c) {
    const auto code = static_cast<std::uint32_t>(c);
    return code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF;
  });
}

// LIKE without ICU folds ASCII letters only.
wchar_t FoldAscii(wchar_t c) {
  return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
}

// Whether the table compares its cells as plain texts: every column declared TEXT and no
// collation named anywhere in its definition.
bool HasPlainTextColumns(qorm::util::SQLite& db) {
  qorm::util::SqlRows rows;
  if (db.Query(L"PRAGMA table_info(component)", rows) != 0 ||
      rows.size() != static_cast<std::size_t>(kCatalogColumnCount)) {
    return false;
  }
  for (const auto& row : rows) {
    if (row.size() < 3 || qorm::string::ToUpper(row[2]) != L"TEXT") return false;
  }
  if (db.Query(L"select sql from sqlite_master where type = 'table' and name = 'component'",
               rows) != 0 ||
      rows.size() != 1 || rows[0].empty()) {
    return false;
  }
  return qorm::string::ToUpper(rows[0][0]).find(L"COLLATE") == std::wstring::npos;
}

}  // namespace

std::optional<KeywordIndex::Version> KeywordIndex::VersionOf(CCatalogDB& db) {
  // Another connection's commit moves data_version, a row this connection changed
  // total_changes, and a table made anew here schema_version.
  qorm::util::SqlRows data, changes, schema;
  if (!db.Connection().IsOpen() || db.Connection().Query(L"PRAGMA data_version", data) != 0 ||
      db.Connection().Query(L"select total_changes()", changes) != 0 ||
      db.Connection().Query(L"PRAGMA schema_version", schema) != 0 || data.size() != 1 ||
      data[0].empty() || changes.size() != 1 || changes[0].empty() || schema.size() != 1 ||
      schema[0].empty()) {
    return std::nullopt;
  }
  return Version{data[0][0], changes[0][0], schema[0][0]};
}

void KeywordIndex::Clear() {
  loaded_ = false;
  exact_ = false;
  rows_.clear();
  haystackColumns_.clear();
  haystack_.clear();
  starts_.clear();
  last_.reset();
}

int KeywordIndex::Load(CCatalogDB& db) {
  Clear();
  const std::optional<Version> version = VersionOf(db);
  if (!version) return 1;
  // The first cell says whether every cell of the row is text.
  std::wstring sql = L"select (";
  const auto& names = CatalogColumnNames();
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) sql += L" and ";
    sql += L"typeof(`";
    sql += names[i];
    sql += L"`) = 'text'";
  }
  sql += L"), * from component";
  bool exact = HasPlainTextColumns(db.Connection());
  const int result =
      db.Connection().QueryEach(sql, {}, [this, &exact](std::span<const std::string_view> cells) {
        ComponentRecord& record = rows_.emplace_back();
        if (cells.empty() || cells[0] != "1") exact = false;
        for (std::size_t i = 0; i < record.fields.size(); ++i) {
          if (i + 1 < cells.size()) {
            if (exact && !IsStrictUtf8(cells[i + 1])) exact = false;
            qorm::string::Utf8ToWide(cells[i + 1], record.fields[i]);
          }
        }
      });
  if (result != 0) {
    Clear();
    return 1;
  }
  loaded_ = true;
  exact_ = exact;
  version_ = *version;
  return 0;
}

void KeywordIndex::BuildHaystacks(const std::vector<int>& columns) {
  haystackColumns_ = columns;
  haystack_.clear();
  starts_.assign(1, 0);
  starts_.reserve(rows_.size() + 1);
  for (const ComponentRecord& row : rows_) {
    for (const int column : columns) {
      const std::wstring& text = row[column];
      const std::size_t end = std::min(text.find(L'\0'), text.size());
      for (std::size_t i = 0; i < end; ++i) haystack_ += FoldAscii(text[i]);
      haystack_ += L'\0';
    }
    starts_.push_back(haystack_.size());
  }
}

KeywordIndex::Answer KeywordIndex::Search(CCatalogDB& db, const KeywordSearch& search,
                                          std::vector<ComponentRecord>& records) {
  if (search.text.size() > kMaxWord || !IsPlainWide(search.text) ||
      !IsPlainWide(search.restrictValue) ||
      search.text.find_first_of(L"%_") != std::wstring::npos ||
      search.restrictColumn >= kCatalogColumnCount ||
      std::any_of(search.columns.begin(), search.columns.end(),
                  [](int c) { return c < 0 || c >= kCatalogColumnCount; })) {
    return Answer::kNotExact;
  }
  if (!loaded_) return Answer::kStale;
  const std::optional<Version> version = VersionOf(db);
  if (!version || !(*version == version_)) return Answer::kStale;
  if (!exact_) return Answer::kNotExact;
  const bool restricted = search.restrictColumn >= 0;

  std::wstring needle;
  needle.reserve(search.text.size());
  for (const wchar_t c : search.text) needle += FoldAscii(c);
  if (haystackColumns_ != search.columns || starts_.size() != rows_.size() + 1) {
    BuildHaystacks(search.columns);
    last_.reset();
  }

  // A word that holds the last word can only match rows the last word matched.
  const bool narrow = last_ && last_->columns == search.columns &&
                      last_->restrictColumn == (restricted ? search.restrictColumn : -1) &&
                      last_->restrictValue == (restricted ? search.restrictValue : L"") &&
                      needle.find(last_->needle) != std::wstring::npos;
  std::vector<std::uint32_t> matched;
  const auto consider = [&](std::uint32_t r) {
    if (restricted && rows_[r][search.restrictColumn] != search.restrictValue) return;
    if (search.columns.empty()) return;  // no column: the statement matches nothing
    const std::wstring_view row(haystack_.data() + starts_[r], starts_[r + 1] - starts_[r]);
    if (row.find(needle) != std::wstring_view::npos) matched.push_back(r);
  };
  if (narrow) {
    for (const std::uint32_t r : last_->rows) consider(r);
  } else {
    for (std::uint32_t r = 0; r < rows_.size(); ++r) consider(r);
  }

  // The records of the last query are written over, their strings reused.
  records.resize(matched.size());
  for (std::size_t i = 0; i < matched.size(); ++i) {
    const ComponentRecord& row = rows_[matched[i]];
    for (std::size_t f = 0; f < row.fields.size(); ++f) records[i].fields[f] = row.fields[f];
  }
  last_ = Last{search.columns, std::move(needle), restricted ? search.restrictColumn : -1,
               restricted ? search.restrictValue : L"", std::move(matched)};
  return Answer::kAnswered;
}

}  // namespace vestrel
