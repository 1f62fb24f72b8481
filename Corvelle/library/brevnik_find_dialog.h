// The first step of the online tool search: the conditions dialog (keyword, six check boxes,
// ten dimension rows, the work materials) and its work-material companion.
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "Corvelle/online/brevnik_find_model.h"
#include "Corvelle/online/brevnik_records.h"
#include "libQorm/cnc/tool.h"
#include "libQorm/mfc/dialogs/dialog.h"

class wxButton;
class wxChoice;
class wxStaticBitmap;
class wxSizer;

namespace qorm::mfc {
class CxCheckComboBox;
class CxEdit;
}  // namespace qorm::mfc

namespace Corvelle {

// Window ids: the template's numbers less 40000.
inline constexpr int kBrevnikIdOffset = 40000;

// The levels of the 17 work materials, each 0 "--", 1 "可～最適" or 2 "最適".
class CBrevnikUsefullWorkDialog : public qorm::mfc::CxDialog {
 public:
  static constexpr int kFirstBoxId = 61043 - kBrevnikIdOffset;
  static constexpr int kClearAllId = 61062 - kBrevnikIdOffset;
  static constexpr int kAllAcceptableId = 61060 - kBrevnikIdOffset;
  static constexpr int kAllOptimalId = 61061 - kBrevnikIdOffset;

  explicit CBrevnikUsefullWorkDialog(wxWindow* parent = nullptr);
  int DoModal();

  std::array<int, BrevnikLib::kWorkMaterials> levels{};

 protected:
  void OnOK() override;

 private:
  void Build();
  void SetAll(int level);

  std::array<wxChoice*, BrevnikLib::kWorkMaterials> boxes_{};
};

// Runs the result dialog for the conditions: wxID_OK with the picked record in `picked`,
// wxID_OK without one when the pick failed, wxID_CANCEL when the search gave no list or the
// user closed it.
using BrevnikResultRunner = std::function<int(
    wxWindow* owner, const BrevnikFindCondition& condition,
    std::optional<BrevnikLib::ToolRecord>& picked)>;

class CBrevnikFindDialog : public qorm::mfc::CxDialog {
 public:
  static constexpr int kKeywordId = 61041 - kBrevnikIdOffset;
  static constexpr int kSearchId = 61095 - kBrevnikIdOffset;
  static constexpr int kDetailId = 61065 - kBrevnikIdOffset;
  static constexpr int kResetId = 61096 - kBrevnikIdOffset;
  static constexpr int kWorkId = 61042 - kBrevnikIdOffset;
  static constexpr int kPictureId = 25561;

  CBrevnikFindDialog();
  int DoModal();

  // The tool converted from the picked record; valid after DoModal returned wxID_OK.
  qorm::cnc::Tool result_tool;
  // How a search runs; the result dialog unless a caller sets its own.
  BrevnikResultRunner result_runner;

  const BrevnikLib::BrevnikFindModel& model() const { return model_; }

 private:
  void Build();
  void ApplyLayout();
  void UpdatePicture();
  void WriteControls();
  void ReadControls();
  void EnableSecondEdits();
  void OnSearch();
  void OnDetail();
  void OnReset();
  void OnWork();

  BrevnikLib::BrevnikFindModel model_;
  qorm::mfc::CxEdit* keyword_ = nullptr;
  std::array<qorm::mfc::CxCheckComboBox*, BrevnikLib::kFindCheckBoxes> boxes_{};
  std::array<qorm::mfc::CxEdit*, 2 * kBrevnikRangeRows> range_edits_{};
  std::array<wxChoice*, kBrevnikRangeRows> mode_boxes_{};
  wxSizer* detail_area_ = nullptr;
  wxStaticBitmap* picture_ = nullptr;
  wxButton* detail_button_ = nullptr;
};

}  // namespace Corvelle
