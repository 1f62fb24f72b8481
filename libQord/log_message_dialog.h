// The log viewer: one row per log entry in the columns the caller chose, coloured by
// severity, and the log saved as a text file on request.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "libQord/dll_dialog.h"
#include "libQorm/util/log.h"

class wxStaticBitmap;
class wxStaticText;

namespace qorm::mfc {
class CxButton;
class CxListCtrl;
}  // namespace qorm::mfc

namespace qord {

class QORD_API CLogMessageDialog : public CxDLLDialog {
 public:
  // Column kinds (LogColumn): the heading and the cell text of each.
  enum COLUMN {
    BLANK = 0,
    NUMBER = 1,
    DATE = 2,
    TIME = 3,
    TIME_MS = 4,
    DATETIME = 5,
    DATETIME_MS = 6,
    MESSAGE = 7,
    SEVERITY = 8,
  };
  // Icon kinds of SetMainIcon, as the input box's.
  enum ICON { INFORMATION = 0, WARNING = 1, ERROR = 2, CUSTOM = 3 };

  // Items.
  static constexpr int kContentItem = 1000;
  static constexpr int kIconItem = 1001;
  static constexpr int kListItem = 1002;
  static constexpr int kSaveItem = 1003;
  static constexpr int kLabelItem = 1005;

  // Template 1002; the title defaults to the application's name, the icon to the blue
  // information icon, the columns to number, severity and message.
  explicit CLogMessageDialog(wxWindow* parent = nullptr);
  ~CLogMessageDialog() override;

  void SetWindowTitle(const wchar_t* title);
  void SetContentText(const wchar_t* text);
  void SetLabelText(const wchar_t* text);
  // Shows the button that saves the log.
  void EnableSaveLog(int enable);
  // Empties the column list; AddColumn then appends columns in call order.
  void InitColumns();
  void AddColumn(COLUMN column);
  // As the input box's: the icon of `kind` (3: the icon `icon_id`) and its opening sound.
  void SetMainIcon(ICON kind, unsigned icon_id = 0);
  // Replaces the viewer's entries by copies of the log's; the caller keeps its log.
  void SetLog(const qorm::util::CLog& log);

  // 1 (IDOK), 2 (IDCANCEL: Escape or the close box) or -1 when the window cannot be made.
  std::intptr_t DoModal() override;

 protected:
  // Refills the list: the columns, one row per entry, sized, the last row in view.
  void SetList();
  void OnClickedSavelog(wxCommandEvent& event);
  // Asks where to save the log; false when the user cancels. The save dialog by default.
  virtual bool ChooseLogFile(std::filesystem::path& file);

 private:
  void Build();

  wxBitmap icon_;
  bool save_log_ = false;
  std::wstring title_;
  std::wstring label_;
  std::wstring content_;
  int icon_kind_ = INFORMATION;
  std::vector<COLUMN> columns_{NUMBER, SEVERITY, MESSAGE};
  std::vector<qorm::util::LogEntry> entries_;

  wxStaticBitmap* icon_label_ = nullptr;
  qorm::mfc::CxListCtrl* list_ = nullptr;
  wxStaticText* content_label_ = nullptr;
  wxStaticText* label_label_ = nullptr;
  qorm::mfc::CxButton* save_button_ = nullptr;
};

}  // namespace qord
