// The settings sheet's page "基本" (template 365): VELMORA, modelling and file settings, and
// the button that opens the advanced settings editor.
#pragma once

#include "Lumivane/edit/settings_pages.h"
#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CSetupSystemPage : public basePropertyPage {
 public:
  static constexpr int kHeadingId = 1103;
  static constexpr int kSyncDoneWindowId = 1123;
  static constexpr int kModelingToleranceId = 1081;
  static constexpr int kDefaultFolderId = 1094;
  static constexpr int kInwardId = 1134;
  static constexpr int kOutwardId = 1004;
  static constexpr int kBackupId = 1095;
  static constexpr int kAdvancedId = 1125;

  // The controls show `values`; the advanced editor reads and writes `system`, which must
  // outlive the page.
  CSetupSystemPage(wxWindow* book, const SetupSystemValues& values, SystemSettings& system);

  // The values as the page holds them: taken from the controls each time the page is left.
  const SetupSystemValues& GetValues() const { return values_; }

  // The range check, then the controls' values into GetValues().
  bool OnKillActive() override;

  // The advanced editor on section "System": after an OK that changed a value the values are
  // read back clamped and the restart caution shows. Returns the editor's result.
  int RunAdvancedEditor();

 private:
  SetupSystemValues values_;
  SystemSettings& system_;
};

}  // namespace lumivane
