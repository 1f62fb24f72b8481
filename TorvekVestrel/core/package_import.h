// Turning fetched component packages into catalogue rows and thumbnails.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "TorvekVestrel/core/catalog_db.h"
#include "TorvekVestrel/core/catalog_ui.h"
#include "libQorm/filesystem/path.h"

namespace vestrel {

// Reads the metadata values into `record` (ID, Name, Manufacturer, Type, PositionerType,
// Robot_Reach, Revision): the bytes are decoded by the text probe (legacy code page, UTF-8,
// UTF-16LE), a document nested deeper than 64 elements is refused before parsing. False, with
// `record` unchanged, for a text that is not well-formed XML or cannot be decoded.
bool ReadPackageMetadata(std::string_view bytes, ComponentRecord& record);

// Fills the property-text columns from the INI text `bytes` (decoded by the probe; codes 0, 7
// and 8 or more than 1 MiB read as an empty text) and returns the tool kind, lower-cased.
std::wstring ReadPackageProperties(std::string_view bytes, ComponentRecord& record);

// Imports the packages `names` of the download folder in order, under a wait window that
// cannot be cancelled: for each N with an N.qwk, its metadata and property text (N.txt, then
// removed) make one row replacing N's rows in one transaction, and its preview makes the
// 350 x 350 thumbnail N.bmp. A missing N.qwk is skipped. Returns the names that could not be
// imported (no metadata, malformed metadata, or a row the database refused; their old rows
// stay and no thumbnail is written). Shows no message. The rows are committed together at
// the end, each package in a savepoint of its own.
std::vector<std::wstring> CatalogDB_importPackages(CCatalogDB& db,
                                                   const qorm::filesystem::Path& folder,
                                                   const std::vector<std::wstring>& names,
                                                   const CatalogUi& ui = {},
                                                   CatalogTimings* timings = nullptr);

}  // namespace vestrel
