/*
 * Shows a row of small command buttons and an arrow whose menu adds or removes them. The offered
 * commands carry labels and pictures, while shown_ lists the ids on display in order and refers
 * only to offered ones. SetCommands fills both, reading the user's choice from the profile. Toggle
 * changes the shown ids, writes them back and has the parent make room. The pointer's last hit is
 * kept in hot_ for painting: an index, -1 for the arrow or -2 for neither.
 */
#include "libQorm/mfc/controls/ribbon_quick_access.h"

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>

#include <algorithm>

#include "libQorm/platform/profile.h"
#include "libQorm/platform/screen_scale.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::mfc {

namespace {

constexpr int kButtonWidth = 22;
constexpr int kArrowWidth = 14;
// Read back when the profile has no stored choice.
constexpr wchar_t kNothingStored[] = L"\x01";

// A separator does not count as offered, whatever id it carries.
bool IsOffered(const std::vector<RibbonCommand>& offered, int id) {
  return std::any_of(offered.begin(), offered.end(),
                     [id](const RibbonCommand& c) { return !c.separator && c.id == id; });
}

}  // namespace

// Without a stored value the commands that are not hidden are shown; any stored text, even an
// empty one, counts as the user's choice. With 10, 11 and a hidden 12 on offer, no value gives 10,
// 11, and stored ids 12, 10, 12, 99 give 12, 10: the repeat and the unknown id drop out.
std::vector<int> ParseQuickAccessCommands(const std::optional<std::wstring>& stored,
                                          const std::vector<RibbonCommand>& offered) {
  std::vector<int> ids;
  const auto add = [&ids](int id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  };
  if (!stored) {
    for (const RibbonCommand& command : offered) {
      if (!command.separator && !command.hidden) add(command.id);
    }
    return ids;
  }
  std::vector<int> stored_ids;
  string::ParseIntList(stored_ids, *stored);
  for (int id : stored_ids) {
    if (IsOffered(offered, id)) add(id);
  }
  return ids;
}

CxQuickAccessBar::CxQuickAccessBar(wxWindow* parent)
    : wxControl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CxQuickAccessBar::OnPaint, this);
  Bind(wxEVT_LEFT_UP, &CxQuickAccessBar::OnLeftUp, this);
  Bind(wxEVT_MOTION, &CxQuickAccessBar::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
    hot_ = -2;
    Refresh();
  });
}

void CxQuickAccessBar::SetCommands(std::vector<RibbonCommand> commands) {
  offered_.clear();
  for (RibbonCommand& command : commands) {
    // The first of several commands with one id wins. Unique ids are what lets Find and the menu
    // positions name a single command.
    if (!command.separator && !IsOffered(offered_, command.id))
      offered_.push_back(std::move(command));
  }
  const std::wstring text = platform::ApplicationProfile().GetString(
      kQuickAccessSection, kQuickAccessKey, kNothingStored);
  shown_ = ParseQuickAccessCommands(
      text == kNothingStored ? std::nullopt : std::optional<std::wstring>(text), offered_);
  // The best width grows with the number of shown buttons, so the cached size is out of date.
  InvalidateBestSize();
  Refresh();
}

bool CxQuickAccessBar::Toggle(int id) {
  // An id that is not offered changes nothing and is not written to the profile.
  if (!IsOffered(offered_, id)) return false;
  const auto it = std::find(shown_.begin(), shown_.end(), id);
  if (it != shown_.end()) {
    shown_.erase(it);
  } else {
    // A command comes back at its place in the offered order.
    std::vector<int> order;
    // Collects the shown commands and the new one in offered order, just to compare positions
    // below.
    for (const RibbonCommand& command : offered_) {
      if (command.id == id || std::find(shown_.begin(), shown_.end(), command.id) != shown_.end()) {
        order.push_back(command.id);
      }
    }
    // Commands kept in a stored order of the user's stay in that order; the new one goes
    // before the first shown command that follows it in the offered order.
    std::vector<int> next;
    // With 1, 2, 3, 4 offered and 4, 1 shown, adding 3 makes the order 1, 3, 4. The first shown
    // id, 4, comes after 3 there, so the result is 3, 4, 1.
    bool placed = false;
    for (int shown_id : shown_) {
      if (!placed) {
        const auto pos_new = std::find(order.begin(), order.end(), id);
        const auto pos_shown = std::find(order.begin(), order.end(), shown_id);
        if (pos_shown > pos_new) {
          next.push_back(id);
          placed = true;
        }
      }
      next.push_back(shown_id);
    }
    // No shown command follows it in the offered order, so it goes last.
    if (!placed) next.push_back(id);
    shown_ = std::move(next);
  }
  platform::ApplicationProfile().WriteString(kQuickAccessSection, kQuickAccessKey,
                                             string::JoinIntList(shown_));
  InvalidateBestSize();
  Refresh();
  // The bar makes room for the new width.
  if (GetParent()) GetParent()->SendSizeEvent();
  return true;
}

void CxQuickAccessBar::FillCustomiseMenu(wxMenu& menu, int firstMenuId) const {
  menu.Append(wxID_ANY, kQuickAccessHeading)->Enable(false);
  menu.AppendSeparator();
  for (std::size_t i = 0; i < offered_.size(); ++i) {
    // The item ids are positions in offered_, which ShowCustomiseMenu turns back by subtracting
    // the same first id.
    wxMenuItem* item = menu.AppendCheckItem(firstMenuId + static_cast<int>(i), offered_[i].label);
    item->Check(std::find(shown_.begin(), shown_.end(), offered_[i].id) != shown_.end());
  }
}

int CxQuickAccessBar::BestWidth() const {
  return ScaleX(kButtonWidth * static_cast<int>(shown_.size()) + kArrowWidth);
}

wxSize CxQuickAccessBar::DoGetBestSize() const {
  return wxSize(BestWidth(), ScaleY(22));
}

// The pointer leads into offered_ and goes stale when SetCommands fills that list again.
const RibbonCommand* CxQuickAccessBar::Find(int id) const {
  for (const RibbonCommand& command : offered_) {
    if (command.id == id) return &command;
  }
  return nullptr;
}

// Unscaled with 3 buttons, x 50 is button 2, x 70 is the arrow (66 to 79), and x 80 is outside.
int CxQuickAccessBar::HitTest(int x) const {
  const int button = ScaleX(kButtonWidth);
  const int index = x / button;
  // The sign test is needed because division rounds toward zero: x -5 would otherwise count as
  // button 0.
  if (x >= 0 && index < static_cast<int>(shown_.size())) return index;
  if (x >= button * static_cast<int>(shown_.size()) && x < BestWidth()) return -1;
  return -2;
}

void CxQuickAccessBar::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  const auto* bar = dynamic_cast<const wxRibbonBar*>(GetParent());
  // The colours come from the ribbon's art, so the toolbar blends into the tab row and follows a
  // new skin. Under another parent there is no hover colour, and the highlight equals the
  // background.
  const wxRibbonArtProvider* art = bar ? bar->GetArtProvider() : nullptr;
  const wxColour back = art ? art->GetColour(wxRIBBON_ART_TAB_CTRL_BACKGROUND_COLOUR)
                            : GetParent()->GetBackgroundColour();
  const wxColour hot = art ? art->GetColour(wxRIBBON_ART_TAB_HOVER_BACKGROUND_COLOUR) : back;
  const wxColour text = art ? art->GetColour(wxRIBBON_ART_TAB_LABEL_COLOUR) : *wxBLACK;
  dc.SetBackground(wxBrush(back));
  dc.Clear();
  const wxSize size = GetClientSize();
  const int button = ScaleX(kButtonWidth);
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    const int x = static_cast<int>(i) * button;
    const RibbonCommand* command = Find(shown_[i]);
    const bool enabled = !isEnabled || isEnabled(shown_[i]);
    // A disabled command is not lit under the pointer.
    if (hot_ == static_cast<int>(i) && enabled) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(hot));
      dc.DrawRectangle(x + 1, 1, button - 2, size.y - 2);
    }
    if (command != nullptr && command->image.IsOk()) {
      const wxBitmap image = enabled ? command->image : command->image.ConvertToDisabled();
      dc.DrawBitmap(image, x + (button - image.GetWidth()) / 2, (size.y - image.GetHeight()) / 2,
                    true);
    }
  }
  // The customise arrow: a small triangle under a bar.
  const int ax = button * static_cast<int>(shown_.size()) + ScaleX(kArrowWidth) / 2;
  const int ay = size.y / 2;
  dc.SetPen(wxPen(text));
  dc.SetBrush(wxBrush(text));
  // DrawLine leaves out its end point, so ax + 4 makes the bar as wide as the triangle's base, ax
  // - 3 to ax + 3.
  dc.DrawLine(ax - 3, ay - 3, ax + 4, ay - 3);
  const wxPoint arrow[] = {{ax - 3, ay}, {ax + 3, ay}, {ax, ay + 3}};
  dc.DrawPolygon(3, arrow);
}

void CxQuickAccessBar::OnMotion(wxMouseEvent& event) {
  const int hit = HitTest(event.GetX());
  // The tip and the repaint are renewed only when the pointer reaches another part.
  if (hit != hot_) {
    hot_ = hit;
    const RibbonCommand* command = hit >= 0 ? Find(shown_[static_cast<std::size_t>(hit)]) : nullptr;
    SetToolTip(command ? wxString(command->label) : wxString(kQuickAccessHeading));
    Refresh();
  }
}

void CxQuickAccessBar::OnLeftUp(wxMouseEvent& event) {
  const int hit = HitTest(event.GetX());
  if (hit == -1) {
    ShowCustomiseMenu();
  } else if (hit >= 0) {
    const int id = shown_[static_cast<std::size_t>(hit)];
    // The state is asked for again at the click, so a command disabled since the last paint does
    // not run.
    if ((!isEnabled || isEnabled(id)) && onCommand) onCommand(id);
  }
}

void CxQuickAccessBar::ShowCustomiseMenu() {
  constexpr int kFirst = wxID_HIGHEST + 1;
  wxMenu menu;
  FillCustomiseMenu(menu, kFirst);
  // Handles every entry of the menu; an id outside the offered range is ignored. The handler goes
  // away with the local menu once it closes.
  menu.Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
    const int index = event.GetId() - kFirst;
    if (index >= 0 && index < static_cast<int>(offered_.size())) {
      Toggle(offered_[static_cast<std::size_t>(index)].id);
    }
  });
  PopupMenu(&menu, 0, GetClientSize().y);
}

}  // namespace qorm::mfc
