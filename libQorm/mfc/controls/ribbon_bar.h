// The programs' ribbon bar, skinned by the stored theme id, with the application button.
#pragma once

#include <wx/bitmap.h>
#include <wx/ribbon/bar.h>

#include <functional>
#include <string>
#include <vector>

#include "libQorm/mfc/controls/ribbon_quick_access.h"

class wxButton;
class wxFileHistory;
class wxMenu;

namespace qorm::mfc {

// A ribbon bar whose look follows the theme id (GetColorTheme) and that shows the
// application button left of its page tabs: the text "ファイル" / "File" for the Windows
// skins (1 to 3), the caller's bitmap for the Office skins (100 to 103). A click on the
// application button drops down the application menu once one is set; until then the click
// reaches the bar's parent as wxEVT_BUTTON with kApplicationButtonId. Right of the
// application button stands the quick-access toolbar when commands are offered for it.
// Commands of the menu and the toolbar go to onCommand with the program's command id.
class CxRibbonBar : public wxRibbonBar {
 public:
  static constexpr int kApplicationButtonId = wxID_FILE;

  CxRibbonBar(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxRIBBON_BAR_DEFAULT_STYLE);
  ~CxRibbonBar() override;

  // Applies the stored theme id: drops the previous skin's application button, makes the
  // skin's art provider and its application button (`bitmap` is used only by the Office
  // skins), and lays the bar out again. An id outside the seven skins only drops the button
  // and keeps the current art.
  void ApplyVisualStyle(const wxBitmap& bitmap);

  // The skin's application button; null when none is shown.
  wxButton* GetApplicationButton() const { return app_button_; }

  bool Realize() override;

  // Where the tab of page `page` is drawn, in the bar's client pixels; empty for a page the
  // bar does not have or whose tab is scrolled out of sight.
  wxRect GetTabRect(size_t page) const;

  // The application menu: `items` (separators where marked), then the recent files of the
  // history set with SetRecentFiles under the history's own ids.
  void SetApplicationMenu(std::vector<RibbonCommand> items);
  void SetRecentFiles(wxFileHistory* history) { recent_files_ = history; }
  // Fills `menu` with the application menu (its items' menu ids from kFirstMenuId on).
  void FillApplicationMenu(wxMenu& menu);
  // Drops the application menu down below the application button.
  void ShowApplicationMenu();
  static constexpr int kFirstMenuId = wxID_HIGHEST + 100;

  // Offers `commands` for the quick-access toolbar (the defaults first, `hidden` ones not
  // shown until the user adds them) and shows the stored choice.
  void SetQuickAccessCommands(std::vector<RibbonCommand> commands);
  CxQuickAccessBar* GetQuickAccessBar() const { return quick_access_; }

  // A command of the application menu or the quick-access toolbar, by its command id.
  std::function<void(int id)> onCommand;
  // Whether a command is enabled (all are while empty).
  std::function<bool(int id)> isEnabled;
  // A recent file picked from the application menu.
  std::function<void(const std::wstring& file)> onOpenRecent;
  // The picture of command `id` at `size` pixels for the current skin (invalid for none).
  // When set, ApplyVisualStyle draws the buttons, the application menu and the quick-access
  // toolbar anew with it, so that a change of skin recolours them.
  std::function<wxBitmap(int id, int size)> pictureOf;

 private:
  void PlaceApplicationButton();
  void RefreshPictures();
  void OnSize(wxSizeEvent& event);
  bool IsCommandEnabled(int id) const { return !isEnabled || isEnabled(id); }

  wxButton* app_button_ = nullptr;  // a child window: wx destroys it with the bar
  int app_button_width_ = 0;
  std::vector<RibbonCommand> app_menu_;
  std::vector<RibbonCommand> quick_commands_;  // as offered, for RefreshPictures
  wxFileHistory* recent_files_ = nullptr;
  CxQuickAccessBar* quick_access_ = nullptr;  // a child window
};

}  // namespace qorm::mfc
