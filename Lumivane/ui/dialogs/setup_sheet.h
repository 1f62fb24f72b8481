// Command 33016 "設定...": the settings sheet in its tree look, with the system and the
// display page, and the banner both pages show their heading on.
#pragma once

#include <wx/window.h>

class wxImageList;

namespace lumivane {

class CLumivaneDoc;
struct ViewerProfile;
class CSetupDispPage;
class CSetupSystemPage;

inline constexpr int kSetupCommand = 33016;

// A page's heading: `text` in RGB(228, 228, 228) over the banner picture, across the page.
class CSetupBanner : public wxWindow {
 public:
  CSetupBanner(wxWindow* parent, wxWindowID id, const wxString& text);

 private:
  void OnPaint(wxPaintEvent& event);
};

// The sheet's tree images (16 pixels): image 3 the general settings, image 4 the screen.
wxImageList* MakeSetupImageList();

// Runs the sheet modally over `profile`'s settings; OK stores both pages' values and sends
// hints 2, 8 and 12 to `doc`, Cancel changes nothing (what the advanced editor stored stays).
// Returns wxID_OK or wxID_CANCEL.
int RunSetupSheet(wxWindow* parent, CLumivaneDoc& doc, ViewerProfile& profile);

}  // namespace lumivane
