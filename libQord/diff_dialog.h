// The difference viewer: two texts side by side in two linked lists, changed, added and
// deleted rows coloured, block jumps by buttons and keys, and the counts of changed rows.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "libQord/dll_dialog.h"
#include "libQorm/util/diff_detail.h"

class wxKeyEvent;
class wxListEvent;
class wxStaticText;

namespace qorm::mfc {
class CxButton;
class CxListCtrl;
class CxStatic;
}  // namespace qorm::mfc

namespace qord {

enum class DiffJump;

class QORD_API CDiffDialog : public CxDLLDialog {
 public:
  // Items.
  static constexpr int kLeftListItem = 1002;
  static constexpr int kRightListItem = 1004;
  static constexpr int kTopItem = 1015;
  static constexpr int kPrevItem = 1016;
  static constexpr int kNextItem = 1017;
  static constexpr int kLastItem = 1018;
  static constexpr int kContentItem = 1019;
  static constexpr int kTotalItem = 1020;
  static constexpr int kChangedItem = 1022;
  static constexpr int kAddedItem = 1023;
  static constexpr int kDeletedItem = 1024;

  // Template 1011; opens with 1024 x 768 pixels at 96 DPI until a placement is stored. The
  // title defaults to the application's name.
  explicit CDiffDialog(wxWindow* parent = nullptr);
  ~CDiffDialog() override;

  void SetWindowTitle(const wchar_t* title);
  // The headings of the left and the right text column.
  void SetColumnText(const wchar_t* left, const wchar_t* right);
  // The text beside the icon at the bottom.
  void SetContentText(const wchar_t* text);
  // One button that closes (IDCANCEL) in place of OK and Cancel.
  void SetCancelButtonToCloseButton(int enable);
  // The window the viewer opens centred on; null: the application's main window now.
  void CenterWindow(wxWindow* window);
  // Opens with the first block centred and nothing selected.
  void EnableGotoFirstDiff(int enable);
  // A double click on a row ends the viewer with IDOK (also with OK hidden).
  void EnableGotoIndex(int enable);
  // The comparison to show; the caller keeps it, unchanged, until the viewer is destroyed.
  void SetDiffDetail(const qorm::util::__DIFF_DETAIL_* detail);
  // The row selected when the viewer opens: (pane: 0 left, else right; row).
  void SetInitPos(const std::pair<int, int>& position);

  // (pane: 0 left, 1 right; row) of the last selection, (-1, -1) when nothing is current.
  // Still readable after DoModal, so a caller learns which row a double click chose.
  std::pair<int, int> GetCurrentPos() const { return current_; }

  // 1 (IDOK), 2 (IDCANCEL) or -1 when the window cannot be made.
  std::intptr_t DoModal() override;

 protected:
  void OnInitDialogEx() override;

  void OnLvnItemchangedListL(wxListEvent& event);
  void OnLvnItemchangedListR(wxListEvent& event);
  void OnNMDblclkList(wxListEvent& event);
  void OnBnClickedButtonTop(wxCommandEvent& event);
  void OnBnClickedButtonPrev(wxCommandEvent& event);
  void OnBnClickedButtonNext(wxCommandEvent& event);
  void OnBnClickedButtonLast(wxCommandEvent& event);

 private:
  void Build();
  void Prepare();
  void OnCharHook(wxKeyEvent& event);
  // The selection of `list` changed at `row`: the other list follows.
  void Couple(int pane, int row, bool selected);
  void Jump(DiffJump jump);
  void GoToRow(int row);
  int RowCount() const;

  std::pair<int, int> current_{-1, -1};
  bool goto_index_ = false;
  bool close_button_ = false;
  bool goto_first_diff_ = false;
  std::wstring title_;
  std::wstring left_heading_;
  std::wstring right_heading_;
  std::wstring content_;
  wxWindow* centring_window_ = nullptr;
  std::pair<int, int> start_{-1, -1};
  const qorm::util::__DIFF_DETAIL_* detail_ = nullptr;
  bool coupling_ = false;

  qorm::mfc::CxListCtrl* left_list_ = nullptr;
  qorm::mfc::CxListCtrl* right_list_ = nullptr;
  wxStaticText* content_label_ = nullptr;
  wxStaticText* total_label_ = nullptr;
  qorm::mfc::CxStatic* changed_label_ = nullptr;
  qorm::mfc::CxStatic* added_label_ = nullptr;
  qorm::mfc::CxStatic* deleted_label_ = nullptr;
  qorm::mfc::CxButton* ok_button_ = nullptr;
  qorm::mfc::CxButton* cancel_button_ = nullptr;
};

}  // namespace qord
