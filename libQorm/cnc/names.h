// Names of the coded fields of tools, holders and assemblies, the code maps of the editors'
// drop-down lists, and the makers' web pages.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qorm::cnc {

// Each returns the name of the code, "不明" for a code the table does not list.
std::wstring GetMaterialName(int code);
std::wstring GetMakerName(int code);
std::wstring GetHolderTypeName(int code);
std::wstring GetAssemblyTypeName(int code);

// Code to name, in ascending code order: 0 ("不明"), the concrete makers and 999.
std::map<int, std::wstring> GetMakerMap();
// Code to name, in ascending code order: 0 ("不明"), the materials and 999.
std::map<int, std::wstring> GetMaterialMap();

// Names for the holder category rules (Holder::GetCategory, IsHolderCategory).
int GetHolderCategory(int code);
bool IsHolderCategoryCode(int code);

// The web address of a maker from the pack's data file "maker_web_pages.txt" (lines
// "code=address"; '#' starts a comment line). Only the concrete maker codes have one; the
// holder maker 201 is the tool maker 108 and reads its entry. Empty for any other code, for
// a code without an entry and for an entry that is not an http or https address.
std::wstring GetMakerWebPage(int code);
// The same lookup in a given table text (the content of such a file).
std::wstring GetMakerWebPage(int code, std::string_view tableText);

}  // namespace qorm::cnc
