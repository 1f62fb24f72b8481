// The viewer's command census: every control of the main window that carries a command, the
// document states in which the user finds it enabled, and what a click on it does. Each row
// is one control (a command on three surfaces is three rows). Other tests read the table too
// (the ribbon's images go by the same rows).
#pragma once

#include <array>

namespace lumivane::census {

// Where the control stands.
enum class Where {
  kRibbon,       // a button of a ribbon page
  kDropDown,     // an item of a ribbon button's drop-down menu (`parent` is the button)
  kSubMenu,      // a sub-menu of such a drop-down: opens, carries no command itself
  kHelpButton,   // the About button at the right end of the tab row
  kSlider,       // the simulation-speed slider
  kQuickAccess,  // a button of the quick-access toolbar (hidden ones added by the user first)
  kAppMenu,      // the application menu
  kMenu119,      // the 3D view's context menu
  kKey,          // an accelerator of the frame (`key` and `mods`)
  kPaneMenu,     // the object pane's context menu
  kPaneToolbar,  // a button of the object pane's toolbars
};

// The document states the census puts the program into.
enum State : unsigned {
  kEmpty = 1u << 0,          // a new document
  kPaths = 1u << 1,          // one path, nothing selected
  kShapesOnly = 1u << 2,     // one layer of 2D shapes, nothing else
  kModelSelected = 1u << 3,  // a path and a box model, the model selected (view and pane)
  kPathSelected = 1u << 4,   // a path and a box model, the path selected (view and pane)
  kSimulating = 1u << 5,     // one path, the simulation running
  kCommandActive = 1u << 6,  // shapes, the union command running with its sheet
};
inline constexpr int kStateCount = 7;
inline constexpr unsigned kAlways = (1u << kStateCount) - 1;
inline constexpr unsigned kNever = 0;
inline constexpr unsigned kSelected = kModelSelected | kPathSelected;
inline constexpr unsigned kWithPath = kPaths | kModelSelected | kPathSelected | kSimulating;

// What a click does.
enum class Effect {
  kNone,          // a control that never gets a click (placeholder, slider, sub-menu)
  kNewDocument,   // the document is new: no objects, no name
  kFileDialog,    // a file dialog is asked (cancelled)
  kDialog,        // a modal dialog or message box shows (cancelled)
  kWindow,        // a window of its own opens (closed again)
  kCommandSheet,  // a modelling command starts with its sheet
  kCamera,        // the view's camera moves
  kAreaZoom,      // the view waits for the area to zoom to
  kCheck,         // the command's check state flips (display switches, object picking;
                  // with a command running, picking's click ends the command)
  kSetting,       // the command's setting takes the row's value (its item then checked)
  kSimulation,    // the simulation's position or run state changes
  kClipboard,     // the selection is on the clipboard: paste becomes available
  kTree,          // the object tree collapses or expands
  kObjectPane,    // the object pane shows or hides
  kStatusBar,     // the status bar shows or hides
  kClose,         // the window is asked to close (the test refuses)
};

struct Row {
  int id;
  const wchar_t* caption;  // as the control shows it (menus drop a closing "(&X)" mnemonic)
  Where where;
  unsigned enabledIn;
  Effect effect;
  int parent = 0;  // kDropDown, kSubMenu: the ribbon button that drops the menu down
  int key = 0;     // kKey: the wx key code
  int mods = 0;    // kKey: wxMOD_* flags
};

using W = Where;
using E = Effect;

// wx key codes and modifier flags, kept here so the table needs no wx header.
inline constexpr int kBack = 8, kSpace = 32, kLeft = 314, kRight = 316, kInsert = 322, kF1 = 340,
                     kF2 = 341, kF9 = 348;
inline constexpr int kAlt = 0x0001, kCtrl = 0x0002, kShift = 0x0004;

inline constexpr auto kRows = std::to_array<Row>({
    // Ribbon, page ホーム, panel ファイル.
    {57600, L"新規作成", W::kRibbon, kAlways, E::kNewDocument},
    {57601, L"開く", W::kRibbon, kAlways, E::kFileDialog},
    {32802, L"パスを追加で開く", W::kDropDown, kAlways, E::kFileDialog, 57601},
    {32801, L"モデルを追加で開く", W::kDropDown, kAlways, E::kFileDialog, 57601},
    {32866, L"工具を追加で開く", W::kDropDown, kAlways, E::kFileDialog, 57601},
    {57603, L"保存", W::kRibbon, kAlways, E::kFileDialog},
    {57604, L"別名保存", W::kRibbon, kAlways, E::kFileDialog},
    {33083, L"モデルを保存", W::kDropDown, kSelected, E::kFileDialog, 57604},
    // 編集.
    {32891, L"選択", W::kRibbon, kAlways, E::kCheck},
    {57637, L"貼り付け", W::kRibbon, kNever, E::kNone},
    {57634, L"コピー", W::kRibbon, kSelected, E::kClipboard},
    {32808, L"削除", W::kRibbon, kSelected, E::kDialog},
    // 表示.
    {32792, L"フィット", W::kRibbon, kAlways, E::kCamera},
    {33058, L"領域ズーム", W::kRibbon, kAlways & ~kSimulating, E::kAreaZoom},
    {32790, L"ズーム", W::kRibbon, kAlways, E::kCamera},
    {32791, L"アンズーム", W::kRibbon, kAlways, E::kCamera},
    {32787, L"トップ", W::kRibbon, kAlways, E::kCamera},
    {32789, L"アイソメ", W::kRibbon, kAlways, E::kCamera},
    {32788, L"フロント", W::kRibbon, kAlways, E::kCamera},
    {32786, L"サイド", W::kRibbon, kAlways, E::kCamera},
    {32888, L"パス", W::kRibbon, kAlways, E::kCheck},
    {32886, L"モデル", W::kRibbon, kAlways, E::kCheck},
    {33053, L"ソリッド表示", W::kDropDown, kAlways, E::kCheck, 32886},
    {33090, L"透過設定", W::kSubMenu, kAlways, E::kNone, 32886},
    {33091, L"10％", W::kDropDown, kAlways, E::kSetting, 32886},
    {33092, L"25％", W::kDropDown, kAlways, E::kSetting, 32886},
    {33093, L"50％", W::kDropDown, kAlways, E::kSetting, 32886},
    {33094, L"75％", W::kDropDown, kAlways, E::kSetting, 32886},
    {33095, L"100％", W::kDropDown, kAlways, E::kSetting, 32886},
    {32885, L"位置決め", W::kRibbon, kAlways, E::kCheck},
    {32831, L"ベクトル", W::kRibbon, kAlways, E::kCheck},
    {33111, L"マーカーサイズ", W::kSubMenu, kAlways, E::kNone, 32831},
    {33112, L"小", W::kDropDown, kAlways, E::kSetting, 32831},
    {33113, L"中", W::kDropDown, kAlways, E::kSetting, 32831},
    {33114, L"大", W::kDropDown, kAlways, E::kSetting, 32831},
    // シミュレーション.
    {33035, L"原点軸", W::kRibbon, kAlways, E::kCheck},
    {32840, L"工具", W::kRibbon, kAlways, E::kCheck},
    {33884, L"透過設定", W::kSubMenu, kAlways, E::kNone, 32840},
    {33085, L"10％", W::kDropDown, kAlways, E::kSetting, 32840},
    {33086, L"25％", W::kDropDown, kAlways, E::kSetting, 32840},
    {33087, L"50％", W::kDropDown, kAlways, E::kSetting, 32840},
    {33088, L"75％", W::kDropDown, kAlways, E::kSetting, 32840},
    {33089, L"100％", W::kDropDown, kAlways, E::kSetting, 32840},
    {33110, L"マーカーサイズ", W::kSubMenu, kAlways, E::kNone, 32840},
    {33101, L"最小", W::kDropDown, kAlways, E::kSetting, 32840},
    {33103, L"小", W::kDropDown, kAlways, E::kSetting, 32840},
    {33105, L"中", W::kDropDown, kAlways, E::kSetting, 32840},
    {33107, L"大", W::kDropDown, kAlways, E::kSetting, 32840},
    {33109, L"最大", W::kDropDown, kAlways, E::kSetting, 32840},
    {33119, L"スティック", W::kDropDown, kAlways, E::kSetting, 32840},
    {33120, L"矢印", W::kDropDown, kAlways, E::kSetting, 32840},
    {32845, L"リセット", W::kRibbon, kAlways, E::kSimulation},
    {32872, L"戻る", W::kRibbon, kWithPath, E::kSimulation},
    {32849, L"開始", W::kRibbon, kWithPath, E::kSimulation},
    {32873, L"次へ", W::kRibbon, kWithPath, E::kSimulation},
    {32889, L"", W::kRibbon, kWithPath, E::kSimulation},
    {32804, L"", W::kRibbon, kNever, E::kNone},
    {32843, L"シミュレーション速度", W::kSlider, kAlways, E::kNone},
    // ツール, VELMORA (shown with "EnableVLVCMenu" 1).
    {33032, L"プラグイン", W::kRibbon, kAlways, E::kFileDialog},
    // The unnamed document is saved first.
    {33013, L"VELMORA for VC へ送る", W::kRibbon, kWithPath, E::kFileDialog},
    // Page モデリング.
    {33000, L"四角", W::kRibbon, kAlways, E::kDialog},
    {33001, L"円筒", W::kRibbon, kAlways, E::kDialog},
    {33002, L"球体", W::kRibbon, kAlways, E::kDialog},
    {33003, L"三角", W::kRibbon, kAlways, E::kDialog},
    {33006, L"押出し", W::kRibbon, kAlways, E::kCommandSheet},
    {33050, L"2Dブーリアン 結合", W::kRibbon, kAlways, E::kCommandSheet},
    {33051, L"2Dブーリアン 切取り", W::kRibbon, kAlways, E::kCommandSheet},
    {33052, L"2Dブーリアン 集合", W::kRibbon, kAlways, E::kCommandSheet},
    {33047, L"複線化", W::kRibbon, kAlways, E::kCommandSheet},
    {33048, L"オフセット", W::kRibbon, kAlways, E::kCommandSheet},
    {33049, L"削除", W::kRibbon, kAlways, E::kCommandSheet},
    // Page ウィンドウ.
    {32772, L"オブジェクト ビュー", W::kRibbon, kAlways, E::kObjectPane},
    {59393, L"ステータス バー", W::kRibbon, kAlways, E::kStatusBar},
    {57664, L"バージョン情報", W::kHelpButton, kAlways, E::kDialog},

    // The application menu.
    {57600, L"新規作成", W::kAppMenu, kAlways, E::kNewDocument},
    {57601, L"開く(O)...", W::kAppMenu, kAlways, E::kFileDialog},
    {57603, L"上書き保存", W::kAppMenu, kAlways, E::kFileDialog},
    {57604, L"名前を付けて保存(A)...", W::kAppMenu, kAlways, E::kFileDialog},
    {33016, L"設定", W::kAppMenu, kAlways, E::kDialog},
    {57664, L"バージョン情報", W::kAppMenu, kAlways, E::kDialog},
    {57665, L"アプリケーションを終了", W::kAppMenu, kAlways, E::kClose},

    // The quick-access toolbar: the defaults, then the commands offered for it.
    {57600, L"新規作成", W::kQuickAccess, kAlways, E::kNewDocument},
    {57601, L"開く", W::kQuickAccess, kAlways, E::kFileDialog},
    {57603, L"保存", W::kQuickAccess, kAlways, E::kFileDialog},
    {57604, L"別名保存", W::kQuickAccess, kAlways, E::kFileDialog},
    {57643, L"元に戻す", W::kQuickAccess, kNever, E::kNone},
    {57644, L"やり直す", W::kQuickAccess, kNever, E::kNone},
    {32897, L"移動", W::kQuickAccess, kSelected, E::kDialog},
    {32900, L"回転", W::kQuickAccess, kSelected, E::kDialog},
    {32993, L"拡大/縮小", W::kQuickAccess, kSelected, E::kDialog},
    {32949, L"パスポイント編集", W::kQuickAccess, kPathSelected, E::kWindow},
    {32816, L"プロパティ", W::kQuickAccess, kSelected, E::kDialog},
    {32989, L"パスポイント最適化", W::kQuickAccess, kPathSelected, E::kDialog},
    {33005, L"モデルパラメータ", W::kQuickAccess, kModelSelected, E::kDialog},
    {32902, L"モデルをエクスポート", W::kQuickAccess, kSelected, E::kFileDialog},
    // The object pane's commands offered here reach no handler from the frame: greyed.
    {32912, L"コピー", W::kQuickAccess, kNever, E::kNone},
    {32913, L"貼り付け", W::kQuickAccess, kNever, E::kNone},
    {32812, L"ツリーをたたむ", W::kQuickAccess, kNever, E::kNone},
    {32813, L"ツリーを展開", W::kQuickAccess, kNever, E::kNone},
    {33008, L"モデルを統合してエクスポート", W::kQuickAccess, kNever, E::kNone},
    {33027, L"上へ移動", W::kQuickAccess, kNever, E::kNone},
    {33029, L"下へ移動", W::kQuickAccess, kNever, E::kNone},
    {32921, L"以下をすべてON", W::kQuickAccess, kNever, E::kNone},
    {32923, L"以下をすべてOFF", W::kQuickAccess, kNever, E::kNone},
    {33037, L"このパスをシミュレーション", W::kQuickAccess, kNever, E::kNone},
    {33069, L"工具を追加", W::kQuickAccess, kNever, E::kNone},

    // Context menu 119 of the 3D view.
    {33058, L"画面領域ズーム", W::kMenu119, kAlways & ~kSimulating, E::kAreaZoom},
    {32791, L"画面アンズーム", W::kMenu119, kAlways, E::kCamera},
    {32792, L"画面フィット", W::kMenu119, kAlways, E::kCamera},
    {32787, L"トップ表示", W::kMenu119, kAlways, E::kCamera},
    {32788, L"フロント表示", W::kMenu119, kAlways, E::kCamera},
    {32786, L"サイド表示", W::kMenu119, kAlways, E::kCamera},
    {32789, L"アイソメ表示", W::kMenu119, kAlways, E::kCamera},
    {57634, L"コピーしてクリップボードに保存", W::kMenu119, kSelected, E::kClipboard},
    {57637, L"クリップボードの内容を貼り付け", W::kMenu119, kNever, E::kNone},
    {32897, L"オブジェクトを移動", W::kMenu119, kSelected, E::kDialog},
    {32900, L"オブジェクトを回転", W::kMenu119, kSelected, E::kDialog},
    {32993, L"オブジェクトを拡大/縮小", W::kMenu119, kSelected, E::kDialog},
    {32949, L"パスポイント編集", W::kMenu119, kPathSelected, E::kWindow},
    {32989, L"パスポイント最適化", W::kMenu119, kPathSelected, E::kDialog},
    {33005, L"モデルパラメータ", W::kMenu119, kModelSelected, E::kDialog},
    {32808, L"オブジェクトを削除", W::kMenu119, kSelected, E::kDialog},
    {32902, L"オブジェクトをエクスポート", W::kMenu119, kSelected, E::kFileDialog},
    {32816, L"プロパティを見る", W::kMenu119, kSelected, E::kDialog},

    // The accelerators.
    {33058, L"F1", W::kKey, kAlways & ~kSimulating, E::kAreaZoom, 0, kF1},
    {32792, L"Alt+F1", W::kKey, kAlways, E::kCamera, 0, kF1, kAlt},
    {32791, L"F2", W::kKey, kAlways, E::kCamera, 0, kF2},
    {32934, L"Alt+F2", W::kKey, kAlways, E::kCamera, 0, kF2, kAlt},
    {33010, L"F9", W::kKey, kAlways, E::kCheck, 0, kF9},
    {32845, L"R", W::kKey, kAlways, E::kSimulation, 0, 'R'},
    {32845, L"Shift+Left", W::kKey, kAlways, E::kSimulation, 0, kLeft, kShift},
    {32849, L"Space", W::kKey, kWithPath, E::kSimulation, 0, kSpace},
    {32872, L"Left", W::kKey, kWithPath, E::kSimulation, 0, kLeft},
    {32872, L"B", W::kKey, kWithPath, E::kSimulation, 0, 'B'},
    {32873, L"Right", W::kKey, kWithPath, E::kSimulation, 0, kRight},
    {32873, L"S", W::kKey, kWithPath, E::kSimulation, 0, 'S'},
    {32889, L"Shift+Right", W::kKey, kWithPath, E::kSimulation, 0, kRight, kShift},
    {57634, L"Ctrl+C", W::kKey, kSelected, E::kClipboard, 0, 'C', kCtrl},
    {57634, L"Ctrl+Insert", W::kKey, kSelected, E::kClipboard, 0, kInsert, kCtrl},
    {57637, L"Ctrl+V", W::kKey, kNever, E::kNone, 0, 'V', kCtrl},
    {57637, L"Shift+Insert", W::kKey, kNever, E::kNone, 0, kInsert, kShift},
    {57643, L"Ctrl+Z", W::kKey, kNever, E::kNone, 0, 'Z', kCtrl},
    {57643, L"Alt+Back", W::kKey, kNever, E::kNone, 0, kBack, kAlt},

    // The object pane's context menu (its item under the caret: the selected object).
    {32812, L"ツリーをたたむ", W::kPaneMenu, kAlways, E::kTree},
    {32813, L"ツリーを展開", W::kPaneMenu, kAlways, E::kTree},
    {32921, L"以下をすべてON", W::kPaneMenu, kNever, E::kNone},
    {32923, L"以下をすべてOFF", W::kPaneMenu, kNever, E::kNone},
    {33027, L"上へ移動", W::kPaneMenu, kSelected, E::kNone},
    {33029, L"下へ移動", W::kPaneMenu, kSelected, E::kNone},
    {32912, L"コピー", W::kPaneMenu, kSelected, E::kClipboard},
    {32913, L"貼り付け", W::kPaneMenu, kNever, E::kNone},
    {33037, L"このパスをシミュレーション", W::kPaneMenu, kPathSelected, E::kSimulation},
    {32897, L"移動(M)...", W::kPaneMenu, kSelected, E::kDialog},
    {32900, L"回転(O)...", W::kPaneMenu, kSelected, E::kDialog},
    {32993, L"拡大/縮小(S)...", W::kPaneMenu, kSelected, E::kDialog},
    {32949, L"パスポイント編集(E)...", W::kPaneMenu, kPathSelected, E::kWindow},
    {32989, L"パスポイント最適化(P)...", W::kPaneMenu, kPathSelected, E::kDialog},
    {33005, L"モデルパラメータ...", W::kPaneMenu, kModelSelected, E::kDialog},
    {33069, L"工具ライブラリ(T)...", W::kPaneMenu, kAlways, E::kDialog},
    {32808, L"削除", W::kPaneMenu, kSelected, E::kDialog},
    {32802, L"パスを追加で開く", W::kPaneMenu, kAlways, E::kFileDialog},
    {32801, L"モデルを追加で開く", W::kPaneMenu, kAlways, E::kFileDialog},
    {32866, L"工具を追加で開く", W::kPaneMenu, kAlways, E::kFileDialog},
    {32902, L"エクスポート...", W::kPaneMenu, kSelected, E::kFileDialog},
    {32816, L"プロパティ", W::kPaneMenu, kSelected, E::kDialog},

    // The object pane's toolbars.
    {32812, L"ツリーをたたむ", W::kPaneToolbar, kAlways, E::kTree},
    {32813, L"ツリーを展開", W::kPaneToolbar, kAlways, E::kTree},
    {32913, L"貼り付け(P)", W::kPaneToolbar, kNever, E::kNone},
    {32912, L"コピー(C)", W::kPaneToolbar, kSelected, E::kClipboard},
    {32808, L"削除(D)", W::kPaneToolbar, kSelected, E::kDialog},
    {32802, L"パスを追加で開く", W::kPaneToolbar, kAlways, E::kFileDialog},
    {32801, L"モデルを追加で開く", W::kPaneToolbar, kAlways, E::kFileDialog},
    {32866, L"工具を追加で開く", W::kPaneToolbar, kAlways, E::kFileDialog},
    {32902, L"エクスポート...", W::kPaneToolbar, kSelected, E::kFileDialog},
    {32816, L"プロパティ(R)", W::kPaneToolbar, kSelected, E::kDialog},
    {32897, L"移動(M)...", W::kPaneToolbar, kSelected, E::kDialog},
    {32900, L"回転(O)...", W::kPaneToolbar, kSelected, E::kDialog},
    {32993, L"拡大/縮小(S)...", W::kPaneToolbar, kSelected, E::kDialog},
    {32949, L"パスポイント編集(E)...", W::kPaneToolbar, kPathSelected, E::kWindow},
    {32989, L"パスポイント最適化(P)...", W::kPaneToolbar, kPathSelected, E::kDialog},
    {33005, L"モデルパラメータ...", W::kPaneToolbar, kModelSelected, E::kDialog},
    {33069, L"工具ライブラリ(T)...", W::kPaneToolbar, kAlways, E::kDialog},
});

}  // namespace lumivane::census
