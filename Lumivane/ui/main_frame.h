// The viewer's main window: ribbon, object pane, status bar and the status-text stack.
#pragma once

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Lumivane/doc/frame_rules.h"
#include "Lumivane/doc/ribbon_model.h"
#include "Lumivane/doc/status_sink.h"
#include "Lumivane/ui/command_menu.h"

class wxFileHistory;
class wxMenu;
class wxSlider;
class wxRibbonButtonBar;

namespace qorm::mfc {
class CxRibbonBar;
}

namespace lumivane {

// Status-bar text that sizes field 1, where the view writes coordinates.
inline constexpr wchar_t kCoordinateTemplate[] =
    L"X:0000000.000 Y:000000.000 Z:000000.000  I:0000.000 J:0000.000 K:0000.000 F:00000.000";

class CMainFrame : public wxFrame, public StatusSink {
 public:
  // Builds the ribbon from the model of the current settings (`pluginNames` as loaded), the
  // object pane and the status bar. `versionText` goes into field 2 after "Lumivane ".
  CMainFrame(const std::vector<std::wstring>& pluginNames, const std::wstring& versionText,
             int appButtonImage);
  ~CMainFrame() override;

  // The status-text stack in field 0.
  void PushStatusText(const std::wstring& text) override;
  void PopStatusText() override;
  void ClearStatusText() override;

  // Commands the frame does not carry out itself (new, a recent file as an open), given by
  // their command id; and whether the frame may close (the save question).
  std::function<void(int id)> onCommand;
  std::function<void(const std::wstring& file)> onOpenRecent;
  std::function<bool()> canClose;
  // Whether a command of the 3D view is enabled (nothing for ids the view does not carry);
  // the ribbon's buttons follow it when the frame is idle.
  std::function<std::optional<bool>(int id)> viewCommandState;
  // Whether such a command is checked (nothing for ids without a check state); the buttons
  // and the drop-down menu items follow it.
  std::function<std::optional<bool>(int id)> viewCommandChecked;
  // Enables and checks the ribbon's buttons of the view's commands as viewCommandState and
  // viewCommandChecked say.
  void UpdateViewButtons();
  // The recent files the application menu lists (owned by the application; may be null).
  void SetFileHistory(wxFileHistory* history);
  // Appends `items` to `menu` (sub-items as sub-menus, ids from kMenuFirstId on); each menu
  // id stands for its item's command, and only the commands that work already are enabled.
  void AppendItems(wxMenu& menu, const std::vector<RibbonItem>& items);

  // What a dropped STL file (added to the scene) and a dropped other file (opened) do.
  std::function<void(const std::filesystem::path&)> addStlModel;
  std::function<void(const std::filesystem::path&)> openDocument;
  void HandleDrop(const std::vector<std::filesystem::path>& files);

  qorm::mfc::CxRibbonBar* ribbon() const { return ribbon_; }
  const RibbonModel& ribbonModel() const { return model_; }
  wxWindow* objectPane() const { return objectPane_; }
  // The client area in the middle, where the 3D view stands.
  wxWindow* viewArea() const { return viewArea_; }
  wxAuiManager& aui() { return aui_; }
  wxSlider* speedSlider() const { return slider_; }
  // Shows or hides the object pane (command 32772).
  void ToggleObjectPane();
  // The status bar draws a text set while a window paints after the paint.
  wxStatusBar* OnCreateStatusBar(int number, long style, wxWindowID id,
                                 const wxString& name) override;

 private:
  void BuildRibbon(int appButtonImage);
  void AppendItems(wxMenu& menu, const std::vector<RibbonItem>& items, int& next);
  void BuildStatusBar(const std::wstring& versionText);
  void ApplySkinColours(wxWindow* body);
  void OnRibbonButton(int id);
  // Checks the buttons of 32772 and 59393 while their parts are shown.
  void UpdateShowButtons();
  void OnClose(wxCloseEvent& event);

  RibbonModel model_;
  qorm::mfc::CxRibbonBar* ribbon_ = nullptr;
  std::vector<wxRibbonButtonBar*> buttonBars_;
  wxSlider* slider_ = nullptr;
  wxWindow* objectPane_ = nullptr;
  wxWindow* viewArea_ = nullptr;
  wxAuiManager aui_;
  StatusTextStack statusTexts_;
};

}  // namespace lumivane
