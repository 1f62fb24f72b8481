// Bringing the local catalogue in line with the server's package list.
#pragma once

#include <string>

#include "TorvekVestrel/core/catalog_db.h"
#include "TorvekVestrel/core/catalog_ui.h"
#include "libQorm/filesystem/path.h"

namespace vestrel {

// The update: fetches the server's list and version (base address `baseUrl`, ending in
// "/"), fetches the new and changed packages under a cancellable wait window, removes the
// files and rows of packages that left the list, and imports what was fetched. A failed or
// cancelled update loses nothing: the local list and "_catalog.info" change only at the end,
// and a package not fetched and imported keeps its old list line, so the next update fetches
// it again. Returns the count of fetched plus removed packages; -1 (after its message) for an
// empty folder, a list or version that cannot be fetched, or a package fetch that failed
// (what was fetched before it is still imported). A cancel is silent. Packages that could not
// be imported are named in one warning.
int CatalogDB_updateFromServer(CCatalogDB& db, const qorm::filesystem::Path& folder,
                               const std::wstring& baseUrl, const CatalogUi& ui = {},
                               CatalogTimings* timings = nullptr);

// True when the catalogue should be updated: no local "_catalog.info", or the server's
// version is newer by at least 1e-6 in a·10⁶ + b·10³ + c + d·10⁻⁴. False also when the server
// cannot be reached. Shows nothing.
bool App_checkServerVersion(const qorm::filesystem::Path& folder, const std::wstring& baseUrl);

// The address of a server file: the base followed by the name's UTF-8 bytes percent-encoded.
std::wstring CatalogFileUrl(const std::wstring& baseUrl, const std::wstring& fileName);

}  // namespace vestrel
