// Clicks on the viewer's controls as the toolkit delivers a user's: a ribbon button pressed
// and released on its bar, a pop-up menu's item activated as GTK activates a clicked item.
#pragma once

#include <gtk/gtk.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>

#include <functional>
#include <string>
#include <vector>

#include "libQorm/mfc/controls/ribbon_bar.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane::test {

// The button bar below `window` that holds button `id`, or null.
inline wxRibbonButtonBar* RibbonBarWith(wxWindow* window, int id) {
  if (auto* bar = dynamic_cast<wxRibbonButtonBar*>(window); bar && bar->GetItemById(id)) return bar;
  for (wxWindow* child : window->GetChildren()) {
    if (wxRibbonButtonBar* bar = RibbonBarWith(child, id)) return bar;
  }
  return nullptr;
}

// Shows the page of button `id`, then presses and releases the left button over the
// button's main part (or its drop-down part) on its bar. True when the bar reported the
// click, false for a disabled button or one the ribbon lacks.
inline bool ClickRibbonButton(wxRibbonBar& ribbon, int id, bool dropDown = false) {
  wxRibbonButtonBar* bar = RibbonBarWith(&ribbon, id);
  if (bar == nullptr) return false;
  for (wxWindow* w = bar; w != nullptr; w = w->GetParent()) {
    if (auto* page = dynamic_cast<wxRibbonPage*>(w)) {
      if (ribbon.GetActivePage() != ribbon.GetPageNumber(page)) ribbon.SetActivePage(page);
      break;
    }
  }
  const wxRect rect = bar->GetItemRect(id);
  const wxPoint at = dropDown ? wxPoint(rect.GetRight() - 3, rect.GetBottom() - 3)
                              : wxPoint(rect.x + 5, rect.y + 5);
  struct Seen {
    bool reported = false;
    void On(wxRibbonButtonBarEvent& event) {
      reported = true;
      event.Skip();
    }
  } seen;
  const wxEventTypeTag<wxRibbonButtonBarEvent> type =
      dropDown ? wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED : wxEVT_RIBBONBUTTONBAR_CLICKED;
  bar->Bind(type, &Seen::On, &seen);
  for (const wxEventType mouse : {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
    wxMouseEvent event(mouse);
    event.SetPosition(at);
    event.m_leftDown = mouse == wxEVT_LEFT_DOWN;
    event.SetEventObject(bar);
    bar->GetEventHandler()->ProcessEvent(event);
  }
  bar->Unbind(type, &Seen::On, &seen);
  return seen.reported;
}

// One item of an opened pop-up menu as the user sees it (a sub-menu's item, then its items;
// separators left out).
struct ShownMenuItem {
  std::wstring label;
  bool enabled;
  wxMenuItem* item;
  bool subMenu;
};

inline void CollectMenu(wxMenu& menu, std::vector<ShownMenuItem>& out) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    wxMenu* sub = item->GetSubMenu();
    out.push_back(
        {item->GetItemLabelText().ToStdWstring(), item->IsEnabled(), item, sub != nullptr});
    if (sub != nullptr) CollectMenu(*sub, out);
  }
}

// Watches the pop-up menus that open over `window`'s top-level window: once one shows, its
// items go to `seen` and `choose` picks the item to activate (null: the menu is closed
// without a choice). The menu closes first, then the item is activated, as GTK does for a
// click.
class PopupMenuWatch {
 public:
  using Chooser = std::function<wxMenuItem*(const std::vector<ShownMenuItem>&)>;
  PopupMenuWatch(wxWindow& window, Chooser choose)
      : top_(wxGetTopLevelParent(&window)), choose_(std::move(choose)) {
    top_->Bind(wxEVT_MENU_OPEN, &PopupMenuWatch::OnOpen, this);
  }
  ~PopupMenuWatch() { top_->Unbind(wxEVT_MENU_OPEN, &PopupMenuWatch::OnOpen, this); }
  PopupMenuWatch(const PopupMenuWatch&) = delete;
  PopupMenuWatch& operator=(const PopupMenuWatch&) = delete;

  std::vector<ShownMenuItem> seen;
  int opened = 0;

 private:
  void OnOpen(wxMenuEvent& event) {
    event.Skip();
    wxMenu* menu = event.GetMenu();
    // Only the pop-up itself; its sub-menus open later, or never.
    if (menu == nullptr || menu->GetParent() != nullptr || opened++ > 0) return;
    wxTheApp->CallAfter([this, menu] {
      seen.clear();
      CollectMenu(*menu, seen);
      wxMenuItem* chosen = choose_ ? choose_(seen) : nullptr;
      gtk_menu_shell_deactivate(GTK_MENU_SHELL(menu->m_menu));
      if (chosen != nullptr) gtk_widget_activate(chosen->GetMenuItem());
    });
  }

  wxWindow* top_;
  Chooser choose_;
};

// The item labelled `label` among `items`, null when none is.
inline wxMenuItem* ItemLabelled(const std::vector<ShownMenuItem>& items,
                                const std::wstring& label) {
  for (const ShownMenuItem& shown : items) {
    if (shown.label == label) return shown.item;
  }
  return nullptr;
}

}  // namespace lumivane::test
