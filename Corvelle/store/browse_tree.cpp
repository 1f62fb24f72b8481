/*
 * Turns two constant tables into category trees and maps codes to icons and captions. CategoryTree
 * walks the table of the mode from top to bottom and keeps its order, so a new row must stand
 * below its parent and above the search row. Assembly mode reuses the tool table and then adjusts
 * icons and captions.
 */
#include "Corvelle/store/browse_tree.h"

#include "libQorm/cnc/names.h"
#include "libQorm/cnc/tool.h"

namespace qorm::cnc::browser {
namespace {

// The bit is given on a group and on its children alike, because CategoryTree tests each row by
// itself; a child without it would stay behind with no parent.
struct NodeSpec {
  int code;
  int parent;
  std::uint32_t hiddenBy;  // tool mode option bit that drops the node; 0 for none
};

// The tool tree; assembly mode uses the same codes without the turning and wire groups.
constexpr NodeSpec kToolNodes[] = {
    {1, 0, 0},
    {100, 1, 0},
    {101, 100, 0},
    {102, 100, 0},
    {103, 100, 0},
    {104, 100, 0},
    {105, 100, 0},
    {106, 100, 0},
    {107, 100, 0},
    {108, 100, 0},
    {200, 1, 0},
    {201, 200, 0},
    {202, 200, 0},
    {203, 200, 0},
    {204, 200, 0},
    {205, 200, 0},
    {206, 200, 0},
    {208, 200, 0},
    {300, 1, kHideTurning},
    {301, 300, kHideTurning},
    {400, 1, kHideWire},
    {401, 400, kHideWire},
    {500, 1, kHideRouter},
    {501, 500, kHideRouter},
    {900, 1, kHideOther},
    {999, 900, kHideOther},
    {2, 0, 0},
};

// The third field is not read for holders, so these rows appear whatever the option bits are.
constexpr NodeSpec kHolderNodes[] = {
    {1, 0, 0},     {100, 1, 0},   {101, 100, 0}, {102, 100, 0}, {103, 100, 0},
    {104, 100, 0}, {105, 100, 0}, {106, 100, 0}, {107, 100, 0}, {200, 1, 0},
    {201, 200, 0}, {202, 200, 0}, {203, 200, 0}, {204, 200, 0}, {205, 200, 0},
    {207, 200, 0}, {208, 200, 0}, {900, 1, 0},   {999, 900, 0}, {2, 0, 0},
};

int HolderIcon(int code) {
  if (code == kSearchCode) return kSearchIcon;
  if (code == 900 || code == 999) return kUnknownIcon;
  return kHolderIcon;
}

}  // namespace

std::vector<CategoryNode> CategoryTree(int mode, std::uint32_t option) {
  std::vector<CategoryNode> nodes;
  switch (mode) {
    case kToolMode:
      for (const NodeSpec& spec : kToolNodes) {
        // With option 0x20, for example, rows 300 and 301 are skipped and the rest stay.
        if ((spec.hiddenBy & option) != 0) continue;
        nodes.push_back(
            {spec.code, GetToolTypeName(spec.code), ToolImageIndex(spec.code), spec.parent});
      }
      break;
    case kHolderMode:
      for (const NodeSpec& spec : kHolderNodes)
        nodes.push_back(
            {spec.code, GetHolderTypeName(spec.code), HolderIcon(spec.code), spec.parent});
      break;
    case kAssemblyMode:
      for (const NodeSpec& spec : kToolNodes) {
        // Integer division picks the group: 300 and 301 give 3, 400 and 401 give 4. The option is
        // not consulted here, so groups 500 and 900 stay in.
        if (spec.code / 100 == 3 || spec.code / 100 == 4) continue;
        CategoryNode node{spec.code, GetToolTypeName(spec.code), ToolImageIndex(spec.code),
                          spec.parent};
        if (spec.code == kAllCode) node.icon = kAssemblyRootIcon;
        if (spec.code == kAllCode || IsCategoryCode(spec.code)) node.caption += L"アセンブリ";
        nodes.push_back(std::move(node));
      }
      break;
    default:
      break;
  }
  return nodes;
}

int ToolImageIndex(int code) {
  switch (code) {
    case 1:
    case 100:
    case 101:
      return 0;
    case 102:
    case 103:
    case 104:
    case 105:
    case 106:
    case 107:
    case 108:
      // Codes 102 to 108 run in step with icons 1 to 7: 102 - 101 = 1 and 108 - 101 = 7.
      return code - 101;
    case 200:
    case 201:
      return 8;
    case 202:
      return 9;
    case 203:
      return 10;
    case 204:
    case 205:
      return 11;
    case 206:
      return 12;
    case 208:
      return 13;
    case 209:
      return 14;
    case 400:
    case 401:
      return 15;
    case 300:
    case 301:
      return 16;
    case 500:
    case 501:
      return 17;
    case 2:
      return kSearchIcon;
    default:
      return kUnknownIcon;
  }
}

std::wstring AttachDirText(int dir) {
  static const wchar_t* const kTexts[] = {L"既定", L"X+", L"X-", L"Y+", L"Y-", L"Z+", L"Z-"};
  // The bound must match the table: index 6 is the last of its seven texts.
  if (dir < 0 || dir > 6) return L"不明";
  return kTexts[dir];
}

std::wstring SearchNodeCaption(int count) {
  return GetToolTypeName(kSearchCode) + L"(" + std::to_wstring(count) + L")";
}

}  // namespace qorm::cnc::browser
