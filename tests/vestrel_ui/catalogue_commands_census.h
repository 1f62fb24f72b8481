// Every command the catalogue's main window offers, as data: where the user reaches it, its
// caption, the states in which it must be enabled, and what a click must do.
#pragma once

#include <wx/defs.h>

#include <vector>

#include "TorvekVestrel/ui/vestrel_ids.h"

namespace vestrel::census {

// The states the enable rules tell apart.
enum State : unsigned {
  kAllItems = 1u << 0,   // the all-items node chosen, no component selected
  kComponent = 1u << 1,  // the same with a component selected in the list
  kGroupNode = 1u << 2,  // the category group node chosen: nothing to search in
};
inline constexpr unsigned kAllStates = kAllItems | kComponent | kGroupNode;
inline constexpr unsigned kSearchable = kAllItems | kComponent;
inline constexpr unsigned kNever = 0;

enum class Place {
  kRibbon,           // a button of the ribbon's panels (the upper part of a hybrid button)
  kRibbonArrow,      // the drop-down part of a hybrid button
  kDropDown,         // an item of a ribbon button's drop-down menu (its owner in `owner`)
  kSearchButton,     // a group toggle or クリア under the search box
  kSearchBox,        // the search box itself: typing into it
  kApplicationMenu,  // an item of the application button's menu
  kQuickAccess,      // a button of the quick-access toolbar
  kContextMenu,      // an item of the list's right-click menu
  kKey,              // a key pressed in the frame (`id` is the key code)
};

enum class Effect {
  kMessage,      // a message or question shows (a modal dialog)
  kDialog,       // a dialog of the catalogue shows
  kMenu,         // the drop-down menu opens
  kViewMode,     // the list shows the mode of the command, its button marked
  kMarked,       // the command's item marked afterwards (icon size, sort key and order)
  kToggled,      // the command's mark flips (a search group, always on top)
  kStaysMarked,  // the mark stays on (名称 is always searched)
  kSearchEmpty,  // the search box emptied and focused
  kSearched,     // the list shows the matches of the typed text
  kClosing,      // the window is asked to close
  kCopied,       // the selected component's name on the clipboard
  kSearchFocus,  // the keyboard focus in the search box
  kNone,         // never enabled: nothing to click
};

struct Row {
  Place place;
  int id;
  const wchar_t* caption;
  unsigned enabledIn;  // the states in which the control must be enabled
  Effect effect;
  int owner = 0;  // the ribbon button whose drop-down holds a kDropDown row
};

inline const std::vector<Row>& CatalogueCommands() {
  static const std::vector<Row> rows = {
      {Place::kApplicationMenu, ID_APP_SETUP, L"設定", kAllStates, Effect::kDialog},
      {Place::kApplicationMenu, ID_APP_ABOUT, L"バージョン情報", kAllStates, Effect::kDialog},
      {Place::kApplicationMenu, ID_APP_EXIT, L"アプリケーションを終了(&X)", kAllStates,
       Effect::kClosing},
      {Place::kRibbon, ID_FILE_SYNC, L"更新", kAllStates, Effect::kMessage},
      {Place::kRibbonArrow, ID_FILE_SYNC, L"更新", kAllStates, Effect::kMenu},
      {Place::kDropDown, ID_FILE_SYNC, L"更新", kAllStates, Effect::kMessage, ID_FILE_SYNC},
      {Place::kDropDown, ID_FILE_FORCESYNC, L"ローカルデータベースを再構築", kAllStates,
       Effect::kMessage, ID_FILE_SYNC},
      {Place::kRibbon, ID_VIEW_ALWAYSTOP, L"常に手前に表示", kAllStates, Effect::kToggled},
      {Place::kRibbon, ID_VIEW_LARGEICON, L"アイコン", kAllStates, Effect::kViewMode},
      {Place::kRibbonArrow, ID_VIEW_LARGEICON, L"アイコン", kAllStates, Effect::kMenu},
      {Place::kDropDown, ID_ICON_VERYLARGE, L"特大アイコン", kAllStates, Effect::kMarked,
       ID_VIEW_LARGEICON},
      {Place::kDropDown, ID_ICON_LARGE, L"大アイコン", kAllStates, Effect::kMarked,
       ID_VIEW_LARGEICON},
      {Place::kDropDown, ID_ICON_MIDDLE, L"中アイコン", kAllStates, Effect::kMarked,
       ID_VIEW_LARGEICON},
      {Place::kDropDown, ID_ICON_SMALL, L"小アイコン", kAllStates, Effect::kMarked,
       ID_VIEW_LARGEICON},
      {Place::kRibbon, ID_VIEW_LIST, L"一覧", kAllStates, Effect::kViewMode},
      {Place::kRibbon, ID_VIEW_DETAILS, L"詳細", kAllStates, Effect::kViewMode},
      {Place::kRibbon, ID_VIEW_SORTMENU, L"並べ替え", kAllStates, Effect::kMenu},
      {Place::kDropDown, ID_SORT_NAME, L"名称", kAllStates, Effect::kMarked, ID_VIEW_SORTMENU},
      {Place::kDropDown, ID_SORT_DESCRIPTION, L"説明", kAllStates, Effect::kMarked,
       ID_VIEW_SORTMENU},
      {Place::kDropDown, ID_SORT_MAKER, L"メーカー", kAllStates, Effect::kMarked, ID_VIEW_SORTMENU},
      {Place::kDropDown, ID_SORT_TYPE, L"種別", kAllStates, Effect::kMarked, ID_VIEW_SORTMENU},
      {Place::kDropDown, ID_SORT_DATE, L"掲載日", kAllStates, Effect::kMarked, ID_VIEW_SORTMENU},
      {Place::kDropDown, ID_SORT_ASCENDING, L"昇順", kAllStates, Effect::kMarked, ID_VIEW_SORTMENU},
      {Place::kDropDown, ID_SORT_DESCENDING, L"降順", kAllStates, Effect::kMarked,
       ID_VIEW_SORTMENU},
      {Place::kSearchBox, ID_EDIT_QUERY, L"検索", kSearchable, Effect::kSearched},
      {Place::kSearchButton, ID_GROUP_NAME, L"名称", kAllStates, Effect::kStaysMarked},
      {Place::kSearchButton, ID_GROUP_DESCRIPTION, L"説明", kAllStates, Effect::kToggled},
      {Place::kSearchButton, ID_GROUP_MAKER, L"メーカー", kAllStates, Effect::kToggled},
      {Place::kSearchButton, ID_GROUP_TYPE, L"種別", kAllStates, Effect::kToggled},
      {Place::kSearchButton, ID_GROUP_SPEC, L"諸元", kAllStates, Effect::kToggled},
      {Place::kSearchButton, ID_GROUP_DATE, L"掲載日", kAllStates, Effect::kToggled},
      {Place::kSearchButton, ID_EDIT_QUERY_CLEAR, L"クリア", kSearchable, Effect::kSearchEmpty},
      {Place::kQuickAccess, ID_SAVE_AS, L"名前を付けて保存", kNever, Effect::kNone},
      {Place::kQuickAccess, ID_OPEN_IN_APPLICATION, L"アプリケーションで開く", kNever,
       Effect::kNone},
      {Place::kQuickAccess, ID_COMPONENT_PROPERTY, L"プロパティ", kComponent, Effect::kDialog},
      {Place::kContextMenu, ID_COPY_NAME, L"コンポーネント名をコピー", kComponent, Effect::kCopied},
      {Place::kContextMenu, ID_COMPONENT_PROPERTY, L"コンポーネント情報...", kComponent,
       Effect::kDialog},
      {Place::kKey, WXK_ESCAPE, L"Esc", kAllStates, Effect::kSearchFocus},
  };
  return rows;
}

}  // namespace vestrel::census
