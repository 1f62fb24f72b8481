#include "libQorm/string/katakana.h"

#include <array>

namespace qorm::string {

namespace {

// Sources with a sound mark come first, so that a kana and its mark become one composed kana
// before the kana alone is widened.
constexpr std::array<KatakanaPair, 87> kTable{{
    {L"\uFF76\uFF9E", L"\u30AC"},  // ｶﾞ ガ
    {L"\uFF77\uFF9E", L"\u30AE"},  // ｷﾞ ギ
    {L"\uFF78\uFF9E", L"\u30B0"},  // ｸﾞ グ
    {L"\uFF79\uFF9E", L"\u30B2"},  // ｹﾞ ゲ
    {L"\uFF7A\uFF9E", L"\u30B4"},  // ｺﾞ ゴ
    {L"\uFF7B\uFF9E", L"\u30B6"},  // ｻﾞ ザ
    {L"\uFF7C\uFF9E", L"\u30B8"},  // ｼﾞ ジ
    {L"\uFF7D\uFF9E", L"\u30BA"},  // ｽﾞ ズ
    {L"\uFF7E\uFF9E", L"\u30BC"},  // ｾﾞ ゼ
    {L"\uFF7F\uFF9E", L"\u30BE"},  // ｿﾞ ゾ
    {L"\uFF80\uFF9E", L"\u30C0"},  // ﾀﾞ ダ
    {L"\uFF81\uFF9E", L"\u30C2"},  // ﾁﾞ ヂ
    {L"\uFF82\uFF9E", L"\u30C5"},  // ﾂﾞ ヅ
    {L"\uFF83\uFF9E", L"\u30C7"},  // ﾃﾞ デ
    {L"\uFF84\uFF9E", L"\u30C9"},  // ﾄﾞ ド
    {L"\uFF8A\uFF9E", L"\u30D0"},  // ﾊﾞ バ
    {L"\uFF8B\uFF9E", L"\u30D3"},  // ﾋﾞ ビ
    {L"\uFF8C\uFF9E", L"\u30D6"},  // ﾌﾞ ブ
    {L"\uFF8D\uFF9E", L"\u30D9"},  // ﾍﾞ ベ
    {L"\uFF8E\uFF9E", L"\u30DC"},  // ﾎﾞ ボ
    {L"\uFF8A\uFF9F", L"\u30D1"},  // ﾊﾟ パ
    {L"\uFF8B\uFF9F", L"\u30D4"},  // ﾋﾟ ピ
    {L"\uFF8C\uFF9F", L"\u30D7"},  // ﾌﾟ プ
    {L"\uFF8D\uFF9F", L"\u30DA"},  // ﾍﾟ ペ
    {L"\uFF8E\uFF9F", L"\u30DD"},  // ﾎﾟ ポ
    {L"\uFF73\uFF9E", L"\u30F4"},  // ｳﾞ ヴ
    {L"\uFF71", L"\u30A2"},        // ｱ ア
    {L"\uFF72", L"\u30A4"},        // ｲ イ
    {L"\uFF73", L"\u30A6"},        // ｳ ウ
    {L"\uFF74", L"\u30A8"},        // ｴ エ
    {L"\uFF75", L"\u30AA"},        // ｵ オ
    {L"\uFF76", L"\u30AB"},        // ｶ カ
    {L"\uFF77", L"\u30AD"},        // ｷ キ
    {L"\uFF78", L"\u30AF"},        // ｸ ク
    {L"\uFF79", L"\u30B1"},        // ｹ ケ
    {L"\uFF7A", L"\u30B3"},        // ｺ コ
    {L"\uFF7B", L"\u30B5"},        // ｻ サ
    {L"\uFF7C", L"\u30B7"},        // ｼ シ
    {L"\uFF7D", L"\u30B9"},        // ｽ ス
    {L"\uFF7E", L"\u30BB"},        // ｾ セ
    {L"\uFF7F", L"\u30BD"},        // ｿ ソ
    {L"\uFF80", L"\u30BF"},        // ﾀ タ
    {L"\uFF81", L"\u30C1"},        // ﾁ チ
    {L"\uFF82", L"\u30C4"},        // ﾂ ツ
    {L"\uFF83", L"\u30C6"},        // ﾃ テ
    {L"\uFF84", L"\u30C8"},        // ﾄ ト
    {L"\uFF85", L"\u30CA"},        // ﾅ ナ
    {L"\uFF86", L"\u30CB"},        // ﾆ ニ
    {L"\uFF87", L"\u30CC"},        // ﾇ ヌ
    {L"\uFF88", L"\u30CD"},        // ﾈ ネ
    {L"\uFF89", L"\u30CE"},        // ﾉ ノ
    {L"\uFF8A", L"\u30CF"},        // ﾊ ハ
    {L"\uFF8B", L"\u30D2"},        // ﾋ ヒ
    {L"\uFF8C", L"\u30D5"},        // ﾌ フ
    {L"\uFF8D", L"\u30D8"},        // ﾍ ヘ
    {L"\uFF8E", L"\u30DB"},        // ﾎ ホ
    {L"\uFF8F", L"\u30DE"},        // ﾏ マ
    {L"\uFF90", L"\u30DF"},        // ﾐ ミ
    {L"\uFF91", L"\u30E0"},        // ﾑ ム
    {L"\uFF92", L"\u30E1"},        // ﾒ メ
    {L"\uFF93", L"\u30E2"},        // ﾓ モ
    {L"\uFF94", L"\u30E4"},        // ﾔ ヤ
    {L"\uFF95", L"\u30E6"},        // ﾕ ユ
    {L"\uFF96", L"\u30E8"},        // ﾖ ヨ
    {L"\uFF97", L"\u30E9"},        // ﾗ ラ
    {L"\uFF98", L"\u30EA"},        // ﾘ リ
    {L"\uFF99", L"\u30EB"},        // ﾙ ル
    {L"\uFF9A", L"\u30EC"},        // ﾚ レ
    {L"\uFF9B", L"\u30ED"},        // ﾛ ロ
    {L"\uFF9C", L"\u30EF"},        // ﾜ ワ
    {L"\uFF66", L"\u30F2"},        // ｦ ヲ
    {L"\uFF9D", L"\u30F3"},        // ﾝ ン
    {L"\uFF67", L"\u30A1"},        // ｧ ァ
    {L"\uFF68", L"\u30A3"},        // ｨ ィ
    {L"\uFF69", L"\u30A5"},        // ｩ ゥ
    {L"\uFF6A", L"\u30A7"},        // ｪ ェ
    {L"\uFF6B", L"\u30A9"},        // ｫ ォ
    {L"\uFF6C", L"\u30E3"},        // ｬ ャ
    {L"\uFF6D", L"\u30E5"},        // ｭ ュ
    {L"\uFF6E", L"\u30E7"},        // ｮ ョ
    {L"\uFF6F", L"\u30C3"},        // ｯ ッ
    {L"\uFF61", L"\u3002"},        // ｡ 。
    {L"\uFF62", L"\u300C"},        // ｢ 「
    {L"\uFF63", L"\u300D"},        // ｣ 」
    {L"\uFF64", L"\u3001"},        // ､ 、
    {L"\uFF65", L"\u30FB"},        // ･ ・
    {L"\uFF70", L"\u30FC"},        // ｰ ー
}};

}  // namespace

std::span<const KatakanaPair> KatakanaFoldingTable() {
  return {kTable.data(), kTable.size()};
}

std::wstring ToFullWidthKatakana(std::wstring_view text) {
  std::wstring result(text);
  for (const KatakanaPair& pair : kTable) {
    std::wstring::size_type at = result.find(pair.source);
    if (at == std::wstring::npos) continue;
    std::wstring replaced;
    replaced.reserve(result.size());
    std::wstring::size_type from = 0;
    for (; at != std::wstring::npos; at = result.find(pair.source, from)) {
      replaced.append(result, from, at - from);
      replaced.append(pair.replacement);
      from = at + pair.source.size();
    }
    replaced.append(result, from);
    result = std::move(replaced);
  }
  return result;
}

}  // namespace qorm::string
