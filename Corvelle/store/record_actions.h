// What the library browser does with records through the store: saving what an editor
// returns (inserted when new or given a new id, else updated), deleting the records of the
// selected list rows, and the warnings of a failed save. No UI: list rows arrive as the item
// data the browser gave them (the index of the record in the mode's vector).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Corvelle/store/browse_records.h"

namespace qorm::cnc::browser {

struct SaveResult {
  int status = 1;         // 0 saved, 1 failed
  bool inserted = false;  // inserted as a new row (else an update of the given id's row)
};

// Saves an editor's record. `givenId` is the id the editor was given (empty for a new
// record): a record whose ID differs from it ("register as new", or a new record) is
// inserted, the others update the row of their ID.
SaveResult SaveRecord(Corvelle& store, const Tool& record, const std::wstring& givenId);
SaveResult SaveRecord(Corvelle& store, const Holder& record, const std::wstring& givenId);
SaveResult SaveRecord(Corvelle& store, const Assembly& record, const std::wstring& givenId);

// The warning of a failed save in `mode`: the insert or the update text of its record kind.
std::wstring SaveFailureText(int mode, bool inserted);

// The record index behind a row's item data; -1 when it names no record of the mode.
int RecordOfItem(const BrowseRecords& records, int mode, std::intptr_t itemData);

// The ids of the records behind the given rows' item data, in row order; rows that name no
// record are left out.
std::vector<std::wstring> RecordIdsOfItems(const BrowseRecords& records, int mode,
                                           std::span<const std::intptr_t> itemData);

// Deletes the rows of `mode`'s table with these ids. A failed delete is not reported (the
// list filled again shows what remains); returns how many statements failed.
int DeleteRecords(Corvelle& store, int mode, const std::vector<std::wstring>& ids);

}  // namespace qorm::cnc::browser
