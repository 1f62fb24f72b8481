// The main frame's, property dialog's and about box's rules that need no window: the search
// box's state, the splitter widths, the property rows, the about label and the link gate.
#pragma once

#include <string>
#include <vector>

#include "TorvekVestrel/core/catalog_db.h"
#include "libQorm/util/version.h"

namespace vestrel {

// The two texts the frame keeps for the search box.
struct SearchBoxState {
  std::wstring searchText;  // the box's text as last read
  std::wstring lastSearch;  // the text the last search or restore ran with
};

// What one idle check of the search box does.
enum class SearchStep { kNothing, kSearch, kRestore };

// Reads `boxText` into `searchText`; when it differs from `lastSearch`, it becomes
// `lastSearch` and the step is a search (a text) or a restore (empty); else nothing.
SearchStep MainFrame_searchStep(SearchBoxState& state, const std::wstring& boxText);

// Splitter widths at creation from the stored "LeftPaneWidth" and "RightPaneWidth": each at
// least 50; the left pane is 50 narrower when the stored right width is 50 or less.
struct SplitterWidths {
  int left;
  int right;
};
inline constexpr int kDefaultLeftPaneWidth = 200;
inline constexpr int kDefaultRightPaneWidth = 400;
SplitterWidths MainFrame_splitterWidths(int storedLeft, int storedRight);

// One row of the property dialog's group "詳細": its label and the record's text.
struct PropertyRow {
  std::wstring label;
  std::wstring value;
  friend bool operator==(const PropertyRow&, const PropertyRow&) = default;
};
inline constexpr wchar_t kPropertyGroup[] = L"詳細";

// The rows of `record`: 名称, ファイル名 (Filename + ".qwk"), 概要, メーカー, 種別, the rows of
// its TypeOrg (robot, pos_rotational, pos_translational, spindle, torch, gripper; none for
// any other), then 掲載日 formatted as in the list.
std::vector<PropertyRow> PropertyRows(const ComponentRecord& record);

// `Comment` as the dialog shows it: every two-character backslash-n sequence a line break.
std::wstring CommentText(const std::wstring& comment);

// The link of the property dialog. Only an http or https address opens (through the
// platform's OpenWebLink); any other non-empty text is shown and does nothing; an empty
// text hides the link.
enum class PropertyLink { kHidden, kShownInert, kOpens };
PropertyLink PropertyLinkOf(const std::wstring& url);

// The application name and the about box's label: the name, a blank and
// "Version %d.%d%d (Build:%d)".
inline constexpr wchar_t kAppName[] = L"Torvek ヴェストレル";
std::wstring AboutLabel(const qorm::util::Version& version);

}  // namespace vestrel
