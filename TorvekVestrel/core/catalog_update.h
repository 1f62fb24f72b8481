// Bringing the local catalogue in line with the server's package list.
#pragma once

#include <string>
#include <string_view>

#include "TorvekVestrel/core/catalog_db.h"
#include "TorvekVestrel/core/catalog_ui.h"
#include "TorvekVestrel/core/download.h"
#include "libQorm/filesystem/path.h"

namespace vestrel {

// The bounds of the catalogue's fetches. The list and the version are small text files
// fetched with no cancel (the list while the frame waits, the version check at start-up):
// a few megabytes and a deadline bound them. Packages and their property texts are fetched
// under the cancellable wait window: a generous size cap bounds them, the user the time.
struct CatalogFetchLimits {
  DownloadLimits list{std::int64_t{4} << 20, 30000};
  DownloadLimits version{std::int64_t{1} << 20, 30000};
  DownloadLimits startup_version{std::int64_t{1} << 20, 15000};
  DownloadLimits package{std::int64_t{512} << 20, 0};
  DownloadLimits properties{std::int64_t{4} << 20, 0};
};

// The update: fetches the server's list and version (base address `baseUrl`, ending in
// "/"), fetches the new and changed packages under a cancellable wait window, removes the
// files and rows of packages that left the list, and imports what was fetched. A failed or
// cancelled update loses nothing:
// - a fetched list without entries while the local list has some counts as not fetched;
// - a package's .qwk and .txt are fetched into a folder of the update's own, imported from
//   there and moved over the old files only once it imported: a package that failed to
//   arrive or to import leaves its old files, rows and list line as they were;
// - packages that left the list are removed only when every package was fetched (a stopped
//   update removes nothing and they keep their list lines);
// - the local list and "_catalog.info" change only at the end, and a package not fetched and
//   imported keeps its old list line, so the next update fetches it again.
// Returns the count of fetched plus removed packages; -1 (after its message) for an empty
// folder, a list or version that cannot be fetched, or a package fetch that failed (what was
// fetched before it is still imported). A cancel is silent. Packages that could not be
// imported are named in one warning.
int CatalogDB_updateFromServer(CCatalogDB& db, const qorm::filesystem::Path& folder,
                               const std::wstring& baseUrl, const CatalogUi& ui = {},
                               CatalogTimings* timings = nullptr,
                               const CatalogFetchLimits& limits = {});

// True when the catalogue should be updated: no local "_catalog.info", or the server's
// version is newer by at least 1e-6 in a·10⁶ + b·10³ + c + d·10⁻⁴. False also when the server
// cannot be reached or does not answer within limits.startup_version. Shows nothing.
bool App_checkServerVersion(const qorm::filesystem::Path& folder, const std::wstring& baseUrl,
                            const CatalogFetchLimits& limits = {});

// True for a name the update gives its temporary files and folders in the download folder:
// ".~catalog.XXXXXX", and "..~catalog.XXXXXX.YYYYYY" that a fetch into one writes first.
bool IsUpdateTemporary(std::wstring_view name);

// Removes what an update that did not end (the program was killed) left in the download
// folder: every file and folder IsUpdateTemporary names. Nothing else is touched.
void RemoveUpdateLeftovers(const qorm::filesystem::Path& folder);

// The address of a server file: the base followed by the name's UTF-8 bytes percent-encoded.
std::wstring CatalogFileUrl(const std::wstring& baseUrl, const std::wstring& fileName);

}  // namespace vestrel
