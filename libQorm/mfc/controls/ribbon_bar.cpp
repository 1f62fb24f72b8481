/*
 * Adds an application button and a quick-access toolbar to the tab row of a wxRibbonBar and renews
 * its look when the theme changes. ApplyVisualStyle swaps the button and art, then renews the
 * pictures and realizes the bar. Placement runs after Realize, a resize or new toolbar commands,
 * and pushes the tabs right by the width both children take. The application menu is built anew
 * each time it opens, and its choices leave through callbacks that are tested before they are
 * called.
 */
#include "libQorm/mfc/controls/ribbon_bar.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>

#include "libQorm/mfc/skin/pictures.h"
#include "libQorm/mfc/skin/skin_art.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/mfc/skin/visual_style.h"
#include "libQorm/mfc/window/display.h"
#include "libQorm/os/system_info.h"
#include "libQorm/platform/screen_scale.h"

namespace qorm::mfc {

CxRibbonBar::CxRibbonBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         long style)
    : wxRibbonBar(parent, id, pos, size, style) {
  UseScreenDpi();
  Bind(wxEVT_SIZE, &CxRibbonBar::OnSize, this);
  Bind(
      wxEVT_BUTTON,
      [this](wxCommandEvent& event) {
        // Tested at the click, so the menu may be set at any time. Recent files alone do not open
        // it.
        if (app_menu_.empty()) {
          event.Skip();  // the parent handles the click
        } else {
          ShowApplicationMenu();
        }
      },
      kApplicationButtonId);
}

CxRibbonBar::~CxRibbonBar() = default;

void CxRibbonBar::ApplyVisualStyle(const wxBitmap& bitmap) {
  // Done before the theme is looked up, so that an id without a style leaves no stale pointer and
  // the tabs get the button's space back.
  if (app_button_ != nullptr) {
    app_button_->Destroy();
    app_button_ = nullptr;
    app_button_width_ = 0;
  }
  const auto style = GetVisualSkinStyle(GetColorTheme());
  if (style) {
    // release() hands the provider over, as the ribbon bar owns its art provider and deletes it.
    SetArtProvider(MakeRibbonArtProvider(*style).release());
    if (style->text_button) {
      app_button_ =
          new wxButton(this, kApplicationButtonId, ApplicationButtonText(os::IsJapanese()),
                       wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    } else {
      app_button_ =
          new wxBitmapButton(this, kApplicationButtonId, bitmap.IsOk() ? bitmap : wxBitmap(1, 1),
                             wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    }
    app_button_->SetBackgroundColour(ToWxColour(style->button_face));
    app_button_->SetForegroundColour(style->dark ? ThemeColour(304) : *wxWHITE);
    app_button_width_ = ScaleX(style->button_width);
  }
  // The icons are renewed before Realize lays the bar out; our Realize then places the new button.
  RefreshPictures();
  Realize();
  Refresh();
}

void CxRibbonBar::SetApplicationMenu(std::vector<RibbonCommand> items) {
  app_menu_ = std::move(items);
}

void CxRibbonBar::FillApplicationMenu(wxMenu& menu) {
  for (std::size_t i = 0; i < app_menu_.size(); ++i) {
    const RibbonCommand& item = app_menu_[i];
    if (item.separator) {
      menu.AppendSeparator();
      continue;
    }
    // The id follows the position in app_menu_, separators included: a command, a separator and a
    // command get kFirstMenuId and kFirstMenuId + 2.
    const int menu_id = kFirstMenuId + static_cast<int>(i);
    auto* entry = new wxMenuItem(&menu, menu_id, item.label);
    if (item.image.IsOk()) entry->SetBitmap(item.image);
    // The enabled state is asked for while filling, so a menu kept open or reused does not follow
    // later changes.
    menu.Append(entry)->Enable(IsCommandEnabled(item.id));
    menu.Bind(
        wxEVT_MENU,
        [this, id = item.id](wxCommandEvent&) {
          if (onCommand) onCommand(id);
        },
        menu_id);
  }
  if (recent_files_ != nullptr && recent_files_->GetCount() > 0) {
    menu.AppendSeparator();
    for (std::size_t i = 0; i < recent_files_->GetCount(); ++i) {
      const int menu_id = recent_files_->GetBaseId() + static_cast<int>(i);
      // The handler keeps its own copy of the path, so the choice does not depend on the history's
      // order at the time of the click.
      const wxString file = recent_files_->GetHistoryFile(i);
      menu.Append(menu_id, wxString::Format("&%zu %s", i + 1, file));
      menu.Bind(
          wxEVT_MENU,
          [this, file](wxCommandEvent&) {
            if (onOpenRecent) onOpenRecent(file.ToStdWstring());
          },
          menu_id);
    }
  }
}

void CxRibbonBar::ShowApplicationMenu() {
  wxMenu menu;
  FillApplicationMenu(menu);
  // The menu can live on the stack because PopupMenu returns only after it has closed. With no
  // button it drops from the bottom of the tab row.
  PopupMenu(&menu, 0, app_button_ != nullptr ? app_button_->GetSize().y : m_tab_height);
}

void CxRibbonBar::SetQuickAccessCommands(std::vector<RibbonCommand> commands) {
  // The toolbar is made once and reused. Its callbacks look up the bar's own at call time, so
  // those may be assigned later.
  if (quick_access_ == nullptr) {
    quick_access_ = new CxQuickAccessBar(this);
    quick_access_->onCommand = [this](int id) {
      if (onCommand) onCommand(id);
    };
    quick_access_->isEnabled = [this](int id) { return IsCommandEnabled(id); };
  }
  // This copy is kept because the list itself is moved into the toolbar, and RefreshPictures needs
  // it to offer the commands again.
  quick_commands_ = commands;
  quick_access_->SetCommands(std::move(commands));
  PlaceApplicationButton();
}

void CxRibbonBar::RefreshPictures() {
  if (!pictureOf) return;
  for (std::size_t p = 0; p < GetPageCount(); ++p) {
    wxRibbonPage* page = GetPage(static_cast<int>(p));
    // Button bars are looked for exactly two levels below a page, inside its panels. One nested
    // deeper would keep its old icons.
    for (wxWindow* child : page->GetChildren()) {
      for (wxWindow* grandchild : child->GetChildren()) {
        auto* bar = dynamic_cast<wxRibbonButtonBar*>(grandchild);
        if (bar == nullptr) continue;
        for (std::size_t i = 0; i < bar->GetButtonCount(); ++i) {
          const int id = bar->GetItemId(bar->GetItem(i));
          const wxBitmap large = pictureOf(id, 32);
          // A button without a new large picture keeps both of its present icons.
          if (!large.IsOk()) continue;
          const wxBitmap small = pictureOf(id, 16);
          bar->SetButtonIcon(id, large, small, DisabledPicture(large), DisabledPicture(small));
        }
        bar->Refresh();
      }
    }
  }
  for (RibbonCommand& item : app_menu_) {
    // Only entries that already had a picture get a new one, so entries made without a picture
    // stay that way.
    if (!item.separator && item.image.IsOk()) item.image = pictureOf(item.id, 16);
  }
  if (quick_access_ != nullptr && !quick_commands_.empty()) {
    for (RibbonCommand& item : quick_commands_) {
      const wxBitmap image = pictureOf(item.id, 16);
      if (image.IsOk()) item.image = image;
    }
    quick_access_->SetCommands(quick_commands_);
  }
}

wxRect CxRibbonBar::GetTabRect(size_t page) const {
  if (page >= m_pages.GetCount()) return wxRect();
  const wxRibbonPageTabInfo& tab = m_pages.Item(page);
  return tab.shown ? tab.rect : wxRect();
}

bool CxRibbonBar::Realize() {
  // The base class comes first, as it works out the tab height that placement reads.
  const bool ok = wxRibbonBar::Realize();
  PlaceApplicationButton();
  return ok;
}

void CxRibbonBar::PlaceApplicationButton() {
  // The application button and then the quick-access toolbar cover the tab row left of the
  // first tab (the tab control's left margin).
  const int height = m_tab_height > 0 ? m_tab_height : ScaleY(24);
  if (app_button_ != nullptr) app_button_->SetSize(0, 0, app_button_width_, height);
  int margin = app_button_ != nullptr ? app_button_width_ : 0;
  if (quick_access_ != nullptr) {
    const int width = quick_access_->BestWidth();
    quick_access_->SetSize(margin, 0, width, height);
    quick_access_->Refresh();
    // Unscaled, a 50 wide button and a toolbar of 3 commands, 3 * 22 + 14 = 80, give a margin of
    // 50 + 80 + 4 = 134.
    margin += width + ScaleX(4);
  }
  // The tabs are laid out again only when the margin really changes.
  if (margin != m_tab_margin_left) SetTabCtrlMargins(margin, m_tab_margin_right);
}

void CxRibbonBar::OnSize(wxSizeEvent& event) {
  // Lets the base class handle the new size as well.
  event.Skip();
  PlaceApplicationButton();
}

}  // namespace qorm::mfc
