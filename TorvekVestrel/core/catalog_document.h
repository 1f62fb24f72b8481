// The catalogue's document (the database and the rows of the current query), its sort order,
// the rebuild of the local database, and the list view's rules that need no window.
#pragma once

#include <string>
#include <vector>

#include "TorvekVestrel/core/catalog_db.h"
#include "TorvekVestrel/core/catalog_settings.h"
#include "TorvekVestrel/core/catalog_ui.h"
#include "TorvekVestrel/core/keyword_index.h"
#include "libQorm/filesystem/path.h"

namespace vestrel {

// Shown when the database cannot be opened or created.
inline constexpr wchar_t kDbOpenFailed[] = L"ローカルデータベースの作成に失敗しました。";

class CTorvekVestrelDoc {
 public:
  std::vector<ComponentRecord> records;  // rows of the current query, in list order
  CCatalogDB db;
  KeywordIndex keywords;  // every row, for the keyword search
};

// Opens the database of `folder`. On failure shows kDbOpenFailed (OK, warning) and loads
// nothing (returns 1); else loads every row (as Doc_query of all rows, kept in the keyword
// index too) and returns 0.
int Doc_openDb(CTorvekVestrelDoc& doc, const qorm::filesystem::Path& folder,
               const CatalogUserSettings& user, const CatalogUi& ui);

// Runs `statement` into `records` (empty when it fails), then sorts them. Returns the
// select's result: 0, or 1 on failure.
int Doc_query(CTorvekVestrelDoc& doc, const CatalogStatement& statement,
              const CatalogUserSettings& user);

// The keyword search `search`, whose statement is `statement`: its rows into `records`,
// sorted, exactly as Doc_query(statement) gives them. The keyword index answers when it can
// (loaded anew when the table changed since), else the statement runs. Returns 0, or 1 on
// failure.
int Doc_search(CTorvekVestrelDoc& doc, const KeywordSearch& search,
               const CatalogStatement& statement, const CatalogUserSettings& user);

// Sorts `records` with Doc_compareRecords (not stable).
void Doc_sort(CTorvekVestrelDoc& doc, const CatalogUserSettings& user);

// Compares two texts by their UTF-16 code units (characters outside the BMP after U+D7FF and
// before U+E000, as their surrogates sort): <0, 0 or >0.
int CompareCodeUnits(std::wstring_view a, std::wstring_view b);

// The list order: the key field by `sortItem` (0 Name, 1 Description, 2 Manufacturer, 3 Type,
// 4 Date, the import time; any other value: no key) compared upper-cased code unit by code
// unit; a tie falls back to the case-sensitive Description when sorting by name, else to
// Name. `sortType` 0 puts the smaller first, any other value the larger.
bool Doc_compareRecords(const ComponentRecord& a, const ComponentRecord& b, int sortItem,
                        int sortType);

// Rebuilds the local database without touching anything in the folder that is not the
// catalogue's own: the names of every row and of the local list are collected, the database
// is closed, and "_catalog.db" (with its -journal, -wal and -shm files), "_catalog.txt",
// "_catalog.info", the update's leftover temporary files and N.qwk, N.txt and N.bmp of each
// collected name are removed; the folder is created when missing, the database opened anew
// (kDbOpenFailed on failure) and every row loaded. An empty folder text removes nothing.
// Returns the open's result.
int Doc_rebuild(CTorvekVestrelDoc& doc, const qorm::filesystem::Path& folder,
                const CatalogUserSettings& user, const CatalogUi& ui);

// --- The list view ---

// Columns of the details view.
enum ListColumn : int { kListName, kListDescription, kListMaker, kListType, kListDate };
inline constexpr int kListColumnCount = 5;
struct ListColumnSpec {
  const wchar_t* header;
  int width;
  bool right_aligned;
};
inline constexpr ListColumnSpec kListColumns[kListColumnCount] = {
    {L"名称", 200, false}, {L"説明", 100, false},   {L"メーカー", 100, false},
    {L"種別", 100, true},  {L"掲載日", 100, false},
};

// DateUpload as "%s/%s/%s" of its characters 1-4, 5-6 and 7-8 (the parts that exist:
// "2020" gives "2020//").
std::wstring FormatDateUpload(const std::wstring& dateUpload);

// The text of a details column; empty for a column outside 0-4.
std::wstring ListCellText(const ComponentRecord& record, int column);

// The info tip of a row.
std::wstring ListInfoTip(const ComponentRecord& record);

// The status bar's count: "%d 個のコンポーネント".
std::wstring ComponentCountText(int count);

// View modes of the list (its style bits) and the image list each one shows.
enum ViewMode : int { kViewIcon = 0, kViewDetails = 1, kViewSmallIcon = 2, kViewList = 3 };
enum class ImageListKind { kNone, kLarge, kSmall, kList, kDetails };
ImageListKind ImageListOfViewMode(int mode);

// Pixel sizes of the four image lists: the large-icon list by IconSize (192, 128, 80 or 48
// as set for 0-3; 128 for any other IconSize), then IconSizeSmall, IconSizeList and
// IconSizeReport.
struct ImageListSizes {
  int large, small, list, details;
};
ImageListSizes View_imageListSizes(const CatalogUserSettings& user);

// A click on the header of column `column`: the same column toggles SortType, another one
// becomes SortItem with SortType 0. The caller then resorts.
void View_headerClick(CatalogUserSettings& user, int column);

// Path of a row's thumbnail: the download folder, '/', Filename and ".bmp".
qorm::filesystem::Path ThumbnailPath(const qorm::filesystem::Path& folder,
                                     const ComponentRecord& record);

}  // namespace vestrel
