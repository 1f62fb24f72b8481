// Item helpers shared by dialogs and property pages: group boxes, numeric edits, header image.
#pragma once

#include <map>

class wxBitmap;
class wxCommandEvent;
class wxWindow;

namespace qorm::mfc {

// Enables or disables every control inside the group box `group_id` of `parent`; nothing
// when there is no such item.
void EnableGroup(wxWindow* parent, int group_id, bool enable);

// Makes item `id` of `parent` (a CxEdit) numeric with 3 decimals; other items and missing
// ones are left as they are.
void SetNumericEdit(wxWindow* parent, int id);

// Shows `bitmap` in the header image item (a CxStaticImage with id 1149) of `parent`, when
// there is one.
void SetHeaderImage(wxWindow* parent, const wxBitmap& bitmap);
// Shows `bitmap` fitted with its aspect kept in the CxStaticImage of item `id`; an item of
// another kind is first replaced by one (same parent, position, size and sizer slot). Nothing
// happens without such item.
void SetStaticImage(wxWindow* parent, int id, const wxBitmap& bitmap);

// A check box of `parent` was clicked: when it is a key of `check_groups` (check box id →
// group-box id), its state enables or disables the group, and the check box itself stays
// enabled. Other events are left alone.
void ApplyCheckGroup(wxWindow* parent, const std::map<int, int>& check_groups,
                     const wxCommandEvent& event);

}  // namespace qorm::mfc
