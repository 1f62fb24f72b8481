/*
 * Sets up cutting-tool records, checks their dimensions and interprets their coded fields. TYPE
 * picks the category and the validity rules, while FLUTE doubles as a packed insert code. The
 * attach direction has no field of its own: it lives as INI text in EXTPARAM and is parsed anew at
 * each access.
 */
#include "libQorm/cnc/tool.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "libQorm/cnc/category.h"
#include "libQorm/filesystem/ini_file.h"
#include "libQorm/platform/guid_text.h"

namespace qorm::cnc {
namespace {

constexpr int kCategories[] = {100, 200, 300, 400, 500, 900};

constexpr CodeName kTypeNames[] = {
    {1, L"すべての工具"},
    {2, L"検索結果"},
    {100, L"ミーリング工具"},
    {101, L"スクエアエンドミル"},
    {102, L"ボールエンドミル"},
    {103, L"ラジアスエンドミル"},
    {104, L"フェイスミル"},
    {105, L"面取りミル"},
    {106, L"Ｒ面取りミル"},
    {107, L"ラフィングミル"},
    {108, L"ロリポップミル"},
    {109, L"スロットミル"},
    {110, L"テーパースクエアミル"},
    {111, L"テーパーボールミル"},
    {112, L"テーパーラジアスミル"},
    {200, L"ドリリング工具"},
    {201, L"センタードリル"},
    {202, L"ドリル"},
    {203, L"リーマ"},
    {204, L"タップ"},
    {205, L"逆タップ"},
    {206, L"ボーリング"},
    {208, L"座ぐり"},
    {209, L"裏座ぐり"},
    {300, L"旋削工具"},
    {301, L"旋削工具"},
    {400, L"ワイヤー放電加工"},
    {401, L"ワイヤー"},
    {500, L"ルーター工具"},
    {501, L"鋸刃"},
    {900, L"その他の工具"},
    {999, L"その他"},
};

constexpr std::wstring_view kInsertShapeNames[] = {L"三角", L"四角", L"菱形", L"丸"};
constexpr std::wstring_view kUnknownName = L"不明";

constexpr wchar_t kExtParamSection[] = L"ExtParam";
constexpr wchar_t kAttachDirKey[] = L"AttachDir";

// Dimensions within this distance of zero count as not entered.
bool IsZero(double value) {
  return std::fabs(value) < 0.001;
}

}  // namespace

Tool::Tool() {
  Reset();
}

// The delegated constructor runs Reset first, so the dimensions assigned here are not wiped again.
Tool::Tool(double diameter, double cuttingLength, double length) : Tool() {
  FLUTE = 4;
  DIA = NECKDIA = SHANKDIA = diameter;
  SHOLDERLENGTH = FLUTELENGTH = cuttingLength;
  LENGTH = length;
}

Tool::~Tool() = default;

// Assigns a record built with NoReset, because Tool() itself calls Reset and would recurse without
// end. The assignment also clears EXTPARAM, so the attach direction is written after it.
void Tool::Reset() {
  *this = Tool(NoReset{});
  ID = mfc::NewGuidText();
  FLUTEANGLE = 90.0;
  SetAttachDir(0);
}

int Tool::GetCategory() const {
  return CategoryOf(TYPE, kCategories);
}

std::wstring Tool::GetTypeName() const {
  return GetToolTypeName(TYPE);
}

int Tool::GetTypeGroup() const {
  return FLUTE >= 100 && FLUTE < 1000 ? FLUTE / 100 : 0;
}

bool Tool::IsValid() const {
  if (ID.empty()) return false;
  const int category = GetCategory();
  if (category == 100 || category == 200) {
    if (IsZero(LENGTH) || IsZero(DIA) || IsZero(SHANKDIA) || IsZero(FLUTELENGTH) ||
        IsZero(SHOLDERLENGTH) || IsZero(NECKDIA)) {
      return false;
    }
    // The lengths are all measured so that they nest: flute within shoulder within whole length,
    // equality allowed. Lengths of 20, 20 and 50 pass.
    if (SHOLDERLENGTH < FLUTELENGTH || LENGTH < SHOLDERLENGTH) return false;
    if (TYPE == 105 && IsZero(FLUTEANGLE)) return false;
    return true;
  }
  switch (TYPE) {
    case 501:
      return !IsZero(DIA) && !IsZero(PARAM1);
    case 401:
      return !IsZero(DIA) && !IsZero(LENGTH) && LENGTH >= PARAM1;
    case 301:
      return !IsZero(DIA);
    // Other types need only an ID, including type 0 as the dimension constructor leaves it.
    default:
      return true;
  }
}

int Tool::GetAttachDir() const {
  return filesystem::IniFile().Parse(EXTPARAM).GetIntValue(kExtParamSection, kAttachDirKey);
}

// Parses, changes and formats the whole text, so that the key is set within whatever EXTPARAM
// already holds.
void Tool::SetAttachDir(int dir) {
  filesystem::IniFile ini;
  EXTPARAM = ini.Parse(EXTPARAM).SetIntValue(kExtParamSection, kAttachDirKey, dir).Format();
}

std::wstring Tool::GetInsertShapeName() const {
  // FLUTE 203 has group 2 and leaves shape 3, the rhombus. From 1000 up the group is 0, nothing is
  // taken off, and the name is "不明".
  const int shape = FLUTE - 100 * GetTypeGroup();
  if (shape >= 1 && shape <= 4) return std::wstring(kInsertShapeNames[shape - 1]);
  return std::wstring(kUnknownName);
}

std::wstring GetToolTypeName(int code) {
  return NameOf(kTypeNames, code);
}

// Matches the bases exactly: 100 is a category code, 101 only a type within it.
bool IsCategoryCode(int code) {
  return std::ranges::find(kCategories, code) != std::end(kCategories);
}

}  // namespace qorm::cnc
