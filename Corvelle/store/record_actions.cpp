/*
 * Routes record saves and deletes to the store call of the record's kind and maps list rows back
 * to records. The SaveRecord overloads differ only in the store methods they hand to Save, which
 * decides between insert and update. RecordIdsOfItems yields the ids that DeleteRecords takes;
 * they are copies, so they stay usable when the record vectors change, which an index might not.
 */
#include "Corvelle/store/record_actions.h"

#include "Corvelle/store/browse_tree.h"

namespace qorm::cnc::browser {
namespace {

template <class Record, class Insert, class Update>
SaveResult Save(const Record& record, const std::wstring& givenId, Insert insert, Update update) {
  SaveResult result;
  // The empty test is needed on its own: a record whose ID is also empty would otherwise compare
  // equal and go to the update. Given "A" and a record ID of "B", the record is inserted as B and
  // no call is made for A.
  result.inserted = givenId.empty() || record.ID != givenId;
  result.status = result.inserted ? insert(record) : update(record);
  return result;
}

}  // namespace

SaveResult SaveRecord(Corvelle& store, const Tool& record, const std::wstring& givenId) {
  return Save(
      record, givenId, [&store](const Tool& r) { return store.InsertTool(r); },
      [&store](const Tool& r) { return store.UpdateTool(r); });
}

SaveResult SaveRecord(Corvelle& store, const Holder& record, const std::wstring& givenId) {
  return Save(
      record, givenId, [&store](const Holder& r) { return store.InsertHolder(r); },
      [&store](const Holder& r) { return store.UpdateHolder(r); });
}

SaveResult SaveRecord(Corvelle& store, const Assembly& record, const std::wstring& givenId) {
  return Save(
      record, givenId, [&store](const Assembly& r) { return store.InsertAssembly(r); },
      [&store](const Assembly& r) { return store.UpdateAssembly(r); });
}

std::wstring SaveFailureText(int mode, bool inserted) {
  switch (mode) {
    case kHolderMode:
      return inserted ? L"新規ホルダーの登録に失敗しました。" : L"既存ホルダーの更新に失敗しました。";
    case kAssemblyMode:
      return inserted ? L"新規アセンブリの登録に失敗しました。"
                      : L"既存アセンブリの更新に失敗しました。";
    // A mode other than holder and assembly gets the tool texts.
    default:
      return inserted ? L"新規工具の登録に失敗しました。" : L"既存工具の更新に失敗しました。";
  }
}

int RecordOfItem(const BrowseRecords& records, int mode, std::intptr_t itemData) {
  if (itemData < 0 || static_cast<size_t>(itemData) >= records.Count(mode)) return -1;
  return static_cast<int>(itemData);
}

std::vector<std::wstring> RecordIdsOfItems(const BrowseRecords& records, int mode,
                                           std::span<const std::intptr_t> itemData) {
  std::vector<std::wstring> ids;
  for (const std::intptr_t data : itemData) {
    const int index = RecordOfItem(records, mode, data);
    if (index < 0) continue;
    const auto i = static_cast<size_t>(index);
    switch (mode) {
      case kToolMode:
        ids.push_back(records.tools[i].ID);
        break;
      case kHolderMode:
        ids.push_back(records.holders[i].ID);
        break;
      default:
        ids.push_back(records.assemblies[i].ID);
        break;
    }
  }
  return ids;
}

int DeleteRecords(Corvelle& store, int mode, const std::vector<std::wstring>& ids) {
  int failed = 0;
  for (const std::wstring& id : ids) {
    // Starts as failed, so a mode outside the switch counts each id: 3 ids return 3. A failing
    // delete does not stop the loop; the remaining ids are still tried.
    int status = 1;
    switch (mode) {
      case kToolMode:
        status = store.DeleteTool(id);
        break;
      case kHolderMode:
        status = store.DeleteHolder(id);
        break;
      case kAssemblyMode:
        status = store.DeleteAssembly(id);
        break;
      default:
        break;
    }
    failed += status != 0 ? 1 : 0;
  }
  return failed;
}

}  // namespace qorm::cnc::browser
