// The ribbon bar's quick-access toolbar: the commands the user keeps beside the page tabs,
// and the drop-down that adds and removes them.
#pragma once

#include <wx/bitmap.h>
#include <wx/control.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class wxMenu;

namespace qorm::mfc {

// A command the bar offers outside its pages: an item of the application menu or a button
// of the quick-access toolbar.
struct RibbonCommand {
  int id = 0;  // the program's command id
  std::wstring label;
  wxBitmap image;          // 16 x 16; the toolbar shows it
  bool separator = false;  // a separator line of the application menu
  bool hidden = false;     // a quick-access default that starts off the toolbar
};

// Where the toolbar keeps the user's choice: the ids on it, in order, separated by commas.
inline constexpr wchar_t kQuickAccessSection[] = L"QuickAccess";
inline constexpr wchar_t kQuickAccessKey[] = L"Commands";

// The heading of the customise drop-down (a text of this program).
inline constexpr wchar_t kQuickAccessHeading[] = L"クイック アクセス ツール バーのユーザー設定";

// The ids the toolbar shows: `stored` read as comma-separated ids, keeping those `offered`
// and each once, in stored order; without a stored value (`stored` empty optional), the
// offered defaults that are not hidden.
std::vector<int> ParseQuickAccessCommands(const std::optional<std::wstring>& stored,
                                          const std::vector<RibbonCommand>& offered);

// The toolbar window: the shown commands' images, then the customise arrow. A click on an
// enabled image runs its command; the arrow drops down the offered commands, checked while
// shown, and a pick adds or removes one and stores the choice in the application profile.
class CxQuickAccessBar : public wxControl {
 public:
  explicit CxQuickAccessBar(wxWindow* parent);

  // Offers `commands` (first the defaults, then the quick-access-only ones; an id offered
  // twice counts once) and shows the stored choice.
  void SetCommands(std::vector<RibbonCommand> commands);
  const std::vector<RibbonCommand>& offered() const { return offered_; }
  const std::vector<int>& shown() const { return shown_; }

  // Adds or removes `id` (an offered command) and stores the choice; false for an id that is
  // not offered.
  bool Toggle(int id);
  // The customise drop-down: the heading, then each offered command, checked while shown.
  // Menu ids are the offered commands' positions from `firstMenuId` on.
  void FillCustomiseMenu(wxMenu& menu, int firstMenuId) const;

  std::function<void(int id)> onCommand;
  std::function<bool(int id)> isEnabled;  // all enabled when empty

  // The toolbar's width for the shown commands and the arrow.
  int BestWidth() const;

 private:
  wxSize DoGetBestSize() const override;
  // The shown command under x, -1 for the arrow, -2 for none.
  int HitTest(int x) const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void ShowCustomiseMenu();
  const RibbonCommand* Find(int id) const;

  std::vector<RibbonCommand> offered_;
  std::vector<int> shown_;
  int hot_ = -2;
};

}  // namespace qorm::mfc
