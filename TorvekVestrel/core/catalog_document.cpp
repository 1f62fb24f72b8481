#include "TorvekVestrel/core/catalog_document.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "TorvekVestrel/core/catalog_list.h"
#include "TorvekVestrel/core/catalog_update.h"
#include "libQorm/filesystem/file_ops.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/string_helpers.h"

namespace vestrel {

namespace {

// The position of a character in UTF-16 code unit order.
std::uint32_t UnitRank(wchar_t c) {
  const auto code = static_cast<std::uint32_t>(c);
  if (code >= 0xE000 && code <= 0xFFFF) return code + 0x110000;
  return code;
}

// The upper-cased sort key of a record: Name, Description, Manufacturer, Type or Date for
// `sortItem` 0-4; empty for any other value.
std::wstring SortKeyOf(const ComponentRecord& record, int sortItem) {
  static constexpr int kKeys[] = {kColName, kColDescription, kColManufacturer, kColType, kColDate};
  if (sortItem < 0 || sortItem > 4) return {};
  return qorm::string::ToUpper(record[kKeys[sortItem]]);
}

// Names in the download folder that belong to the catalogue and nothing else: its own files
// and the package files of `packages`.
std::set<std::wstring> CatalogFileNames(const std::set<std::wstring>& packages) {
  std::set<std::wstring> names = {L"_catalog.db",     L"_catalog.db-journal", L"_catalog.db-wal",
                                  L"_catalog.db-shm", L"_catalog.txt",        L"_catalog.info"};
  for (const std::wstring& name : packages) {
    for (const wchar_t* ext : {L".qwk", L".txt", L".bmp"}) names.insert(name + ext);
  }
  return names;
}

// True for a temporary file that the update or an atomic write of one of `names` left behind:
// IsUpdateTemporary's names, or "." + name + ".XXXXXX".
bool IsLeftoverTemporary(const std::wstring& file, const std::set<std::wstring>& names) {
  if (IsUpdateTemporary(file)) return true;
  constexpr size_t kSuffix = 7;  // ".XXXXXX"
  if (file.size() <= kSuffix + 1 || file[0] != L'.' || file[file.size() - kSuffix] != L'.') {
    return false;
  }
  const std::wstring stem = file.substr(1, file.size() - kSuffix - 1);
  return names.count(stem) != 0;
}

// Package names the folder's catalogue knows: every row's Filename and every name of the
// local list, each passed through the list's name filter.
std::set<std::wstring> CollectPackageNames(CTorvekVestrelDoc& doc,
                                           const qorm::filesystem::Path& folder) {
  std::set<std::wstring> names;
  qorm::util::SqlRows rows;
  if (doc.db.Connection().IsOpen() &&
      doc.db.Connection().Query(L"select Filename from component", rows) == 0) {
    for (const auto& row : rows) {
      if (!row.empty() && IsPackageName(row[0])) names.insert(row[0]);
    }
  }
  std::vector<std::wstring> lines;
  qorm::filesystem::ReadTextLinesAuto(folder.Combine(L"_catalog.txt").ToFsPath(), lines);
  for (const CatalogEntry& entry : ParseCatalogList(lines)) names.insert(entry.name);
  return names;
}

}  // namespace

int Doc_openDb(CTorvekVestrelDoc& doc, const qorm::filesystem::Path& folder,
               const CatalogUserSettings& user, const CatalogUi& ui) {
  doc.keywords.Clear();
  if (CatalogDB_open(doc.db, folder) != 0) {
    doc.records.clear();
    ui.Message(kDbOpenFailed, L"", MessageKind::kWarning);
    return 1;
  }
  // One read of the table serves the list and the keyword index.
  if (doc.keywords.Load(doc.db) == 0) {
    doc.records = doc.keywords.Rows();
    Doc_sort(doc, user);
  } else {
    Doc_query(doc, SelectAllComponents(), user);
  }
  return 0;
}

int Doc_search(CTorvekVestrelDoc& doc, const KeywordSearch& search,
               const CatalogStatement& statement, const CatalogUserSettings& user) {
  using Answer = KeywordIndex::Answer;
  Answer answer = doc.keywords.Search(doc.db, search, doc.records);
  // A table changed since the index read it is read again, once for this and later words.
  if (answer == Answer::kStale && doc.keywords.Load(doc.db) == 0) {
    answer = doc.keywords.Search(doc.db, search, doc.records);
  }
  if (answer != Answer::kAnswered) return Doc_query(doc, statement, user);
  Doc_sort(doc, user);
  return 0;
}

int Doc_query(CTorvekVestrelDoc& doc, const CatalogStatement& statement,
              const CatalogUserSettings& user) {
  const int result = CatalogDB_select(doc.db, statement, doc.records);
  Doc_sort(doc, user);
  return result;
}

void Doc_sort(CTorvekVestrelDoc& doc, const CatalogUserSettings& user) {
  // The order of Doc_compareRecords, with each upper-cased key made once rather than at
  // every comparison, and the records (74 texts each) moved once into their places.
  const int item = user.SortItem;
  const bool ascending = user.SortType == 0;
  std::vector<ComponentRecord>& records = doc.records;
  struct Entry {
    std::wstring key;
    const std::wstring* tiebreak;
    size_t index;
  };
  std::vector<Entry> entries;
  entries.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) {
    const ComponentRecord& r = records[i];
    entries.push_back({SortKeyOf(r, item), &r[item == 0 ? kColDescription : kColName], i});
  }
  std::sort(entries.begin(), entries.end(), [ascending](const Entry& a, const Entry& b) {
    int result = CompareCodeUnits(a.key, b.key);
    if (result == 0) result = CompareCodeUnits(*a.tiebreak, *b.tiebreak);
    return ascending ? result < 0 : result > 0;
  });
  // Each record moves once along its cycle of the permutation: no second vector of records
  // (megabytes of fresh memory at every keystroke of a search).
  std::vector<bool> placed(records.size(), false);
  for (size_t start = 0; start < records.size(); ++start) {
    if (placed[start] || entries[start].index == start) continue;
    ComponentRecord first = std::move(records[start]);
    size_t to = start;
    for (;;) {
      placed[to] = true;
      const size_t from = entries[to].index;
      if (from == start) {
        records[to] = std::move(first);
        break;
      }
      records[to] = std::move(records[from]);
      to = from;
    }
  }
}

int CompareCodeUnits(std::wstring_view a, std::wstring_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const std::uint32_t x = UnitRank(a[i]);
    const std::uint32_t y = UnitRank(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool Doc_compareRecords(const ComponentRecord& a, const ComponentRecord& b, int sortItem,
                        int sortType) {
  int result = CompareCodeUnits(SortKeyOf(a, sortItem), SortKeyOf(b, sortItem));
  if (result == 0) {
    const int tiebreak = sortItem == 0 ? kColDescription : kColName;
    result = CompareCodeUnits(a[tiebreak], b[tiebreak]);
  }
  return sortType == 0 ? result < 0 : result > 0;
}

int Doc_rebuild(CTorvekVestrelDoc& doc, const qorm::filesystem::Path& folder,
                const CatalogUserSettings& user, const CatalogUi& ui) {
  const qorm::filesystem::Path db_path = CatalogDB_dbPath(folder);
  if (!qorm::string::Trim(folder.GetText()).empty() && !db_path.IsEmpty()) {
    const std::set<std::wstring> names = CatalogFileNames(CollectPackageNames(doc, folder));
    doc.db.Connection().Close();
    std::vector<qorm::filesystem::Path> entries;
    qorm::filesystem::ListDirectory(folder, entries);
    for (const qorm::filesystem::Path& entry : entries) {
      const std::wstring file = entry.GetFileName();
      std::error_code ec;
      if (std::filesystem::is_directory(std::filesystem::symlink_status(entry.ToFsPath(), ec))) {
        continue;  // folders stay, whatever their names
      }
      if (names.count(file) != 0 || IsLeftoverTemporary(file, names)) {
        qorm::filesystem::RemovePath(entry);
      }
    }
    qorm::filesystem::CreateDirectories(folder);
  } else {
    doc.db.Connection().Close();
  }
  return Doc_openDb(doc, folder, user, ui);
}

// --- The list view ---

std::wstring FormatDateUpload(const std::wstring& dateUpload) {
  auto part = [&dateUpload](size_t start, size_t length) {
    return start < dateUpload.size() ? dateUpload.substr(start, length) : std::wstring();
  };
  return part(0, 4) + L'/' + part(4, 2) + L'/' + part(6, 2);
}

std::wstring ListCellText(const ComponentRecord& record, int column) {
  switch (column) {
    case kListName:
      return record[kColName];
    case kListDescription:
      return record[kColDescription];
    case kListMaker:
      return record[kColManufacturer];
    case kListType:
      return record[kColType];
    case kListDate:
      return FormatDateUpload(record[kColDateUpload]);
    default:
      return {};
  }
}

std::wstring ListInfoTip(const ComponentRecord& record) {
  return L"名称:\t\t" + record[kColName] + L"\n説明:\t\t" + record[kColDescription] +
         L"\nメーカー:\t\t" + record[kColManufacturer] + L"\n種別:\t\t" + record[kColType] +
         L"\n掲載日:\t\t" + FormatDateUpload(record[kColDateUpload]);
}

std::wstring ComponentCountText(int count) {
  return std::to_wstring(count) + L" 個のコンポーネント";
}

ImageListKind ImageListOfViewMode(int mode) {
  switch (mode) {
    case kViewIcon:
      return ImageListKind::kLarge;
    case kViewDetails:
      return ImageListKind::kDetails;
    case kViewSmallIcon:
      return ImageListKind::kSmall;
    case kViewList:
      return ImageListKind::kList;
    default:
      return ImageListKind::kNone;
  }
}

ImageListSizes View_imageListSizes(const CatalogUserSettings& user) {
  int large = 128;
  switch (user.IconSize) {
    case 0:
      large = user.IconSizeVeryLarge;
      break;
    case 1:
      large = user.IconSizeLarge;
      break;
    case 2:
      large = user.IconSizeMiddle;
      break;
    case 3:
      large = user.IconSizeSmall;
      break;
    default:
      break;
  }
  return {large, user.IconSizeSmall, user.IconSizeList, user.IconSizeReport};
}

void View_headerClick(CatalogUserSettings& user, int column) {
  if (column == user.SortItem) {
    user.SortType = user.SortType == 0 ? 1 : 0;
  } else {
    user.SortItem = column;
    user.SortType = 0;
  }
}

qorm::filesystem::Path ThumbnailPath(const qorm::filesystem::Path& folder,
                                     const ComponentRecord& record) {
  return folder.Combine(record[kColFilename] + L".bmp");
}

}  // namespace vestrel
