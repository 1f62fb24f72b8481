// The viewer's ribbon as data: categories, panels, commands, drop-down menus, quick access.
#pragma once

#include <string>
#include <vector>

namespace lumivane {

// One element of a panel or menu.
struct RibbonItem {
  enum class Kind {
    kButton,       // a command button (with sub-items it drops them down)
    kSeparator,    // in a menu
    kSlider,       // the simulation-speed slider
    kPlaceholder,  // an empty, disabled slot that keeps the layout
  };
  Kind kind = Kind::kButton;
  int id = 0;
  std::wstring label;
  bool large = false;
  bool iconOnly = false;
  int image = -1;  // image index, where the item names one
  std::vector<RibbonItem> subItems;
};

struct RibbonPanel {
  std::wstring label;
  std::vector<RibbonItem> items;
};

struct RibbonCategory {
  std::wstring label;
  std::vector<RibbonPanel> panels;
  // Offered only for the quick-access toolbar, never shown as a tab.
  bool quickAccessOnly = false;
};

struct QuickAccessEntry {
  int id;
  bool hidden;
};

struct RibbonModel {
  std::vector<RibbonItem> applicationMenu;
  std::vector<QuickAccessEntry> quickAccess;
  // The About button at the right end of the tab row.
  int helpButtonId = 57664;
  std::vector<RibbonCategory> categories;

  // The first item with `id` in any category (sub-items included); null when none.
  const RibbonItem* Find(int id) const;
};

// Range of the simulation-speed slider 32843.
inline constexpr int kSimulateSpeedMin = 1;
inline constexpr int kSimulateSpeedMax = 10;

// First command id of the plug-in sub-items of button 33032 (one per loaded plug-in).
inline constexpr int kFirstPluginCommand = 201;

// The viewer's ribbon: `pluginNames` become sub-items 201, 202, ... of "プラグイン" in load
// order; the "VELMORA" panel is present only when `enableVLVCMenu` is non-zero.
RibbonModel BuildViewerRibbon(const std::vector<std::wstring>& pluginNames, int enableVLVCMenu);

}  // namespace lumivane
