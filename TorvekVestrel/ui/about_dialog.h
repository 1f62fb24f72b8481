// The about box (100): the band, the icon, the name with the version and the product line.
#pragma once

#include "TorvekVestrel/ui/base_dialog.h"

namespace vestrel {

inline constexpr int IDC_ABOUT_VERSION = 1000;
inline constexpr wchar_t kProductLine[] = L"VELMORA Torvekストラヴォン";

class CAboutDlg : public baseDialog {
 public:
  explicit CAboutDlg(wxWindow* parent);
};

// Runs the about box modally.
void RunAboutBox(wxWindow* parent);

}  // namespace vestrel
