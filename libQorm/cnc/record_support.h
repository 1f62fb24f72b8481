// Helpers the machining records share: categories, EXTPARAM values, fields.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace qorm::cnc {

// The first category base whose range [base, base+99] holds code; 0 when none does.
int CategoryOf(int code, std::span<const int> bases);

// The integer value of key in section of an INI text; 0 when absent or not a number.
int GetIniInt(const std::wstring& ini, const std::wstring& section, const std::wstring& key);

// The INI text with key in section set to value (section and key added when missing); the
// other sections and lines are kept.
std::wstring SetIniInt(const std::wstring& ini, const std::wstring& section,
                       const std::wstring& key, int value);

// The fields of text cut at every separator; empty fields kept; none for an empty text.
std::vector<std::wstring> SplitFields(const std::wstring& text, const std::wstring& separator);

}  // namespace qorm::cnc
