// The settings sheet's page "表示" (template 366): the nine colours, back faces, animation,
// display tolerance and default tool length.
#pragma once

#include <array>

#include "Lumivane/edit/settings_pages.h"
#include "Lumivane/ui/dialogs/base_dialog.h"

namespace lumivane {

class CSetupDispPage : public basePropertyPage {
 public:
  static constexpr int kHeadingId = 1103;
  // The colour buttons in the order of SetupDispValues::colors.
  static constexpr std::array<int, SetupDispValues::kColorCount> kColorIds{
      1090, 1091, 1095, 1088, 1087, 1097, 1133, 1134, 1135};
  static constexpr int kCullingId = 1096;
  static constexpr int kToleranceId = 1081;
  static constexpr int kToolLengthId = 1112;
  static constexpr int kAnimationId = 1132;
  static constexpr int kResetColorsId = 1089;

  CSetupDispPage(wxWindow* book, const SetupDispValues& values);

  const SetupDispValues& GetValues() const { return values_; }
  bool OnKillActive() override;
  // "初期化": the nine colour buttons back to their defaults; nothing else changes.
  void ResetColors();

 protected:
  void OnInitDialogEx() override;

 private:
  SetupDispValues values_;
};

}  // namespace lumivane
