/*
 * Turns the numeric codes of materials, makers, holders and assemblies into display names from
 * constant tables, and finds a maker's web address in a text table. The two map builders take
 * their codes from separate short lists but their texts from the same name lookups, so a list
 * entry and a label for one code agree. The web lookup works in two stages: one overload reads the
 * data file, the other parses its text, and both turn away codes that are not concrete makers. No
 * state is kept between calls, so the file is read again for each lookup that gets that far.
 */
#include "libQorm/cnc/names.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "libQorm/cnc/category.h"
#include "libQorm/cnc/holder.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/number.h"
#include "libQorm/util/data_file.h"

namespace qorm::cnc {
namespace {

constexpr CodeName kMaterials[] = {
    {0, L"不明"},           {101, L"超硬"}, {102, L"ハイス"},
    {103, L"焼結ダイア"},   {104, L"CBN"},  {105, L"セラミック"},
    {106, L"タングステン"}, {201, L"黄銅"}, {202, L"コーティングワイヤ"},
    {999, L"その他"},
};

// Besides the makers this holds headings such as 1, 2, 100, 200 and 900. They have names here but
// are left out of kMakerMapCodes and fail IsConcreteMaker.
constexpr CodeName kMakers[] = {
    {1, L"すべてのメーカー"},
    {2, L"検索結果"},
    {100, L"工具系メーカー"},
    {101, L"オーエスジー"},
    {102, L"MOLDINO"},
    {103, L"三菱マテリアル"},
    {104, L"ユニオンツール"},
    {105, L"不二越"},
    {106, L"日進工具"},
    {107, L"京セラ"},
    {108, L"日研工作所"},
    {109, L"住友電工"},
    {110, L"タンガロイ"},
    {111, L"ジーベック"},
    {112, L"TOWA"},
    {113, L"ミスミ"},
    {151, L"イスカル"},
    {152, L"サンドビック"},
    {153, L"ケナメタル"},
    {200, L"ホルダー系メーカー"},
    {201, L"日研工作所"},
    {202, L"大昭和精機"},
    {203, L"NTツール"},
    {204, L"MST"},
    {900, L"その他のメーカー"},
    {999, L"その他"},
};

constexpr CodeName kHolderTypes[] = {
    {1, L"すべてのホルダー"},
    {2, L"検索結果"},
    {100, L"主軸側"},
    {101, L"BT"},
    {102, L"NT"},
    {103, L"IT"},
    {104, L"HT"},
    {105, L"ST"},
    {106, L"BBT"},
    {107, L"HSK"},
    {200, L"工具側"},
    {201, L"コレットチャック"},
    {202, L"ミーリングチャック"},
    {203, L"ハイドロチャック"},
    {204, L"サイドロック"},
    {205, L"焼きばめ"},
    {207, L"圧入"},
    {208, L"ねじ引き込み"},
    {999, L"その他"},
};

constexpr CodeName kAssemblyTypes[] = {
    {1, L"すべてのアセンブリ"}, {2, L"検索結果"}, {900, L"その他のアセンブリ"}, {999, L"その他"}};

// A new maker needs an entry in kMakers, its code here and a range in IsConcreteMaker that covers
// it; without the table entry the map would show it as "不明".
constexpr int kMakerMapCodes[] = {0,   101, 102, 103, 104, 105, 106, 107, 108, 109, 110,
                                  111, 112, 113, 151, 152, 153, 201, 202, 203, 204, 999};
constexpr int kMaterialMapCodes[] = {0, 101, 102, 103, 104, 105, 106, 201, 202, 999};

constexpr char kMakerWebPagesFile[] = "maker_web_pages.txt";

bool IsConcreteMaker(int code) {
  return (code >= 101 && code <= 113) || (code >= 151 && code <= 153) ||
         (code >= 201 && code <= 204);
}

// The result is a view into the caller's characters, so it is valid only as long as they are. '\r'
// counts as blank because lines are cut at '\n' alone, which leaves the CR of a CR LF ending
// behind.
std::string_view Trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// An absolute http(s) address: the scheme (any case), a host, and no blank or control
// character that could turn it into something else when it is handed to a browser.
bool IsWebAddress(std::string_view text) {
  std::string lower(text.substr(0, 8));
  std::ranges::transform(lower, lower.begin(),
                         [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
  size_t rest = 0;
  if (lower.starts_with("https://")) {
    rest = 8;
  } else if (lower.starts_with("http://")) {
    rest = 7;
  } else {
    return false;
  }
  if (text.size() <= rest) return false;
  return std::ranges::none_of(text, [](char c) {
    // Where char is signed, UTF-8 bytes from 0x80 up would be negative and fall under the 0x20
    // test; as unsigned values they pass.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\';
  });
}

}  // namespace

std::wstring GetMaterialName(int code) {
  return NameOf(kMaterials, code);
}

std::wstring GetMakerName(int code) {
  return NameOf(kMakers, code);
}

std::wstring GetHolderTypeName(int code) {
  return NameOf(kHolderTypes, code);
}

std::wstring GetAssemblyTypeName(int code) {
  return NameOf(kAssemblyTypes, code);
}

std::map<int, std::wstring> GetMakerMap() {
  std::map<int, std::wstring> map;
  for (int code : kMakerMapCodes) map.emplace(code, GetMakerName(code));
  return map;
}

std::map<int, std::wstring> GetMaterialMap() {
  std::map<int, std::wstring> map;
  for (int code : kMaterialMapCodes) map.emplace(code, GetMaterialName(code));
  return map;
}

int GetHolderCategory(int code) {
  return Holder::GetCategory(code);
}

bool IsHolderCategoryCode(int code) {
  return IsHolderCategory(code);
}

std::wstring GetMakerWebPage(int code, std::string_view tableText) {
  if (!IsConcreteMaker(code)) return {};
  // The holder maker 201 and the tool maker 108 are one company with one site.
  const int key = code == 201 ? 108 : code;
  std::istringstream lines{std::string(tableText)};
  for (std::string line; std::getline(lines, line);) {
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#') continue;
    // Only the first '=' separates, so an address may itself contain '=' in its query part.
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view code_text = Trim(text.substr(0, equals));
    int entry_code = 0;
    // The scan has to cover the whole code text, so an entry starting "108x" is skipped instead of
    // being taken for 108.
    if (string::ScanInt(code_text, entry_code) != code_text.size() || entry_code != key) {
      continue;
    }
    const std::string_view address = Trim(text.substr(equals + 1));
    // The first entry with the code decides. If its address is refused the result is empty, even
    // when a later line repeats the code with a usable one.
    return IsWebAddress(address) ? string::Utf8ToWide(address) : std::wstring();
  }
  return {};
}

std::wstring GetMakerWebPage(int code) {
  // Checked here as well as in the other overload, so that a code without a page never costs a
  // file access.
  if (!IsConcreteMaker(code)) return {};
  std::ifstream file(util::FindDataFile(kMakerWebPagesFile), std::ios::binary);
  if (!file) return {};
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return GetMakerWebPage(code, text);
}

}  // namespace qorm::cnc
