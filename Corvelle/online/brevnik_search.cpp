/*
 * Runs an online tool search from connecting to the last loaded page, reporting through
 * BrevnikSearchUi. Run counts the matches first, asks when there are too many, then fetches page
 * after page with the same filter. The wait window is closed before each message or question.
 * Earlier records are kept until loading starts, so a search that ends before that leaves them in
 * place.
 */
#include "Corvelle/online/brevnik_search.h"

#include <algorithm>
#include <cwchar>

#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"

namespace BrevnikLib {

std::wstring BrevnikString(int id) {
  switch (id) {
    case kStrConnectFailed: return L"Brevnikサーバーへの接続に失敗しました";
    case kStrSearchFailed: return L"Brevnikサーバーからの検索に失敗しました";
    case kStrToolInfoFailed: return L"Brevnikサーバーからの工具情報取得に失敗しました";
    case kStrNoToolSelected: return L"工具が選択されていません";
    default: return {};
  }
}

std::wstring TooManyToolsQuestion(int count) {
  std::wstring number = std::to_wstring(count);
  qorm::string::InsertThousandsSeparators(number);
  return number +
         L"本の工具が検索されました。\n検索結果が多すぎます。検索条件を絞り込んで下さい。\n\n"
         L"検索結果の一部を表示しますか？";
}

bool BrevnikSearch::Run(const BrevnikFindCondition& condition,
                        const std::vector<std::string>& ordering) {
  // The password is asked for before the wait window opens. Cancelling the prompt does not end the
  // search; the connection is still attempted.
  if (!db_.IsOpen() && db_.NeedsPassword()) {
    std::wstring typed;
    if (ui_.AskPassword(db_.Settings(), typed)) {
      std::string password = qorm::string::WideToUtf8(typed);
      db_.SetTypedPassword(password);
      std::fill(password.begin(), password.end(), '\0');
    }
    std::fill(typed.begin(), typed.end(), L'\0');
  }
  ui_.OpenWait();
  ui_.SetWaitText(L"Brevnikサーバーへ接続中...");
  if (!db_.IsOpen() && db_.Connect() != 0) {
    ui_.CloseWait();
    ui_.Warn(kStrConnectFailed);
    return false;
  }
  ui_.SetWaitText(L"検索中...");
  const BrevnikFilter filter = BuildBrevnikFilter(condition);
  int count = 0;
  if (db_.CountFoundTools(filter, count) != 0) {
    ui_.CloseWait();
    ui_.Warn(kStrSearchFailed);
    return false;
  }
  // Holds the full number of matches, even when fewer are loaded or the question is answered No.
  count_ = count;
  if (count == 0) {
    ui_.CloseWait();
    ui_.Caution(kNothingFoundText);
    return false;
  }
  int limit = count;
  if (count > kBrevnikMaxRecords) {
    ui_.CloseWait();
    if (!ui_.Ask(TooManyToolsQuestion(count))) return false;
    limit = kBrevnikMaxRecords;
    // Reopening brings back the marquee, so the range has to be set after this.
    ui_.OpenWait();
  }
  ui_.SetWaitRange(limit);
  records_.clear();
  pages_ = 0;
  ui_.RowsCleared();
  ui_.SetWaitPosition(0);
  ui_.Pump();

  for (int offset = 0;; offset += kBrevnikPageSize) {
    ui_.SetWaitText(L"Brevnikサーバーから工具情報を取得中...");
    // Checked before each fetch; the Pump calls are what let a click on Cancel arrive by then.
    if (ui_.WaitCancelled()) {
      ui_.CloseWait();
      ui_.Confirm(kLoadCancelledText);
      return true;
    }
    std::vector<ToolRecord> page;
    if (db_.FetchToolPage(filter, ordering, offset, page) != 0) {
      ui_.CloseWait();
      ui_.Warn(kStrSearchFailed);
      return true;
    }
    // With 25 matches, pages of 10, 10 and 5 arrive and the fourth, empty one ends the loop.
    if (page.empty()) break;
    // The count limits the load: rows added after the count never pass the limit.
    const std::size_t room = static_cast<std::size_t>(kBrevnikMaxRecords) - records_.size();
    // At 995 records only 5 of a page of 10 are kept. The check at the loop's end keeps room above
    // 0.
    if (page.size() > room) page.resize(room);
    const std::size_t first = records_.size();
    // Records must be stored before RowsAppended, which names them by index.
    records_.insert(records_.end(), page.begin(), page.end());
    ++pages_;
    ui_.RowsAppended(first, page.size());
    ui_.SetWaitPosition(static_cast<int>(records_.size()));
    ui_.Pump();
    if (records_.size() >= static_cast<std::size_t>(kBrevnikMaxRecords)) break;
  }
  ui_.CloseWait();
  return true;
}

int BrevnikSearch::Pick(long long item_data) const {
  // The range is checked before narrowing, so a large value cannot wrap into a valid index.
  if (item_data < 0 || item_data >= static_cast<long long>(records_.size())) return -1;
  return static_cast<int>(item_data);
}

}  // namespace BrevnikLib
