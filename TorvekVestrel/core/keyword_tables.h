// The catalogue's own vocabulary: category and maker names with their search words.
#pragma once

#include <string>
#include <string_view>

#include "TorvekVestrel/core/catalog_db.h"

namespace vestrel {

// The value of `key` in one of the four built-in tables (keys compare exactly); null when
// the table has no such key.
const std::wstring* FindCategoryName(const std::wstring& code);
const std::wstring* FindCategorySynonyms(const std::wstring& name);
const std::wstring* FindMakerName(const std::wstring& code);
const std::wstring* FindMakerSynonyms(const std::wstring& name);

// The lookup key of a category or maker text: trimmed, lower-cased, blanks and tabs removed.
std::wstring KeywordKey(std::wstring_view text);

// Normalises a record read from a package: an "unknown" positioner kind becomes empty; the
// category (with the positioner kind and the tool kind `toolKind`, lower-cased) becomes a
// category name with its code in TypeOrg ("Unknown" for none), an unknown one "その他"; the
// maker becomes its name (an unknown one trimmed, an empty one "その他"); the synonyms of
// both are filled from the tables, empty when they have none.
void NormalizeComponent(ComponentRecord& record, const std::wstring& toolKind);

}  // namespace vestrel
