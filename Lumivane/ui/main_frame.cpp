#include "Lumivane/ui/main_frame.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dnd.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statusbr.h>

#include <algorithm>

#include "Lumivane/doc/view/view_command_table.h"
#include "Lumivane/doc/viewer_profile.h"
#include "Lumivane/ui/dialogs/base_dialog.h"
#include "Lumivane/ui/viewer_pictures.h"
#include "libQorm/mfc/controls/ribbon_bar.h"
#include "libQorm/mfc/skin/pictures.h"
#include "libQorm/mfc/skin/skin_art.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/mfc/skin/visual_style.h"

namespace lumivane {

namespace {

// Commands this window carries out itself; every other command stays disabled until the
// part that carries it out exists.
bool IsFrameCommand(int id) {
  return id == 32772 || id == 59393 || id == 57665;
}

// The commands that show or hide a part of the window: their buttons are checked while it
// is shown.
bool IsShowCommand(int id) {
  return id == 32772 || id == 59393;
}

// Buttons checked by their command's state: the frame's show commands and the view's
// switches, settings and object picking. A button with a drop-down stays a hybrid one and
// shows its check in its main part.
bool IsCheckCommand(int id) {
  const ViewCommandRow* row = FindViewCommand(id);
  return IsShowCommand(id) || (row != nullptr && CarriesCheck(*row));
}

// Commands of the application menu that work already: new, About and exit.
bool IsMenuCommand(int id) {
  return id == 57600 || id == 57664 || id == 57665;
}

// The picture of command `id` at `size` pixels; a transparent square for the placeholder,
// which has none.
wxBitmap ButtonImage(int size, int id) {
  const char* icon = ViewerPictureName(id);
  wxBitmap bitmap = icon != nullptr ? qorm::mfc::LoadPicture(icon, size) : wxBitmap();
  if (bitmap.IsOk()) return bitmap;
  wxImage blank(size, size);
  blank.InitAlpha();
  std::fill(blank.GetAlpha(), blank.GetAlpha() + size * size, 0);
  return wxBitmap(blank);
}

// Adds `item` to `bar` with a large (32) and a small (16) image of its own: the button bar
// otherwise derives the small size from the first button it gets, and a panel that starts
// with a small button shrinks every small image to 8 pixels, so its rows overlap. Large
// items stay large; the others show at most their small image with the label beside it, so
// the bar stacks them three to a column.
void AddRibbonButton(wxRibbonButtonBar& bar, const RibbonItem& item) {
  const wxString label = item.iconOnly ? wxString() : wxString(item.label);
  const wxRibbonButtonKind kind = !item.subItems.empty() ? wxRIBBON_BUTTON_HYBRID
                                  : IsCheckCommand(item.id) ? wxRIBBON_BUTTON_TOGGLE
                                                            : wxRIBBON_BUTTON_NORMAL;
  bar.AddButton(item.id, label, ButtonImage(32, item.id), ButtonImage(16, item.id), wxNullBitmap,
                wxNullBitmap, kind);
  if (item.large) {
    bar.SetButtonMinSizeClass(item.id, wxRIBBON_BUTTONBAR_BUTTON_LARGE);
  } else {
    bar.SetButtonMaxSizeClass(item.id, wxRIBBON_BUTTONBAR_BUTTON_MEDIUM);
  }
}

// The status bar of the frame: a text set while a window paints is drawn after the paint
// instead of at once (see StatusPaintScope).
class FrameStatusBar : public wxStatusBar {
 public:
  FrameStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name)
      : wxStatusBar(parent, id, style, name) {}

 protected:
  void DoUpdateStatusText(int number) override {
    if (!StatusPaintScope::Active()) {
      wxStatusBar::DoUpdateStatusText(number);
      return;
    }
    wxRect rect;
    if (GetFieldRect(number, rect)) RefreshRect(rect);
  }
};

class FrameDropTarget : public wxFileDropTarget {
 public:
  explicit FrameDropTarget(CMainFrame& frame) : frame_(frame) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString& names) override {
    std::vector<std::filesystem::path> files;
    for (const wxString& name : names) files.emplace_back(name.utf8_string());
    frame_.HandleDrop(files);
    return true;
  }

 private:
  CMainFrame& frame_;
};

}  // namespace

CMainFrame::CMainFrame(const std::vector<std::wstring>& pluginNames,
                       const std::wstring& versionText, int appButtonImage)
    : wxFrame(nullptr, wxID_ANY, L"Lumivane", wxDefaultPosition, wxSize(1200, 800)),
      model_(BuildViewerRibbon(pluginNames, GetViewerProfile().system.EnableVLVCMenu)) {
  BuildRibbon(appButtonImage);
  // Below the ribbon, the docking area: the object pane and the client area where the 3D
  // view will stand.
  auto* body = new wxPanel(this, wxID_ANY);
  aui_.SetManagedWindow(body);
  auto* client = new wxPanel(body, wxID_ANY);
  client->SetSizer(new wxBoxSizer(wxVERTICAL));
  viewArea_ = client;
  objectPane_ = new wxPanel(body, 310);
  aui_.AddPane(client, wxAuiPaneInfo().Name("view").CenterPane());
  aui_.AddPane(objectPane_, wxAuiPaneInfo()
                                .Name("objects")
                                .Caption(L"オブジェクトビュー")
                                .Left()
                                .BestSize(200, 200)
                                .FloatingSize(200, 200)
                                .Floatable(true));
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(ribbon_, 0, wxEXPAND);
  sizer->Add(body, 1, wxEXPAND);
  SetSizer(sizer);
  Layout();
  // Laid out once the docking area has its size, so the pane gets its 200 pixels.
  aui_.Update();
  BuildStatusBar(versionText);
  ApplySkinColours(body);
  SetDropTarget(new FrameDropTarget(*this));
  // The pane's own close button hides it too.
  aui_.Bind(wxEVT_AUI_PANE_CLOSE, [this](wxAuiManagerEvent& event) {
    event.Skip();
    CallAfter([this] { UpdateShowButtons(); });
  });
  UpdateShowButtons();
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
  Bind(wxEVT_IDLE, [this](wxIdleEvent& event) {
    event.Skip();
    UpdateViewButtons();
  });
}

void CMainFrame::UpdateViewButtons() {
  if (!viewCommandState) return;
  for (wxRibbonButtonBar* bar : buttonBars_) {
    for (std::size_t n = 0; n < bar->GetButtonCount(); ++n) {
      const int id = bar->GetItemId(bar->GetItem(n));
      // A command no view carries is enabled as the application menu has it.
      const auto enabled = viewCommandState(id);
      bar->EnableButton(id, enabled ? *enabled : IsFrameCommand(id) || IsMenuCommand(id));
      if (!viewCommandChecked) continue;
      if (const auto checked = viewCommandChecked(id)) bar->ToggleButton(id, *checked);
    }
  }
}

CMainFrame::~CMainFrame() {
  aui_.UnInit();
}

void CMainFrame::BuildRibbon(int appButtonImage) {
  ribbon_ = new qorm::mfc::CxRibbonBar(this, wxID_ANY);  // with the help button (About)
  for (const RibbonCategory& category : model_.categories) {
    if (category.quickAccessOnly) continue;
    auto* page = new wxRibbonPage(ribbon_, wxID_ANY, category.label);
    for (const RibbonPanel& panel_model : category.panels) {
      const bool has_slider =
          std::any_of(panel_model.items.begin(), panel_model.items.end(),
                      [](const RibbonItem& i) { return i.kind == RibbonItem::Kind::kSlider; });
      // A panel laid out by sizer keeps its size: the ribbon cannot shrink it step by step.
      auto* panel = new wxRibbonPanel(
          page, wxID_ANY, panel_model.label, wxNullBitmap, wxDefaultPosition, wxDefaultSize,
          wxRIBBON_PANEL_DEFAULT_STYLE | (has_slider ? wxRIBBON_PANEL_NO_AUTO_MINIMISE : 0));
      auto* bar = new wxRibbonButtonBar(panel);
      buttonBars_.push_back(bar);
      wxBoxSizer* sizer = nullptr;  // only a panel with a slider lays out by sizer
      for (const RibbonItem& item : panel_model.items) {
        switch (item.kind) {
          case RibbonItem::Kind::kButton:
            AddRibbonButton(*bar, item);
            bar->EnableButton(item.id, IsFrameCommand(item.id));
            break;
          case RibbonItem::Kind::kPlaceholder:
            AddRibbonButton(*bar, item);
            bar->EnableButton(item.id, false);
            break;
          case RibbonItem::Kind::kSlider:
            // Window ids stop at 32767: the slider is found through speedSlider().
            slider_ = new wxSlider(panel, wxID_ANY, GetViewerProfile().user.GetSimulateSpeed(),
                                   kSimulateSpeedMin, kSimulateSpeedMax, wxDefaultPosition,
                                   wxSize(120, -1));
            sizer = new wxBoxSizer(wxHORIZONTAL);
            sizer->Add(bar, 0, wxEXPAND);
            sizer->Add(slider_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
            break;
          case RibbonItem::Kind::kSeparator:
            break;
        }
      }
      if (sizer) {
        // The button bar's size is known only once its buttons are laid out.
        bar->Realize();
        sizer->SetItemMinSize(bar, bar->GetBestSize());
        panel->SetSizer(sizer);
        panel->SetMinSize(sizer->CalcMin());
      }
    }
  }
  ribbon_->Bind(wxEVT_RIBBONBAR_HELP_CLICK,
                [this](wxRibbonBarEvent&) { OnRibbonButton(model_.helpButtonId); });
  // Sub-items drop down as a menu (their ids stand behind menu ids of our own range).
  ribbon_->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [this](wxRibbonButtonBarEvent& event) {
    const RibbonItem* item = model_.Find(event.GetId());
    if (!item || item->subItems.empty()) return;
    wxMenu menu;
    AppendItems(menu, item->subItems);
    event.PopupMenu(&menu);
  });
  ribbon_->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED,
                [this](wxRibbonButtonBarEvent& event) { OnRibbonButton(event.GetId()); });
  ribbon_->pictureOf = [](int id, int size) { return ButtonImage(size, id); };
  ribbon_->ApplyVisualStyle(
      appButtonImage ? qorm::mfc::LoadPicture(kViewerAppPicture, 24) : wxBitmap());
  // The application menu and the quick-access toolbar: the defaults, then the commands
  // offered only there.
  std::vector<qorm::mfc::RibbonCommand> menu;
  for (const RibbonItem& item : model_.applicationMenu) {
    const bool separator = item.kind == RibbonItem::Kind::kSeparator;
    menu.push_back(
        {item.id, item.label, separator ? wxBitmap() : ButtonImage(16, item.id), separator, false});
  }
  ribbon_->SetApplicationMenu(std::move(menu));
  std::vector<qorm::mfc::RibbonCommand> quick;
  for (const QuickAccessEntry& entry : model_.quickAccess) {
    const RibbonItem* item = model_.Find(entry.id);
    quick.push_back({entry.id, item ? item->label : std::wstring(), ButtonImage(16, entry.id),
                     false, entry.hidden});
  }
  for (const RibbonCategory& category : model_.categories) {
    if (!category.quickAccessOnly) continue;
    for (const RibbonPanel& panel : category.panels) {
      for (const RibbonItem& item : panel.items) {
        quick.push_back({item.id, item.label, ButtonImage(16, item.id), false, true});
      }
    }
  }
  ribbon_->isEnabled = [this](int id) {
    if (viewCommandState) {
      if (const auto enabled = viewCommandState(id)) return *enabled;
    }
    return IsFrameCommand(id) || IsMenuCommand(id);
  };
  ribbon_->onCommand = [this](int id) { OnRibbonButton(id); };
  ribbon_->onOpenRecent = [this](const std::wstring& file) {
    if (onOpenRecent) onOpenRecent(file);
  };
  ribbon_->SetQuickAccessCommands(std::move(quick));
  ribbon_->Realize();
}

void CMainFrame::ApplySkinColours(wxWindow* body) {
  const auto style = qorm::mfc::GetVisualSkinStyle(qorm::mfc::GetColorTheme());
  if (!style) return;
  // The docking area, the object pane and the status bar take the skin's pane colours, so
  // the dark skin darkens the whole window and not the ribbon only.
  qorm::mfc::ApplyDockArtColours(*aui_.GetArtProvider(), *style);
  const wxColour background = qorm::mfc::ToWxColour(style->dock_background);
  const wxColour text = qorm::mfc::ToWxColour(style->dark ? style->ribbon_text : 0);
  for (wxWindow* window : {body, objectPane_, static_cast<wxWindow*>(GetStatusBar())}) {
    if (window == nullptr) continue;
    window->SetBackgroundColour(background);
    window->SetForegroundColour(text);
  }
  aui_.Update();
}

wxStatusBar* CMainFrame::OnCreateStatusBar(int number, long style, wxWindowID id,
                                           const wxString& name) {
  auto* bar = new FrameStatusBar(this, id, style, name);
  bar->SetFieldsCount(number);
  return bar;
}

void CMainFrame::BuildStatusBar(const std::wstring& versionText) {
  wxStatusBar* bar = CreateStatusBar(3);
  const int coordinates = bar->GetTextExtent(kCoordinateTemplate).x + 16;
  // The last field also holds the size grip.
  const int version_width = bar->GetTextExtent(L"Lumivane " + versionText).x + 40;
  const int widths[] = {-1, coordinates, version_width};
  bar->SetStatusWidths(3, widths);
  bar->SetStatusText(L"Lumivane " + versionText, 2);
}

void CMainFrame::PushStatusText(const std::wstring& text) {
  if (GetStatusBar()) GetStatusBar()->SetStatusText(statusTexts_.Push(text), 0);
}

void CMainFrame::PopStatusText() {
  const std::wstring shown = statusTexts_.Pop();
  if (GetStatusBar()) GetStatusBar()->SetStatusText(shown, 0);
}

void CMainFrame::ClearStatusText() {
  statusTexts_.Clear();
  if (GetStatusBar()) GetStatusBar()->SetStatusText(wxString(), 0);
}

void CMainFrame::HandleDrop(const std::vector<std::filesystem::path>& files) {
  const DropPlan plan = PlanDrop(files);
  for (const auto& file : plan.addModels) {
    if (addStlModel) addStlModel(file);
  }
  if (plan.open && openDocument) openDocument(*plan.open);
}

void CMainFrame::AppendItems(wxMenu& menu, const std::vector<RibbonItem>& items) {
  int next = kMenuFirstId;
  AppendItems(menu, items, next);
}

void CMainFrame::AppendItems(wxMenu& menu, const std::vector<RibbonItem>& items, int& next) {
  for (const RibbonItem& item : items) {
    if (item.kind == RibbonItem::Kind::kSeparator) {
      menu.AppendSeparator();
      continue;
    }
    if (item.subItems.empty()) {
      const auto state = viewCommandState ? viewCommandState(item.id) : std::nullopt;
      const auto checked = viewCommandChecked ? viewCommandChecked(item.id) : std::nullopt;
      wxMenuItem* added = AppendCommandItem(
          menu, next, item.id, item.label, [this](int id) { OnRibbonButton(id); }, checked);
      added->Enable(state ? *state : IsFrameCommand(item.id) || IsMenuCommand(item.id));
    } else {
      // The sub-menu's item keeps an id of the range, so the ids of the items that follow
      // stay as they were.
      ++next;
      auto* sub = new wxMenu;
      AppendItems(*sub, item.subItems, next);
      menu.AppendSubMenu(sub, item.label);
    }
  }
}

void CMainFrame::SetFileHistory(wxFileHistory* history) {
  ribbon_->SetRecentFiles(history);
}

void CMainFrame::ToggleObjectPane() {
  wxAuiPaneInfo& pane = aui_.GetPane(objectPane_);
  pane.Show(!pane.IsShown());
  aui_.Update();
  UpdateShowButtons();
}

void CMainFrame::UpdateShowButtons() {
  const bool shown[] = {aui_.GetPane(objectPane_).IsShown(),
                        GetStatusBar() != nullptr && GetStatusBar()->IsShown()};
  const int ids[] = {32772, 59393};
  for (wxRibbonButtonBar* bar : buttonBars_) {
    for (int i = 0; i < 2; ++i) {
      if (bar->GetItemById(ids[i]) != nullptr) bar->ToggleButton(ids[i], shown[i]);
    }
  }
}

void CMainFrame::OnRibbonButton(int id) {
  switch (id) {
    case 32772:
      ToggleObjectPane();
      break;
    case 59393:
      if (GetStatusBar()) {
        GetStatusBar()->Show(!GetStatusBar()->IsShown());
        SendSizeEvent();
        UpdateShowButtons();
      }
      break;
    case 57665:
      Close();
      break;
    case 57664: {
      CAboutDlg about(this);
      about.ShowModal();
      break;
    }
    default:
      if (onCommand) onCommand(id);
      break;
  }
}

void CMainFrame::OnClose(wxCloseEvent& event) {
  if (event.CanVeto() && canClose && !canClose()) {
    event.Veto();
    return;
  }
  if (slider_) GetViewerProfile().user.SimulateSpeed = slider_->GetValue();
  event.Skip();
}

}  // namespace lumivane
