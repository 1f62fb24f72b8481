// Folding of half-width katakana into full-width katakana for searching Japanese texts.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qorm::string {

// The text with half-width katakana (U+FF61 to U+FF9D) replaced by their full-width forms; a
// kana followed by a half-width voiced or semi-voiced sound mark that composes with it
// becomes one composed kana (ｶﾞ gives ガ). A sound mark that composes with nothing, ASCII,
// full-width text and every other character stay as they are. Never fails.
std::wstring ToFullWidthKatakana(std::wstring_view text);

// One pair of the folding table: a half-width source and its full-width replacement.
struct KatakanaPair {
  std::wstring_view source;
  std::wstring_view replacement;
};

// The folding table in the order it is applied: the 26 pairs with a sound mark, then the 61
// single characters.
std::span<const KatakanaPair> KatakanaFoldingTable();

}  // namespace qorm::string
