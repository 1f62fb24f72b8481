// The segment editor of the holder editor: upper diameter, height and lower diameter of one
// segment, each an expression field with 3 decimals checked against 0.01-999.999.
#pragma once

#include "libQorm/mfc/dialogs/dialog.h"

namespace qorm::mfc {
class CxEdit;
}  // namespace qorm::mfc

namespace Corvelle {

class CHolderSegmentDialog : public qorm::mfc::CxDialog {
 public:
  // Field ids (window ids: the template's numbers less 40000).
  static constexpr int kUpperId = 61022 - 40000;
  static constexpr int kLowerId = 61023 - 40000;
  static constexpr int kHeightId = 61024 - 40000;

  explicit CHolderSegmentDialog(wxWindow* parent = nullptr);

  // Runs the editor on the values; wxID_OK with the values read back, else wxID_CANCEL.
  int DoModal();

  double upper = 0.0;
  double height = 0.0;
  double lower = 0.0;

 protected:
  // Reads the three fields in the order upper, height, lower; the first one outside the range
  // shows the range message and keeps the editor open on that field.
  void OnOK() override;

 private:
  void Build();

  qorm::mfc::CxEdit* fields_[3] = {nullptr, nullptr, nullptr};
};

// The message of a segment value outside its range.
inline constexpr wchar_t kSegmentRangeMessage[] = L"0.01 から 999.999 までの数値を入力してください。";

}  // namespace Corvelle
