// The settings dialog (330): the six icon sizes, their defaults and the settings editor.
#pragma once

#include "TorvekVestrel/core/catalog_settings.h"
#include "TorvekVestrel/ui/base_dialog.h"

class wxTextCtrl;

namespace vestrel {

struct CatalogApp;

inline constexpr unsigned IDD_SETUP = 330;
// The boxes of very large, large, middle, small, list and details.
inline constexpr int kSetupSizeIds[6] = {1008, 1003, 1007, 1009, 1004, 1005};
inline constexpr int IDC_SETUP_DEFAULTS = 1010;
inline constexpr int IDC_SETUP_ADVANCED = 1011;
// Shown when a box holds no size in range; the dialog stays open.
inline constexpr wchar_t kIconSizeRangeMessage[] =
    L"アイコンサイズは16～256の範囲で入力してください。";

class CSetupDialog : public baseDialog {
 public:
  CSetupDialog(wxWindow* parent, CatalogSettings& settings, const IconSizes& sizes);

  // The sizes the boxes hold; false when one is no number.
  bool ReadSizes(IconSizes& sizes) const;
  const IconSizes& GetSizes() const { return m_sizes; }
  // "初期化": the default sizes into the boxes.
  void OnDefaults();
  // "詳細設定...": the settings editor over the three "System" values.
  void OnAdvanced();
  // OK: keeps the dialog open with a message unless every size lies in range.
  void OnOK();

 private:
  CatalogSettings& m_settings;
  IconSizes m_sizes;
  wxTextCtrl* m_boxes[6] = {};
};

// Runs the dialog over `sizes`; true on OK with `sizes` holding its values.
bool RunSetupDialog(wxWindow* parent, CatalogApp& app, IconSizes& sizes);

}  // namespace vestrel
