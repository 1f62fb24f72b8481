// The online search of the result dialog without its windows: connect, count, the question
// for more than 1000 matches, and the loading of pages of 10 tools with cancel. The dialog
// supplies the wait window, the messages and the list through BrevnikSearchUi.
#pragma once

#include <string>
#include <vector>

#include "Corvelle/online/brevnik_db_access.h"
#include "Corvelle/online/brevnik_find_condition.h"
#include "Corvelle/online/brevnik_records.h"

namespace BrevnikLib {

// Message strings of the online search.
inline constexpr int kStrConnectFailed = 57602;   // connect, work list, conditions failed
inline constexpr int kStrSearchFailed = 57603;    // count or page failed
inline constexpr int kStrToolInfoFailed = 57604;  // OK without a picked record
inline constexpr int kStrNoToolSelected = 57605;  // OK without a selected row
std::wstring BrevnikString(int id);

// At most this many tools are loaded; more matches ask whether to show a part.
inline constexpr int kBrevnikMaxRecords = 1000;
inline constexpr int kBrevnikPageSize = 10;

inline constexpr wchar_t kNothingFoundText[] =
    L"指定された条件の工具は見つかりませんでした。\n検索条件を指定し直して下さい。";
inline constexpr wchar_t kLoadCancelledText[] = L"取得処理を中止しました。";

// The question for `count` matches over the limit ("%s" with thousands separators).
std::wstring TooManyToolsQuestion(int count);

class BrevnikSearchUi {
 public:
  virtual ~BrevnikSearchUi() = default;
  // The wait window: opened with a marquee bar, Cancel and Escape.
  virtual void OpenWait() = 0;
  virtual void CloseWait() = 0;
  virtual void SetWaitText(const std::wstring& text) = 0;
  // Switches the marquee to a bar from 0 to `range`.
  virtual void SetWaitRange(int range) = 0;
  virtual void SetWaitPosition(int position) = 0;
  virtual bool WaitCancelled() = 0;
  // Handles pending window messages, so the wait window repaints and sees Cancel.
  virtual void Pump() = 0;
  virtual void Warn(int string_id) = 0;
  virtual void Caution(const std::wstring& text) = 0;
  virtual void Confirm(const std::wstring& text) = 0;
  // Yes (the default) or No.
  virtual bool Ask(const std::wstring& text) = 0;
  // Asks for the password of `settings` in a masked field before the wait window opens;
  // false when the user cancelled (the search goes on with the stored password, if any).
  virtual bool AskPassword(const ConnectionSettings& settings, std::wstring& password) {
    (void)settings;
    (void)password;
    return false;
  }
  // The list is emptied; then records [first, first + count) of records() were appended.
  virtual void RowsCleared() = 0;
  virtual void RowsAppended(std::size_t first, std::size_t count) = 0;
};

class BrevnikSearch {
 public:
  BrevnikSearch(CBrevnikDBAccess& db, BrevnikSearchUi& ui) : db_(db), ui_(ui) {}

  // Runs the search. False when it produced no list (connect or count failed, nothing found,
  // or No to the question); the messages were shown. True also after a cancel or a failed
  // page: the records loaded so far stay.
  bool Run(const BrevnikFindCondition& condition, const std::vector<std::string>& ordering);

  const std::vector<ToolRecord>& records() const { return records_; }
  int count() const { return count_; }
  int pages() const { return pages_; }

  // The record index that a list row's item data names; -1 when it names none.
  int Pick(long long item_data) const;

 private:
  CBrevnikDBAccess& db_;
  BrevnikSearchUi& ui_;
  std::vector<ToolRecord> records_;
  int count_ = 0;
  int pages_ = 0;
};

}  // namespace BrevnikLib
