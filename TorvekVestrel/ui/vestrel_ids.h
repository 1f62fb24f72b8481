// The catalogue's command ids and the ids of its windows and profile values.
#pragma once

namespace vestrel {

inline constexpr int ID_APP_SETUP = 310;
// This and ID_APP_EXIT carry the values MFC's own headers give these names, 0xE140 and 0xE141.
inline constexpr int ID_APP_ABOUT = 57664;
inline constexpr int ID_APP_EXIT = 57665;
// Command ids double as keys in VestrelPictureTable. An id without a row there, such as
// ID_FILE_FORCESYNC, has no picture.
inline constexpr int ID_FILE_SYNC = 32790;
inline constexpr int ID_FILE_FORCESYNC = 32792;
inline constexpr int ID_VIEW_ALWAYSTOP = 32793;
inline constexpr int ID_EDIT_QUERY_CLEAR = 32795;
inline constexpr int ID_EDIT_QUERY_RUN = 32797;
inline constexpr int ID_EDIT_QUERY = 32800;
inline constexpr int ID_VIEW_SORTMENU = 32801;
// The sort ids are not one run: description (32811) and date (32838) lie apart, with
// ID_COMPONENT_PROPERTY (32822) between them. Test them one by one, not as a range.
inline constexpr int ID_SORT_NAME = 32802;
inline constexpr int ID_SORT_MAKER = 32803;
inline constexpr int ID_SORT_TYPE = 32804;
inline constexpr int ID_SORT_ASCENDING = 32805;
inline constexpr int ID_SORT_DESCENDING = 32806;
inline constexpr int ID_SORT_DESCRIPTION = 32811;
inline constexpr int ID_SORT_DATE = 32838;
inline constexpr int ID_COMPONENT_PROPERTY = 32822;
inline constexpr int ID_OPEN_IN_APPLICATION = 32829;
inline constexpr int ID_ICON_VERYLARGE = 32833;
inline constexpr int ID_ICON_LARGE = 32834;
inline constexpr int ID_ICON_MIDDLE = 32835;
inline constexpr int ID_ICON_SMALL = 32836;
inline constexpr int ID_SAVE_AS = 32840;
// The group ids leave gaps at 32844 and 32846, so an offset from ID_GROUP_NAME is no index.
inline constexpr int ID_GROUP_NAME = 32841;
inline constexpr int ID_GROUP_DESCRIPTION = 32842;
inline constexpr int ID_GROUP_TYPE = 32843;
inline constexpr int ID_GROUP_MAKER = 32845;
inline constexpr int ID_GROUP_DATE = 32847;
inline constexpr int ID_GROUP_SPEC = 32848;
inline constexpr int ID_COPY_NAME = 32874;
// Small icon comes before large icon here, the reverse of a size order.
inline constexpr int ID_VIEW_SMALLICON = 59408;
inline constexpr int ID_VIEW_LARGEICON = 59409;
inline constexpr int ID_VIEW_LIST = 59410;
inline constexpr int ID_VIEW_DETAILS = 59411;
inline constexpr int ID_VIEW_ARRANGE = 59412;
inline constexpr int ID_VIEW_LINEUP = 59413;

// Status bar panes.
inline constexpr int ID_STATUS_MESSAGE = 120;
inline constexpr int ID_STATUS_COUNT = 121;
inline constexpr wchar_t kStatusMessageText[] = L"メッセージ";
inline constexpr wchar_t kStatusCountText[] = L"コンポーネント数";

// The list's column-width id in the profile section "ListView".
inline constexpr int kListWidthId = 128;

// The property under which the first instance answers a raise request.
inline constexpr wchar_t kMainWindowProperty[] = L"hTorvekVestrelMainWnd";
// The receiver compares the whole payload with this text, so sender and receiver must use the same
// constant.
inline constexpr char kRaiseRequest[] = "raise";

}  // namespace vestrel
