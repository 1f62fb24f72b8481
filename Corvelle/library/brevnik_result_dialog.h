// The online search result: runs the search under a wait window, lists the found tools with
// their properties, a 3D preview and the product link, and lets the user pick one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Corvelle/library/brevnik_tool_view.h"
#include "Corvelle/online/brevnik_db_access.h"
#include "Corvelle/online/brevnik_search.h"
#include "libQorm/mfc/dialogs/dialog.h"

class wxListEvent;
class wxMenu;
class wxStaticText;

namespace qorm::mfc {
class CxListCtrl;
class CxWaitDialog;
}  // namespace qorm::mfc

namespace Corvelle {

class CBrevnikFindResultDialog : public qorm::mfc::CxDialog, private BrevnikLib::BrevnikSearchUi {
 public:
  static constexpr int kListId = 61001 - 40000;
  static constexpr int kPreviewId = BrevnikToolView::kPreviewId;
  static constexpr int kGridId = BrevnikToolView::kGridId;
  static constexpr int kCountId = 61101 - 40000;
  static constexpr int kCommentId = BrevnikToolView::kCommentId;
  static constexpr int kLinkId = BrevnikToolView::kLinkId;
  static constexpr int kLinkTextId = BrevnikToolView::kLinkTextId;
  static constexpr int kPropertyCommand = 60074 - 40000;  // "プロパティ(&R)..."
  static constexpr unsigned kTemplateId = 60166;

  // `db` (not owned) serves the search; null: a connection of the application's settings.
  explicit CBrevnikFindResultDialog(wxWindow* parent,
                                    BrevnikLib::CBrevnikDBAccess* db = nullptr);
  ~CBrevnikFindResultDialog() override;

  // The conditions of the search; set before DoModal.
  const BrevnikFindCondition* condition = nullptr;

  int DoModal();
  // The picked record's index after wxID_OK, else -1.
  int picked() const { return picked_; }
  const std::vector<BrevnikLib::ToolRecord>& records() const { return search_.records(); }

  bool Destroy() override;

 protected:
  void OnInitDialogEx() override;
  void OnOK() override;

  // The search's wait window, messages and list (BrevnikSearchUi).
  void OpenWait() override;
  void CloseWait() override;
  void SetWaitText(const std::wstring& text) override;
  void SetWaitRange(int range) override;
  void SetWaitPosition(int position) override;
  bool WaitCancelled() override;
  void Pump() override;
  void Warn(int string_id) override;
  void Caution(const std::wstring& text) override;
  void Confirm(const std::wstring& text) override;
  bool Ask(const std::wstring& text) override;
  bool AskPassword(const BrevnikLib::ConnectionSettings& settings, std::wstring& password) override;
  void RowsCleared() override;
  void RowsAppended(std::size_t first, std::size_t count) override;

  // Opens the list's popup "Brevnik検索結果" at the mouse.
  virtual void PopupRowMenu(wxMenu& menu);

 private:
  void Build();
  std::vector<std::string> Ordering() const;
  void FillRows();
  void ShowSelected();
  // Shows record `index` in the grid, preview and link; nothing shown for -1.
  void ShowRecord(std::intptr_t index);
  void OnRowRightClick(wxListEvent& event);
  void OnProperty();
  void SaveLayout();
  void UpdateCount();
  static int CompareRows(std::intptr_t a, std::intptr_t b, std::intptr_t sort_data);

  std::unique_ptr<BrevnikLib::CBrevnikDBAccess> own_db_;
  BrevnikLib::CBrevnikDBAccess& db_;
  BrevnikLib::BrevnikSearch search_;
  std::unique_ptr<qorm::mfc::CxWaitDialog> wait_;
  int picked_ = -1;
  int shown_ = -1;  // the record the grid and preview show
  bool layout_saved_ = false;
  qorm::mfc::CxListCtrl* list_ = nullptr;
  BrevnikToolView view_;
  wxStaticText* count_ = nullptr;
};

}  // namespace Corvelle
