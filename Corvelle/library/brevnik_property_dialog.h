// One tool of the online search in full: its properties, a 3D preview, the product link and
// the maker's cutting conditions for the 17 work materials. Shows only; changes nothing.
#pragma once

#include <map>
#include <vector>

#include "Corvelle/library/brevnik_tool_view.h"
#include "Corvelle/online/brevnik_records.h"
#include "libQorm/mfc/dialogs/dialog.h"

namespace qorm::mfc {
class CxGridCtrl;
}

namespace Corvelle {

class CBrevnikPropertyDialog : public qorm::mfc::CxDialog {
 public:
  static constexpr int kPreviewId = BrevnikToolView::kPreviewId;
  static constexpr int kGridId = BrevnikToolView::kGridId;
  static constexpr int kCommentId = BrevnikToolView::kCommentId;
  static constexpr int kLinkId = BrevnikToolView::kLinkId;
  static constexpr int kLinkTextId = BrevnikToolView::kLinkTextId;
  static constexpr int kConditionGridId = 61108 - 40000;
  static constexpr unsigned kTemplateId = 60171;

  explicit CBrevnikPropertyDialog(wxWindow* parent = nullptr);
  ~CBrevnikPropertyDialog() override;

  // Set before DoModal; the caller keeps them alive until it returns.
  const BrevnikLib::ToolRecord* record = nullptr;
  const qorm::cnc::Tool* tool = nullptr;  // converted from the record, for the preview
  const std::map<int, BrevnikLib::WorkRecord>* work_list = nullptr;
  const std::map<int, std::vector<BrevnikLib::CuttingCondition>>* conditions = nullptr;

  // The result carries no meaning.
  int DoModal();
  bool Destroy() override;

 protected:
  void OnInitDialogEx() override;

 private:
  void Build();
  void FillConditionGrid();
  void StretchSoon();
  void SaveLayout();

  qorm::mfc::CxGridCtrl* conditions_grid_ = nullptr;
  BrevnikToolView view_;
  bool stretch_pending_ = false;
  bool layout_saved_ = false;
};

}  // namespace Corvelle
