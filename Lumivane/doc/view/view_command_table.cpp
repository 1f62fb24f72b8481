/*
 * Describes the view's commands as rows of data, so that enabling, check marks and setting changes
 * are worked out from a row instead of in a handler for each command. A command id is looked up
 * with FindViewCommand, and the row found goes to UpdateViewCommand for its appearance or to
 * ApplySettingCommand for its effect on settings. The rules ask a ViewCommandState for the current
 * situation and keep no state here. The accelerators and the context menu hold bare command ids
 * that lead back to the same rows.
 */
#include "Lumivane/doc/view/view_command_table.h"

#include <array>

#include "Lumivane/doc/viewer_profile.h"

namespace lumivane {

namespace {

using A = CommandAction;
using R = CommandRule;
using S = DisplaySwitch;
using M = MarkerSetting;
using L = ViewLists;

// Base form of a row; the switch, setting, value and list fields keep their defaults. Passing
// false for `built` makes UpdateViewCommand show the command disabled whatever its rule says.
constexpr ViewCommandRow Row(int id, const char* ribbon, const wchar_t* caption, R rule, A action,
                             bool built = true) {
  ViewCommandRow row{id, ribbon, caption, rule, action};
  row.built = built;
  return row;
}

// Pairs the toggling action with the rule that reads the same switch, so the check mark follows
// what the command changes. Without a `list` argument the row stays at kCount and names no list.
constexpr ViewCommandRow Switch(int id, const char* ribbon, const wchar_t* caption, S which,
                                ViewLists::Kind list = L::kCount) {
  ViewCommandRow row{id, ribbon, caption, R::kSwitchOn, A::kToggleSwitch};
  row.displaySwitch = which;
  row.list = list;
  return row;
}

// One row stands for one value of a setting, so a group of such rows acts like radio buttons: the
// row whose value equals the current setting is the checked one. The ribbon name is empty for
// these rows.
constexpr ViewCommandRow Setting(int id, const wchar_t* caption, M which, int value,
                                 ViewLists::Kind list) {
  ViewCommandRow row{id, "", caption, R::kSettingIs, A::kSetSetting};
  row.setting = which;
  row.value = value;
  row.list = list;
  return row;
}

// Shared by the tool and the model rows, for example 33085 and 33091, which differ in the setting
// they write and the list they drop.
constexpr const wchar_t* kOpacity10 = L"不透明度を10％にする";
constexpr const wchar_t* kOpacity25 = L"不透明度を25％にする";
constexpr const wchar_t* kOpacity50 = L"不透明度を50％にする";
constexpr const wchar_t* kOpacity75 = L"不透明度を75％にする";
constexpr const wchar_t* kOpacity100 = L"不透明度を100％にする";

// FindViewCommand takes the first row with a matching id, so ids must stay unique. The element
// type and the length are deduced from the entries, so a new row needs no count to be changed, but
// it must come from one of the three helpers or be a ViewCommandRow itself.
const std::array kRows = {
    // Camera.
    Row(32787, "ID_VIEW_TOP", L"トップ表示", R::kAlways, A::kTopView),
    Row(32788, "ID_VIEW_FRONT", L"フロント表示", R::kAlways, A::kFrontView),
    Row(32786, "ID_VIEW_RSIDE", L"サイド表示", R::kAlways, A::kSideView),
    Row(32789, "ID_VIEW_ISOME", L"アイソメ表示", R::kAlways, A::kIsometricView),
    Row(32790, "ID_VIEW_ZOOM", L"画面ズーム", R::kAlways, A::kZoomIn),
    Row(32791, "ID_VIEW_UNZOOM", L"画面アンズーム", R::kAlways, A::kZoomOut),
    Row(32934, "", L"アンズーム80％", R::kNoHandler, A::kZoomOut80),
    Row(32792, "ID_VIEW_FIT", L"画面フィット", R::kAlways, A::kFitView),
    Row(33058, "ID_VIEW_AREAZOOM", L"画面領域ズーム", R::kNoSimulationTimer, A::kAreaZoom),
    // Display switches.
    Switch(32888, "ID_VIEW_PATH", L"パスを表示", S::kShowPaths),
    Switch(32886, "ID_VIEW_STLSOLID", L"モデルを表示/非表示", S::kShowModels, L::kModels),
    Switch(33053, "ID_VIEW_SOLIDMODEL", L"モデルのソリッド/ワイヤーフレーム表示切り替え",
           S::kModelsSolid, L::kModels),
    Switch(32885, "ID_VIEW_RAPPID", L"Joint(位置決め)動作を表示", S::kShowRapid),
    Switch(32831, "ID_VIEW_VECTOR", L"工具ベクトルを表示", S::kShowVectors),
    Switch(32840, "ID_VIEW_TOOL", L"工具を表示", S::kShowSimulationTool, L::kSimulationTool),
    Switch(33035, "ID_VIEW_AXIS", L"原点軸を表示", S::kShowAxis),
    Switch(33010, "", L"座標軸切替", S::kLargeAxis),
    // Transparency and marker settings.
    Setting(33085, kOpacity10, M::kTransparentTool, 10, L::kSimulationTool),
    Setting(33086, kOpacity25, M::kTransparentTool, 25, L::kSimulationTool),
    Setting(33087, kOpacity50, M::kTransparentTool, 50, L::kSimulationTool),
    Setting(33088, kOpacity75, M::kTransparentTool, 75, L::kSimulationTool),
    Setting(33089, kOpacity100, M::kTransparentTool, 100, L::kSimulationTool),
    Setting(33091, kOpacity10, M::kTransparentModel, 10, L::kModels),
    Setting(33092, kOpacity25, M::kTransparentModel, 25, L::kModels),
    Setting(33093, kOpacity50, M::kTransparentModel, 50, L::kModels),
    Setting(33094, kOpacity75, M::kTransparentModel, 75, L::kModels),
    Setting(33095, kOpacity100, M::kTransparentModel, 100, L::kModels),
    Setting(33101, L"マーカーサイズを最小にする", M::kCurrentMarkerSize, 0, L::kSimulationTool),
    Setting(33103, L"マーカーサイズを小にする", M::kCurrentMarkerSize, 1, L::kSimulationTool),
    Setting(33105, L"マーカーサイズを中にする", M::kCurrentMarkerSize, 2, L::kSimulationTool),
    Setting(33107, L"マーカーサイズを大にする", M::kCurrentMarkerSize, 3, L::kSimulationTool),
    Setting(33109, L"マーカーサイズを特大にする", M::kCurrentMarkerSize, 4, L::kSimulationTool),
    Setting(33119, L"マーカーをスティックにする", M::kCurrentMarkerSize, 5, L::kSimulationTool),
    Setting(33120, L"マーカーを矢印にする", M::kCurrentMarkerSize, 6, L::kSimulationTool),
    Setting(33112, L"ベクトルマーカーサイズを小にする", M::kVectorMarkerSize, 0, L::kVectors),
    Setting(33113, L"ベクトルマーカーサイズを中にする", M::kVectorMarkerSize, 1, L::kVectors),
    Setting(33114, L"ベクトルマーカーサイズを大にする", M::kVectorMarkerSize, 2, L::kVectors),
    Row(33884, "ID_SETUP_TOOL_TRANSPARENT_POPUP", L"工具の透過設定", R::kAlways, A::kPopup),
    Row(33090, "ID_SETUP_MODEL_TRANSPARENT_POPUP", L"モデルの透過設定", R::kAlways, A::kPopup),
    Row(33110, "ID_SETUP_TOOL_MARKKERSIZE_POPUP", L"マーカーサイズ設定", R::kAlways, A::kPopup),
    Row(33111, "ID_SETUP_VECTOR_MARKKERSIZE_POPUP", L"マーカーサイズ設定", R::kAlways, A::kPopup),
    // Simulation.
    Row(32845, "ID_VIEW_RESET", L"シミュレーション リセット", R::kNoHandler, A::kSimulationReset),
    Row(32849, "ID_VIEW_START", L"シミュレーション 開始/停止", R::kSimulationPath,
        A::kSimulationStartStop),
    Row(32872, "ID_VIEW_STEPBACK", L"シミュレーション 前のポイントへ", R::kSimulationPath,
        A::kSimulationBack),
    Row(32873, "ID_VIEW_STEPNEXT", L"シミュレーション 次のポイントへ", R::kSimulationPath,
        A::kSimulationNext),
    Row(32889, "ID_VIEW_STEPLAST", L"シミュレーション 最後のポイントへ", R::kNotOnLastPoint,
        A::kSimulationLast),
    Row(32843, "ID_VIEW_SPEED", L"シミュレーション速度", R::kAlways, A::kSimulationSpeed),
    // Selection and object commands.
    Row(32891, "ID_EDIT_SELECT", L"オブジェクトを選択", R::kObjectPicking, A::kSelectObjects),
    Row(32816, "", L"プロパティを見る", R::kOneSelected, A::kProperties),
    Row(32897, "", L"オブジェクトを移動", R::kAnySelected, A::kMoveObjects),
    Row(32900, "", L"オブジェクトを回転", R::kAnySelected, A::kRotateObjects),
    Row(32993, "", L"オブジェクトを拡大/縮小", R::kAnySelected, A::kScaleObjects),
    Row(32808, "ID_OBJECT_DELETE", L"オブジェクトを削除", R::kAnySelected, A::kDeleteObjects),
    Row(32902, "", L"オブジェクトをエクスポート", R::kAnySelected, A::kExportObjects),
    Row(57634, "ID_EDIT_COPY", L"コピーしてクリップボードに保存", R::kAnySelected, A::kCopy),
    Row(57637, "ID_EDIT_PASTE", L"クリップボードの内容を貼り付け", R::kClipboardHasIds, A::kPaste),
    Row(57643, "ID_EDIT_UNDO", L"直前に行った動作を元に戻す", R::kUndoable, A::kUndo),
    Row(57644, "ID_EDIT_REDO", L"取り消した操作をやり直す", R::kRedoable, A::kRedo),
    Row(32949, "", L"パスポイント編集", R::kOneSelectedPath, A::kEditPathPoints),
    Row(32989, "", L"パスポイント最適化", R::kOneSelectedPath, A::kOptimizePath),
    Row(33005, "", L"モデルパラメータ", R::kOneSelectedParametricModel, A::kModelParameters),
    // Modelling commands.
    Row(33000, "ID_MODELING_CREATE_BOX", L"四角モデルを作成", R::kNoHandler, A::kModelling),
    Row(33001, "ID_MODELING_CREATE_CYLINDER", L"円筒モデルを作成", R::kNoHandler, A::kModelling),
    Row(33002, "ID_MODELING_CREATE_SPHERE", L"球体モデルを作成", R::kNoHandler, A::kModelling),
    Row(33003, "ID_MODELING_CREATE_TRIANGLE", L"三角モデルを作成", R::kNoHandler, A::kModelling),
    Row(33006, "ID_MODELING_CREATE_EXTRUDE", L"押し出しモデルを作成", R::kNoHandler, A::kModelling),
    Row(33047, "ID_MODELING_CREATE_BUFFER", L"複線化", R::kNoHandler, A::kModelling),
    Row(33048, "ID_MODELING_CREATE_OFFSET", L"オフセット", R::kNoHandler, A::kModelling),
    Row(33049, "ID_MODELING_SHAPE_DELETE", L"削除", R::kNoHandler, A::kModelling),
    Row(33050, "ID_MODELING_CREATE_UNION", L"2Dブーリアン演算 結合", R::kNoHandler, A::kModelling),
    Row(33051, "ID_MODELING_CREATE_DIFFERENCE", L"2Dブーリアン演算 切り取り", R::kNoHandler,
        A::kModelling),
    Row(33052, "ID_MODELING_CREATE_INTERSECTION", L"2Dブーリアン演算 集合", R::kNoHandler,
        A::kModelling),
    // Other.
    Row(33013, "ID_VELMORA_SYNC", L"VELMORA for Visual Componentsへパスとモデルを引き渡す",
        R::kDocumentHasObjects, A::kSyncSimulator),
    Row(33032, "ID_OPTION_PLUGINS", L"プラグインを実行", R::kPluginHost, A::kRunPluginFile),
    Row(201, "", L"", R::kNoHandler, A::kRunLoadedPlugin),
};

// Rules that look at the first selected id test this first, since front() on an empty selection is
// undefined.
bool OneSelected(const ViewCommandState& state) { return state.SelectedIds().size() == 1; }

}  // namespace

// The span refers to the static array, so it and pointers to its rows stay valid while the program
// runs.
std::span<const ViewCommandRow> ViewCommandTable() { return kRows; }

const ViewCommandRow* FindViewCommand(int id) {
  // The whole range, both ends included, shares one row: id 250 finds row 201. The row returned
  // then carries id 201, so a caller that needs to tell these commands apart must keep the id it
  // passed in.
  if (id >= 201 && id <= 300) id = 201;
  for (const ViewCommandRow& row : kRows) {
    if (row.id == id) return &row;
  }
  // Callers must expect null for an id that has no row.
  return nullptr;
}

// Answers the bare condition only. Whether true means enabled or checked is decided in
// UpdateViewCommand through CarriesCheck.
bool RuleHolds(const ViewCommandRow& row, const ViewCommandState& state) {
  switch (row.rule) {
    case R::kAlways:
    // True here as well, although UpdateViewCommand returns before asking about a row without a
    // handler; only a direct caller sees this answer.
    case R::kNoHandler:
      return true;
    case R::kNoSimulationTimer:
      return !state.SimulationRunning();
    case R::kSwitchOn:
      return state.SwitchOn(row.displaySwitch);
    case R::kSettingIs:
      // With TransparentTool at 25, row 33086 holds and rows 33085, 33087, 33088 and 33089 do not.
      return state.Setting(row.setting) == row.value;
    case R::kSimulationPath:
      return state.SimulationPathSet();
    case R::kNotOnLastPoint:
      return !state.OnLastPointOfLastPath();
    case R::kObjectPicking:
      return state.PickMode() == 1;
    case R::kOneSelected:
      return OneSelected(state);
    case R::kAnySelected:
      return !state.SelectedIds().empty();
    case R::kClipboardHasIds:
      return state.ClipboardHasIds();
    case R::kUndoable:
      return state.CanUndo();
    case R::kRedoable:
      return state.CanRedo();
    case R::kOneSelectedPath:
      // The order matters: the && stops before front() when nothing or more than one object is
      // selected.
      return OneSelected(state) && state.IsPath(state.SelectedIds().front());
    case R::kOneSelectedParametricModel:
      return OneSelected(state) && state.IsParametricModel(state.SelectedIds().front());
    case R::kDocumentHasObjects:
      return state.DocumentHasObjects();
    case R::kPluginHost:
      return state.PluginHostAvailable();
  }
  // A rule that no case names counts as not holding, so a new rule added without a case disables
  // its commands.
  return false;
}

// For these rules the condition tells whether the command is checked, not whether it can be used.
// A new rule that should show a check mark has to be added here, or it will disable the command
// when false.
bool CarriesCheck(const ViewCommandRow& row) {
  return row.rule == R::kSwitchOn || row.rule == R::kSettingIs || row.rule == R::kObjectPicking;
}

// Gives no value when the view has nothing to say about the command, otherwise an enabled flag
// and, for checkable rows, the check mark.
std::optional<CommandUi> UpdateViewCommand(const ViewCommandRow& row,
                                           const ViewCommandState& state) {
  // Tested before the rule, so a row that is not built is disabled even when its rule is
  // kNoHandler or kAlways.
  if (!row.built) return CommandUi{false, std::nullopt};
  switch (row.rule) {
    case R::kNoHandler:
      return std::nullopt;
    default:
      // Checkable rows stay enabled when unchecked, otherwise a switch that is off could not be
      // turned on again.
      if (CarriesCheck(row)) return CommandUi{true, RuleHolds(row, state)};
      return CommandUi{RuleHolds(row, state), std::nullopt};
  }
}

// The reading side of ApplySettingCommand; a new marker setting needs a case in both, or its rows
// would compare against 0.
int SettingValue(const UserDefaultSettings& settings, MarkerSetting which) {
  switch (which) {
    case M::kTransparentTool:
      return settings.TransparentTool;
    case M::kTransparentModel:
      return settings.TransparentModel;
    case M::kCurrentMarkerSize:
      return settings.CurrentMarkerSize;
    case M::kVectorMarkerSize:
      return settings.VectorMarkerSize;
  }
  return 0;
}

// Writes the row's value and then drops the list that depends on it. Returns false, with settings
// and lists untouched, for a row of another action. True means the row was handled, even when the
// setting already had that value.
bool ApplySettingCommand(const ViewCommandRow& row, UserDefaultSettings& settings,
                         ViewLists& lists) {
  if (row.action != A::kSetSetting) return false;
  switch (row.setting) {
    case M::kTransparentTool:
      settings.TransparentTool = row.value;
      break;
    case M::kTransparentModel:
      settings.TransparentModel = row.value;
      break;
    case M::kCurrentMarkerSize:
      settings.CurrentMarkerSize = row.value;
      break;
    case M::kVectorMarkerSize:
      settings.VectorMarkerSize = row.value;
      break;
  }
  // Runs after the value is stored, so a list rebuilt from now on finds the new one. Row 33092
  // sets TransparentModel to 25 and drops the model list, while row 33112 sets VectorMarkerSize to
  // 0 and drops the vector list.
  switch (row.list) {
    case L::kModels:
      lists.DeleteModelList();
      break;
    case L::kSimulationTool:
      lists.DeleteToolList();
      break;
    case L::kVectors:
      lists.DeleteVectorList();
      break;
    // Rows that name no list to drop end up here, and the setting alone changes.
    default:
      break;
  }
  return true;
}

namespace {

// wx key codes (WXK_*), kept here so that the table needs no wx header.
constexpr int kKeyBack = 8;
constexpr int kKeySpace = 32;
constexpr int kKeyLeft = 314;
constexpr int kKeyRight = 316;
constexpr int kKeyInsert = 322;
constexpr int kKeyF1 = 340;
constexpr int kKeyF2 = 341;
constexpr int kKeyF9 = 348;

// The three flags are Ctrl, Shift and Alt in that order: Ctrl+C and Ctrl+Insert send 57634,
// Shift+Insert sends 57637 and Alt+Backspace sends 57643. One key may appear several times with
// different flags, as Left does: alone it steps back, with Shift it resets. Keep the length equal
// to the number of entries, since a larger one would add zeroed accelerators.
constexpr std::array<ViewAccelerator, 19> kAccelerators = {{
    {kKeyF1, false, false, false, 33058},
    {kKeyF1, false, false, true, 32792},
    {kKeyF2, false, false, false, 32791},
    {kKeyF2, false, false, true, 32934},
    {kKeyF9, false, false, false, 33010},
    {'R', false, false, false, 32845},
    {kKeyLeft, false, true, false, 32845},
    {kKeySpace, false, false, false, 32849},
    {kKeyLeft, false, false, false, 32872},
    {'B', false, false, false, 32872},
    {kKeyRight, false, false, false, 32873},
    {'S', false, false, false, 32873},
    {kKeyRight, false, true, false, 32889},
    {'C', true, false, false, 57634},
    {kKeyInsert, true, false, false, 57634},
    {'V', true, false, false, 57637},
    {kKeyInsert, false, true, false, 57637},
    {'Z', true, false, false, 57643},
    {kKeyBack, false, false, true, 57643},
    // No redo accelerator.
}};

// The ids stand in the order they are handed out, and each has a row in kRows. As above, a length
// greater than the list would add entries with id 0, which FindViewCommand does not know.
constexpr std::array<int, 18> kMenu119 = {33058, 32791, 32792, 32787, 32788, 32786,
                                          32789, 57634, 57637, 32897, 32900, 32993,
                                          32949, 32989, 33005, 32808, 32902, 32816};

}  // namespace

std::span<const ViewAccelerator> ViewAccelerators() {
  return kAccelerators;
}

std::span<const int> ContextMenu119() { return kMenu119; }

}  // namespace lumivane
