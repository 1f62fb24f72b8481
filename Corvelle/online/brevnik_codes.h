// Display texts of the online tool database's codes: material, status, structure, tool type
// and maker.
#pragma once

#include <string>

namespace BrevnikLib {

// Each takes a server code and a language flag (0 Japanese, otherwise English). A code the
// table does not list gives the table's text for unknown codes.
std::wstring GetBrevnikMaterialText(int code, int language);
std::wstring GetBrevnikStatusText(int code, int language);
std::wstring GetBrevnikStructureText(int code, int language);
std::wstring GetBrevnikToolTypeText(int code, int language);

// The maker's name; "不明" for a code the table does not list.
std::wstring GetBrevnikMakerName(int code);

}  // namespace BrevnikLib
