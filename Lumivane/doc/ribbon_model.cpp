/*
 * Builds the ribbon as a tree of plain values and looks buttons up in it by command id.
 * BuildViewerRibbon fills the application menu and the quick-access entries, then appends the
 * categories one after another, making most items with small helpers that leave the other fields
 * at RibbonItem's defaults. Its two arguments change just the plug-in sub-items and one optional
 * panel. Lookups go through Find, which hands each panel's items to the recursive FindIn.
 */
#include "Lumivane/doc/ribbon_model.h"

namespace lumivane {

namespace {

using Kind = RibbonItem::Kind;

// Kind and image keep their defaults, so the result is a normal-sized kButton with image -1 until
// a caller changes it; with `sub` filled it is a drop-down.
RibbonItem Button(int id, const wchar_t* label, std::vector<RibbonItem> sub = {}) {
  RibbonItem item;
  item.id = id;
  item.label = label;
  item.subItems = std::move(sub);
  return item;
}

RibbonItem Large(int id, const wchar_t* label, std::vector<RibbonItem> sub = {}) {
  RibbonItem item = Button(id, label, std::move(sub));
  item.large = true;
  return item;
}

RibbonItem Separator() {
  RibbonItem item;
  item.kind = Kind::kSeparator;
  return item;
}

RibbonItem Imaged(int id, const wchar_t* label, int image) {
  RibbonItem item = Button(id, label);
  item.image = image;
  return item;
}

// The drop-down menus of menu 430.
std::vector<RibbonItem> TransparencyMenu(int first) {
  // The five ids run on from `first`, so that range must be free of other commands: 33091 gives
  // 33091 to 33095, and 33085 gives 33085 to 33089, ending just before button 33090.
  const wchar_t* labels[] = {L"10％", L"25％", L"50％", L"75％", L"100％"};
  std::vector<RibbonItem> items;
  for (int i = 0; i < 5; ++i) items.push_back(Button(first + i, labels[i]));
  return items;
}

std::vector<RibbonItem> CurrentMarkerMenu() {
  return {Button(33101, L"最小"), Button(33103, L"小"), Button(33105, L"中"),
          Button(33107, L"大"),   Button(33109, L"最大"), Separator(),
          Button(33119, L"スティック"), Button(33120, L"矢印")};
}

std::vector<RibbonItem> VectorMarkerMenu() {
  return {Button(33112, L"小"), Button(33113, L"中"), Button(33114, L"大")};
}

// Depth-first: an item is tested before its sub-items, and those before its next sibling. The
// pointer refers into `items` and is good only while that vector is unchanged.
const RibbonItem* FindIn(const std::vector<RibbonItem>& items, int id) {
  for (const RibbonItem& item : items) {
    // Testing the kind keeps out separators, whose id is 0, and also the slider 32843 and the
    // placeholder 32804, so looking up those ids gives null.
    if (item.kind == Kind::kButton && item.id == id) return &item;
    if (const RibbonItem* found = FindIn(item.subItems, id)) return found;
  }
  return nullptr;
}

}  // namespace

// Searches the categories, not applicationMenu: 57603 gives the button labelled 保存 in the home
// category, and 57664, which is a button in the application menu alone, gives null.
const RibbonItem* RibbonModel::Find(int id) const {
  for (const RibbonCategory& category : categories) {
    for (const RibbonPanel& panel : category.panels) {
      if (const RibbonItem* found = FindIn(panel.items, id)) return found;
    }
  }
  return nullptr;
}

RibbonModel BuildViewerRibbon(const std::vector<std::wstring>& pluginNames, int enableVLVCMenu) {
  RibbonModel model;
  model.applicationMenu = {Button(57600, L"新規作成(&N)"),
                           Button(57601, L"開く(&O)..."),
                           Button(57603, L"上書き保存(&S)"),
                           Button(57604, L"名前を付けて保存(&A)..."),
                           Button(33016, L"設定"),
                           Separator(),
                           Button(57664, L"バージョン情報"),
                           Button(57665, L"アプリケーションを終了(&X)")};
  // 57643 and 57644 have their buttons only in the last category below, so finding them by id
  // depends on that category.
  model.quickAccess = {{57600, false}, {57601, false}, {57603, true},
                       {57604, false}, {57643, false}, {57644, false}};

  // Category "ホーム".
  RibbonCategory home{L"ホーム", {}, false};
  home.panels.push_back(
      {L"ファイル",
       {Large(57600, L"新規作成"),
        Button(57601, L"開く",
               {Button(32802, L"パスを追加で開く"), Button(32801, L"モデルを追加で開く"),
                Button(32866, L"工具を追加で開く")}),
        Button(57603, L"保存"), Button(57604, L"別名保存", {Button(33083, L"モデルを保存")})}});
  home.panels.push_back({L"編集",
                         {Button(32891, L"選択"), Button(57637, L"貼り付け"),
                          Button(57634, L"コピー"), Button(32808, L"削除")}});
  home.panels.push_back(
      {L"表示",
       {Button(32792, L"フィット"), Button(33058, L"領域ズーム"), Button(32790, L"ズーム"),
        Button(32791, L"アンズーム"), Large(32787, L"トップ"), Large(32789, L"アイソメ"),
        Large(32788, L"フロント"), Large(32786, L"サイド"), Button(32888, L"パス"),
        Button(32886, L"モデル",
               {Button(33053, L"ソリッド表示"),
                Button(33090, L"透過設定", TransparencyMenu(33091))}),
        Button(32885, L"位置決め"),
        Button(32831, L"ベクトル", {Button(33111, L"マーカーサイズ", VectorMarkerMenu())})}});
  RibbonItem end_of_path;
  end_of_path.id = 32889;
  end_of_path.iconOnly = true;  // "to the end": an icon without a label
  RibbonItem placeholder;
  placeholder.kind = Kind::kPlaceholder;
  placeholder.id = 32804;
  RibbonItem slider;
  slider.kind = Kind::kSlider;
  slider.id = 32843;
  home.panels.push_back(
      {L"シミュレーション",
       {Button(33035, L"原点軸"),
        Button(32840, L"工具",
               {Button(33884, L"透過設定", TransparencyMenu(33085)),
                Button(33110, L"マーカーサイズ", CurrentMarkerMenu())}),
        Button(32845, L"リセット"), Button(32872, L"戻る"), Button(32849, L"開始"),
        Button(32873, L"次へ"), end_of_path, placeholder, slider}});
  RibbonItem plugins = Button(33032, L"プラグイン");
  for (std::size_t i = 0; i < pluginNames.size(); ++i) {
    // The id follows the position in pluginNames: the third name gets 201 + 2 = 203, and a changed
    // order gives the names other ids.
    RibbonItem item = Button(kFirstPluginCommand + static_cast<int>(i), L"");
    item.label = pluginNames[i];
    item.image = 50;
    plugins.subItems.push_back(std::move(item));
  }
  // The braces copy `plugins`, so its sub-items must be complete by now. With no plug-ins the
  // button still appears, without a menu.
  home.panels.push_back({L"ツール", {plugins}});
  // Added last, the optional panel leaves the positions of the others unchanged.
  if (enableVLVCMenu != 0) {
    home.panels.push_back({L"VELMORA", {Button(33013, L"VELMORA for VC へ送る")}});
  }
  // `home` is moved from here, so its panels must be complete.
  model.categories.push_back(std::move(home));

  model.categories.push_back(
      {L"モデリング",
       {{L"3Dモデリング",
         {Button(33000, L"四角"), Button(33001, L"円筒"), Button(33002, L"球体"),
          Button(33003, L"三角"), Button(33006, L"押出し")}},
        {L"2D図形",
         {Button(33050, L"2Dブーリアン 結合"), Button(33051, L"2Dブーリアン 切取り"),
          Button(33052, L"2Dブーリアン 集合"), Button(33047, L"複線化"),
          Button(33048, L"オフセット"), Button(33049, L"削除")}}},
       false});
  model.categories.push_back(
      {L"ウィンドウ",
       {{L"表示", {Button(32772, L"オブジェクト ビュー"), Button(59393, L"ステータス バー")}}},
       false});

  // Commands that can only be placed on the quick-access toolbar.
  model.categories.push_back(
      {L"編集",
       {{L"編集",
         {Imaged(57643, L"元に戻す", 11), Imaged(57644, L"やり直す", 12),
          Imaged(32912, L"コピー", 16), Imaged(32913, L"貼り付け", 1),
          Imaged(32897, L"移動", 13), Imaged(32900, L"回転", 14),
          Imaged(32993, L"拡大/縮小", 21), Imaged(32949, L"パスポイント編集", 15),
          Imaged(32812, L"ツリーをたたむ", 18), Imaged(32813, L"ツリーを展開", 19),
          Imaged(32816, L"プロパティ", 20), Imaged(32989, L"パスポイント最適化", 8),
          Imaged(33005, L"モデルパラメータ", 22), Imaged(32902, L"モデルをエクスポート", 23),
          Imaged(33008, L"モデルを統合してエクスポート", 24), Imaged(33027, L"上へ移動", 26),
          Imaged(33029, L"下へ移動", 27), Imaged(32921, L"以下をすべてON", 28),
          Imaged(32923, L"以下をすべてOFF", 29),
          Imaged(33037, L"このパスをシミュレーション", 9), Imaged(33069, L"工具を追加", 32)}}},
       true});
  return model;
}

}  // namespace lumivane
