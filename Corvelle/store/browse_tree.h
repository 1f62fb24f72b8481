// The category trees of the tool library browser, the icon of each type or category code and
// the display text of a tool attach direction. No UI: the browser inserts these nodes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qorm::cnc::browser {

// The record kinds the browser shows, by their mode numbers.
enum Mode : int { kToolMode = 0, kHolderMode = 1, kAssemblyMode = 2 };

// Tree codes shared by every mode: the root of all records and the keyword search node.
inline constexpr int kAllCode = 1;
inline constexpr int kSearchCode = 2;

// Indices into the tool icon strips beyond the type icons.
inline constexpr int kHolderIcon = 18;
inline constexpr int kAssemblyRootIcon = 20;
inline constexpr int kSearchIcon = 21;
inline constexpr int kUnknownIcon = 22;
inline constexpr int kToolIconCount = 23;

// Option bits that hide a tool group (tool mode only).
inline constexpr std::uint32_t kHideRouter = 0x10;
inline constexpr std::uint32_t kHideTurning = 0x20;
inline constexpr std::uint32_t kHideWire = 0x40;
inline constexpr std::uint32_t kHideOther = 0x80;

struct CategoryNode {
  int code = 0;
  std::wstring caption;
  int icon = 0;
  int parent = 0;  // the parent's code; 0 for a top-level node
};

// The nodes of a mode's tree in insertion order (every parent before its children, the search
// node last). The option bits act in tool mode only; an unknown mode gives no nodes.
std::vector<CategoryNode> CategoryTree(int mode, std::uint32_t option);

// The icon index of a tool type or category code; kUnknownIcon for any code without one.
int ToolImageIndex(int code);

// "既定", "X+", "X-", "Y+", "Y-", "Z+", "Z-" for 0-6, "不明" for any other value.
std::wstring AttachDirText(int dir);

// The search node's caption in tool mode after a search that found `count` tools.
std::wstring SearchNodeCaption(int count);

}  // namespace qorm::cnc::browser
